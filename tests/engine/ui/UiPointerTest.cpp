/*
 * Tests how pointer presses turn into button clicks and slider values. Input goes into the input
 * system and is acted on when a frame runs, after which the tests look at the names written by the
 * click listeners or at the slider's value. What a press does depends on the topmost thing under
 * it: interface elements come before buttons that stand in the world, and an element without a
 * button of its own passes the click to its parents. The fixture needs both its camera, for the
 * buttons in the world, and its canvas.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestWorld.h"
#include "engine/camera/Camera.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiPointer.h"

using namespace engine;

namespace {

// A 1000 x 2000 screen; the canvas is in pixels. The camera sees 10 world units of height.
class UiPointerTest : public testing_support::WorldTest {
   protected:
    // The result of GetSystem is dereferenced at once, so the world must have its InputSystem by
    // the time this line runs.
    UiPointerTest() : pointer(UiPointer::Of(world)), input(*world.GetSystem<InputSystem>()) {
        Screen::SetSize(1000, 2000);
        GameObject& cam = scene.CreateObject("Main Camera");
        cam.SetTag("MainCamera");
        cam.transform().SetPosition({0, 0, -10});
        // Half the visible height, so 10 units fill 2000 pixels and one unit is 200 pixels.
        cam.AddComponent<Camera>().orthographicSize = 5;
        canvas = &scene.CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
    }
    ~UiPointerTest() override { Screen::SetSize(540, 960); }

    GameObject& Element(const std::string& name, Transform* parent, Vec2 centre, Vec2 size) {
        GameObject& go = scene.CreateObject(name, parent);
        auto& rt = go.AddComponent<RectTransform>();
        rt.anchorMin = rt.anchorMax = {0, 0};
        rt.anchoredPosition = centre;
        rt.sizeDelta = size;
        go.AddComponent<Image>();
        return go;
    }
    Button& ButtonAt(const std::string& name, Vec2 centre, Vec2 size = {200, 100}) {
        auto& b = Element(name, &canvas->transform(), centre, size).AddComponent<Button>();
        // The name is captured by value, because the listener lives on after the argument is gone.
        b.onClick.AddListener([this, name] { clicks.push_back(name); });
        return b;
    }
    // A press at `down`, held for `heldFrames` frames, released at `up`.
    void Tap(Vec2 down, Vec2 up, int heldFrames = 1) {
        input.PressPointer(0, down);
        // With 0 frames the press and the release both arrive before the next frame, and the click
        // must still not be lost.
        Frames(heldFrames);
        input.ReleasePointer(0, up);
        Frames(1);
    }

    UiPointer& pointer;
    InputSystem& input;
    GameObject* canvas = nullptr;
    std::vector<std::string> clicks;
};

TEST_F(UiPointerTest, AButtonIsClickedWhenThePointerGoesUpOverTheButtonItWentDownOn) {
    ButtonAt("Play", {500, 500});
    ButtonAt("Quit", {500, 800});
    struct Case {
        const char* what;
        Vec2 down, up;
        int held;
        std::vector<std::string> clicks;
    } cases[] = {
        {"down and up on it", {500, 500}, {520, 510}, 1, {"Play"}},
        {"held a while first", {500, 500}, {500, 500}, 10, {"Play"}},
        {"down and up between two frames", {500, 500}, {500, 500}, 0, {"Play"}},
        {"up off it", {500, 500}, {900, 1900}, 1, {}},
        {"up on another button", {500, 500}, {500, 800}, 1, {}},
        {"down on nothing, up on it", {900, 1900}, {500, 500}, 1, {}},
    };
    // The two buttons are kept for all rows and only the record is emptied, so a press left over
    // from one row would show up in the next.
    for (const Case& c : cases) {
        clicks.clear();
        Tap(c.down, c.up, c.held);
        EXPECT_EQ(clicks, c.clicks) << c.what;
    }
}

TEST_F(UiPointerTest, TheTopmostElementDecidesAndItsParentsButtonTakesTheClick) {
    Button& play = ButtonAt("Play", {500, 500});
    GameObject& caption = scene.CreateObject("Caption", &play.transform());
    caption.AddComponent<Label>().text = "Play";  // fills the button's rectangle, over it
    Tap({500, 500}, {500, 500});
    EXPECT_EQ(clicks, (std::vector<std::string>{"Play"}));

    // A panel over the button takes the press, and has no button of its own.
    GameObject& top = scene.CreateObject("Top");
    top.AddComponent<Canvas>().sortingOrder = 1;
    // Lies over the button's whole rectangle, in a canvas with a higher sorting order.
    Element("Cover", &top.transform(), {500, 500}, {400, 400});
    clicks.clear();
    Tap({500, 500}, {500, 500});
    EXPECT_TRUE(clicks.empty());

    // A button that is not interactable takes the press and does nothing.
    top.SetActive(false);
    play.interactable = false;
    Tap({500, 500}, {500, 500});
    EXPECT_TRUE(clicks.empty());
}

TEST_F(UiPointerTest, AButtonOutsideTheCanvasesIsHitInTheWorldWhereNoInterfaceIsOverIt) {
    // Screen (500, 1000) is the world origin; 200 pixels are one world unit.
    GameObject& coin = scene.CreateObject("Coin");
    // One unit right and two up is pixel (500 + 200, 1000 + 400) = (700, 1400). Without a
    // rectangle the button is one unit wide and high, so it covers 600 to 800 by 1300 to 1500.
    coin.transform().SetPosition({1, 2, 0});
    coin.AddComponent<Button>().onClick.AddListener([this] { clicks.push_back("Coin"); });
    GameObject& wide = scene.CreateObject("Wide");
    wide.transform().SetPosition({-2, 0, 0});
    // Outside a canvas the size is in world units: 2 x 0.5 is 400 x 100 pixels around (100, 1000).
    // A point 40 pixels above the centre is inside and one 60 above is not.
    wide.AddComponent<RectTransform>().sizeDelta = {2, 0.5f};
    wide.AddComponent<Button>().onClick.AddListener([this] { clicks.push_back("Wide"); });

    struct Case {
        const char* what;
        Vec2 at;
        std::vector<std::string> clicks;
    } cases[] = {
        {"on the coin", {700, 1400}, {"Coin"}},
        {"inside its unit square", {790, 1490}, {"Coin"}},
        {"outside its unit square", {820, 1400}, {}},
        {"inside the rectangle's world size", {100 + 190, 1000 + 40}, {"Wide"}},
        {"above the rectangle", {100, 1000 + 60}, {}},
    };
    for (const Case& c : cases) {
        clicks.clear();
        Tap(c.at, c.at);
        EXPECT_EQ(clicks, c.clicks) << c.what;
    }

    // An interface element over it takes the press.
    Element("Banner", &canvas->transform(), {700, 1400}, {100, 100});
    clicks.clear();
    Tap({700, 1400}, {700, 1400});
    EXPECT_TRUE(clicks.empty());
}

TEST_F(UiPointerTest, ASliderFollowsThePointerWhileHeldAfterGoingDownOnIt) {
    // Spans 300 to 700 across, so x = 400 is a quarter of the way and gives 1 + 2 * 0.25 = 1.5.
    GameObject& go = Element("Scale", &canvas->transform(), {500, 500}, {400, 50});
    auto& slider = go.AddComponent<Slider>();
    slider.minValue = 1;
    slider.maxValue = 3;
    std::vector<float> seen;
    slider.onValueChanged.Connect([&](float v) { seen.push_back(v); });

    input.PressPointer(0, {400, 500});  // a quarter of the way
    Frames(1);
    EXPECT_FLOAT_EQ(slider.value(), 1.5f);
    input.MovePointer({1000, 500});  // past the right end
    Frames(1);
    EXPECT_FLOAT_EQ(slider.value(), 3);
    // x = 600 would mean 2.5, but the value stays 3: the position of the release is not applied,
    // nor are moves after it.
    input.ReleasePointer(0, {600, 500});
    Frames(1);
    input.MovePointer({300, 500});
    Frames(1);
    EXPECT_FLOAT_EQ(slider.value(), 3);
    EXPECT_EQ(seen, (std::vector<float>{1.5f, 3}));

    // Going down elsewhere and moving over it does nothing.
    input.PressPointer(0, {500, 1500});
    Frames(1);
    input.MovePointer({500, 500});
    Frames(1);
    input.ReleasePointer(0, {500, 500});
    Frames(1);
    EXPECT_FLOAT_EQ(slider.value(), 3);
}

}  // namespace
