/*
 * Builds a camera over a map picture and checks how the control fits the camera's orthographic
 * size to that picture and how it moves the camera on request. Build runs one frame, so the size
 * is already fitted when a test takes over. A test then puts a request into moveX or moveY,
 * directly or through MoveX and MoveY, runs a frame, and reads the camera's position and the
 * cleared request. The aspect comes from the static screen size, which the fixture sets and puts
 * back.
 */
#include <gtest/gtest.h>

#include "TestWorld.h"
#include "engine/camera/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "game/level/CameraControl.h"

using namespace engine;
using game::CameraControl;
using game::ControlType;

namespace {

// A camera over a map picture on a 1000 x 2000 screen (aspect 0.5).
class CameraControlTest : public testing_support::WorldTest {
   protected:
    // With an aspect of 0.5 the view's half width is half of the orthographic size: 2.5 for a size
    // of 5.
    CameraControlTest() { Screen::SetSize(1000, 2000); }
    // The screen size is static and outlives the world, so tests that follow in the same process
    // would otherwise run at 1000 x 2000.
    ~CameraControlTest() override { Screen::SetSize(540, 960); }

    // Builds the camera and the picture and starts them.
    void Build(ControlType type, Vec2 pictureSize, float offsetX, float offsetY, Vec3 cameraAt = {0, 0, -10}) {
        GameObject& map = scene.CreateObject("Map");
        picture = &map.AddComponent<SpriteRenderer>();
        picture->size = pictureSize;
        GameObject& go = scene.CreateObject("Main Camera");
        go.SetTag("MainCamera");
        go.transform().SetPosition(cameraAt);
        cam = &go.AddComponent<Camera>();
        // The size before the fit. Cases in which the control must leave the size alone expect
        // this 5 again.
        cam->orthographicSize = 5;
        control = &go.AddComponent<CameraControl>();
        control->controlType = type;
        control->focusObjectRenderer = picture;
        control->offsetX = offsetX;
        control->offsetY = offsetY;
        // The control's fields are filled after AddComponent, so the fit has to happen in this
        // frame and not while the component is being added.
        Frames(1);
    }
    float X() const { return cam->transform().position().x; }
    float Y() const { return cam->transform().position().y; }

