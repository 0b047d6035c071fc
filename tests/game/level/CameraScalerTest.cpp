/*
 * Checks that the camera's size is picked from the screen's aspect and that a slider's value
 * reaches the canvas as its interface scale. The camera's size is set while the scaler is being
 * added, so the screen size and the Camera must be there before it and no frame is needed. The
 * slider's path is longer: SetValue sends a call by name to the setter, which passes the slider's
 * value to the canvas scaler.
 */
#include <gtest/gtest.h>

#include "TestWorld.h"
#include "engine/camera/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Slider.h"
#include "game/level/CameraScaler.h"
#include "game/level/LevelTypes.h"
#include "game/level/SetUiScaleFactor.h"

using namespace engine;

namespace {

class CameraScalerTest : public testing_support::WorldTest {
   protected:
    ~CameraScalerTest() override { Screen::SetSize(540, 960); }
};

TEST_F(CameraScalerTest, TheSizeFollowsTheShapeOfTheScreenWhenCreated) {
    // The pairs close in on the borders between the sizes: 0.7407 still gives 8 and 0.7396 gives
    // 6.8, while 0.5625 gives 6.8 and 0.5 gives 6.1.
    struct Case {
        int width, height;
        const char* line;
        float size;
    } cases[] = {
        {750, 1000, "cam 0.75", 8},        // a tablet
        {1080, 1458, "cam 0.7407407", 8},  // 20 / 27
        {1000, 1352, "cam 0.73964494", 6.8f}, {900, 1600, "cam 0.5625", 6.8f},
        {1000, 2000, "cam 0.5", 6.1f},        {900, 2000, "cam 0.45", 6.1f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        Screen::SetSize(c.width, c.height);
        // The log is compared as a whole below, so the line of the case before has to go.
        log.Clear();
        GameObject& go = scene.CreateObject("Camera");
        auto& cam = go.AddComponent<Camera>();
        go.AddComponent<game::CameraScaler>();
        EXPECT_FLOAT_EQ(cam.orthographicSize, c.size);
        EXPECT_EQ(log.Texts(), (std::vector<std::string>{c.line}));
        Destroy(go);
        Frames(1);
    }
}

TEST_F(CameraScalerTest, WithoutACameraItDoesNothing) {
    scene.CreateObject("Nothing").AddComponent<game::CameraScaler>();
    EXPECT_TRUE(log.Texts().empty());
}

TEST_F(CameraScalerTest, TheScaleSliderSetsTheInterfaceScale) {
    game::RegisterLevelTypes();
    GameObject& canvas = scene.CreateObject("Canvas");
    auto& scaler = canvas.AddComponent<CanvasScaler>();
    canvas.AddComponent<Canvas>();
    GameObject& setter = scene.CreateObject("Setter");
    auto& set = setter.AddComponent<game::SetUiScaleFactor>();
    GameObject& sliderGo = scene.CreateObject("Slider", &canvas.transform());
    auto& slider = sliderGo.AddComponent<Slider>();
    slider.minValue = 0.5f;
    slider.maxValue = 2;
    // The call names the object and the method. The setter finds the value through its own slider
    // reference, which must be set before the first SetValue.
    slider.calls = {{&setter, "SetScale", ""}};
    set.scaler = &scaler;
    set.slider = &slider;

    slider.SetValue(1.5f);
    EXPECT_FLOAT_EQ(scaler.scaleFactor, 1.5f);
    EXPECT_FLOAT_EQ(canvas.GetComponent<Canvas>()->scaleFactor(), 1.5f);
    // The slider cuts 9 down to its maxValue, so the scaler gets 2.
    slider.SetValue(9);
    EXPECT_FLOAT_EQ(scaler.scaleFactor, 2);
    // A call by name that finds no method is only logged, so the log is checked too.
    EXPECT_FALSE(log.Contains(LogLevel::Error, "SendMessage SetScale has no receiver on 'Setter'"));
}

}  // namespace