    SpriteRenderer* picture = nullptr;
    Camera* cam = nullptr;
    CameraControl* control = nullptr;
};

// The margin counts on both sides. By width the size is (20 - 2 x 1) / (2 x 0.5) = 18, by height
// (30 - 2 x 2) / 2 = 13. Margins that leave nothing (2 - 2 x 1 = 0) or less than nothing (2 - 2 x
// 3 = -4) must not give a camera of zero or negative size.
TEST_F(CameraControlTest, TheSizeIsFittedToThePictureLessItsMargins) {
    struct Case {
        const char* what;
        ControlType type;
        Vec2 picture;
        float offsetX, offsetY, size;
    } cases[] = {
        {"width: 20 wide, margins of 1, aspect 0.5", ControlType::ConstantWidth, {20, 8}, 1, 0, 18},
        {"height: 30 high, margins of 2", ControlType::ConstantHeight, {8, 30}, 0, 2, 13},
        {"the configured size", ControlType::OriginCameraSize, {20, 30}, 1, 1, 5},
        {"margins as wide as the picture leave the size", ControlType::ConstantWidth, {2, 2}, 1, 1, 5},
        {"margins wider than the picture leave the size", ControlType::ConstantHeight, {2, 2}, 1, 3, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Build(c.type, c.picture, c.offsetX, c.offsetY);
        EXPECT_FLOAT_EQ(cam->orthographicSize, c.size);
        EXPECT_FLOAT_EQ(control->originAspect, 0.5f);
        // The limits are the picture's own edges, with the margins not taken off: 20 wide around
        // the origin gives 10 and 8 high gives -4.
        EXPECT_FLOAT_EQ(control->maxX, c.picture.x / 2);
        EXPECT_FLOAT_EQ(control->minY, -c.picture.y / 2);
        // Both objects go, and the frame lets them, before the next case makes a new map and a new
        // main camera under the same names.
        Destroy(cam->gameObject());
        Destroy(picture->gameObject());
        Frames(1);
    }
}

TEST_F(CameraControlTest, TurningTheDeviceRefitsTheSizeInTheNextFrame) {
    Build(ControlType::ConstantWidth, {20, 40}, 1, 0);
    EXPECT_FLOAT_EQ(cam->orthographicSize, 18);
    // The aspect goes from 0.5 to 2, but the control compares it only when it next runs, so the
    // old size still holds until the frame.
    Screen::SetSize(2000, 1000);
    EXPECT_FLOAT_EQ(cam->orthographicSize, 18);
    Frames(1);
    EXPECT_FLOAT_EQ(cam->orthographicSize, 4.5f);  // 18 / (2 x 2)
    EXPECT_FLOAT_EQ(control->originAspect, 2);
}

TEST_F(CameraControlTest, ARequestMovesByItsDragSpeedAndIsCarriedOutOnce) {
    Build(ControlType::OriginCameraSize, {40, 40}, 1, 1);
    // The default drag speed doubles the request: -0.05 x 2 = -0.1.
    control->MoveX(-0.05f);
    Frames(1);
    EXPECT_NEAR(X(), -0.1f, 1e-6f);
    control->MoveY(0.25f);
    // Set after the request and before the frame: the speed is applied when the move is carried
    // out, so 0.25 x 4 gives 1 and not 0.5.
    control->dragSpeed = 4;
    Frames(1);
    EXPECT_NEAR(Y(), 1, 1e-6f);
    EXPECT_EQ(control->moveX, 0);
    EXPECT_EQ(control->moveY, 0);
    // A request that stayed in the fields would move the camera again in each of these frames.
    Frames(3);
    EXPECT_NEAR(X(), -0.1f, 1e-6f);
    EXPECT_NEAR(Y(), 1, 1e-6f);
}

TEST_F(CameraControlTest, AMoveTowardAnEdgeTheViewTouchesIsDroppedAndCleared) {
    // Picture x from -10 to 10, margin 1: the view (half width 2.5) touches the right limit
    // with the camera at 6.5, the top limit (half height 5) at 9.
    struct Case {
        const char* what;
        Vec3 at;
        float moveX, moveY;
        Vec2 expected;
    } cases[] = {
        {"right, at the right limit", {6.5f, 0, -10}, 0.5f, 0, {6.5f, 0}},
        {"left, at the right limit: allowed", {6.5f, 0, -10}, -0.5f, 0, {5.5f, 0}},
        {"left, at the left limit", {-6.5f, 0, -10}, -0.5f, 0, {-6.5f, 0}},
        {"up, at the top limit", {0, 9, -10}, 0, 0.5f, {0, 9}},
        {"down, at the bottom limit", {0, -9, -10}, 0, -0.5f, {0, -9}},
        {"down, at the top limit: allowed", {0, 9, -10}, 0, -0.5f, {0, 8}},
        // The test looks at the view before the move: one step may carry it past the limit.
        {"right, just inside the limit", {6.4f, 0, -10}, 0.5f, 0, {7.4f, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Build(ControlType::OriginCameraSize, {20, 28}, 1, 1, c.at);
        // At the default drag speed a request of 0.5 is a step of one unit, so an allowed move to
        // the left goes from 6.5 to 5.5.
        control->moveX = c.moveX;
        control->moveY = c.moveY;
        Frames(1);
        EXPECT_NEAR(X(), c.expected.x, 1e-5f);
        EXPECT_NEAR(Y(), c.expected.y, 1e-5f);
        // A dropped request is cleared as well; if it were kept, it would be carried out later,
        // once the view had left the limit.
        EXPECT_EQ(control->moveX, 0);
        EXPECT_EQ(control->moveY, 0);
        Destroy(cam->gameObject());
        Destroy(picture->gameObject());
        Frames(1);
    }
}

TEST_F(CameraControlTest, AStepThatCarriedTheViewPastItsLimitIsTheLastOneThatWay) {
    Build(ControlType::OriginCameraSize, {20, 28}, 1, 1, {6.4f, 0, -10});
    // The first request finds the right edge at 6.4 + 2.5 = 8.9, still short of 9, and moves one
    // unit. The other four find it at 9.9 and are dropped.
    for (int i = 0; i < 5; ++i) {
        control->MoveX(0.5f);
        Frames(1);
    }
    EXPECT_NEAR(X(), 7.4f, 1e-5f);  // its right edge at 9.9: past 9, inside the picture
}

TEST_F(CameraControlTest, WithoutAPictureOrACameraNothingMovesAndNothingBreaks) {
    GameObject& lonely = scene.CreateObject("NoCamera");
    // This object has no Camera, so a pending move has nothing to act on and the object itself
    // must stay where it is.
    auto& without = lonely.AddComponent<CameraControl>();
    without.moveX = 1;
    Frames(2);
    EXPECT_EQ(lonely.transform().position(), (Vec3{0, 0, 0}));

    // No picture: its bounds are nothing, a width fit would leave no view; the size stays.
    Build(ControlType::ConstantWidth, {20, 20}, 1, 1);
    // Taken away after the first fit, so a control that is already running meets the null picture
    // in the frames below.
    control->focusObjectRenderer = nullptr;
    GameObject& second = scene.CreateObject("Second Camera");
    auto& cam2 = second.AddComponent<Camera>();
    cam2.orthographicSize = 3;
    // This control is never given a picture, neither before its first frame nor later.
    auto& control2 = second.AddComponent<CameraControl>();
    Frames(1);
    EXPECT_FLOAT_EQ(cam2.orthographicSize, 3);
    control2.moveX = 0.5f;
    // A NaN that reached the position would fail the comparison below, since NaN is equal to
    // nothing, itself included.
    control2.moveY = std::numeric_limits<float>::quiet_NaN();
    Frames(1);
    EXPECT_EQ(second.transform().position(), (Vec3{0, 0, 0}));
}

}  // namespace
