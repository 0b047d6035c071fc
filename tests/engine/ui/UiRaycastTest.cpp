/*
 * Tests which objects lie under a screen point, in what order, and where an object lies on the
 * screen. Rectangles are worked out from parent to child through anchors, pivot, size and scale,
 * turned from canvas units into pixels by the canvas scale, and listed topmost first. Buttons
 * outside the canvases are looked up through the camera and come after all canvas hits. The tests
 * compare names, since these show both membership and order in one go. Screen size is shared
 * state, so each test sets what it needs and the fixture restores it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestWorld.h"
#include "engine/camera/Camera.h"
#include "engine/content/Content.h"
#include "engine/content/ContentJson.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiRaycast.h"
#include "engine/ui/UiTypes.h"

using namespace engine;

namespace {

std::vector<std::string> Names(const std::vector<Ref<GameObject>>& hits) {
    std::vector<std::string> out;
    // A reference whose object no longer exists tests false, so it is given a marker instead of
    // being followed.
    for (auto& h : hits) out.push_back(h ? h->name() : "<gone>");
    return out;
}

class UiRaycastTest : public testing_support::WorldTest {
   protected:
    UiRaycastTest() { Screen::SetSize(1000, 2000); }
    ~UiRaycastTest() override { Screen::SetSize(540, 960); }

    GameObject& Element(const std::string& name, Transform* parent, Vec2 anchor, Vec2 position, Vec2 size) {
        GameObject& go = scene.CreateObject(name, parent);
        auto& rt = go.AddComponent<RectTransform>();
        // One anchor point for both corners, so position and size need no knowledge of the
        // parent's size. Cases that stretch set the two anchors apart afterwards.
        rt.anchorMin = rt.anchorMax = anchor;
        rt.anchoredPosition = position;
        rt.sizeDelta = size;
        go.AddComponent<Image>();
        return go;
    }
    UiRect RectOf(const GameObject& object) {
        // An object the walk leaves out gives a zero rectangle, which none of the expected ones
        // match.
        UiRect found{};
        ForEachUiNode([&](const UiNode& n) {
            if (n.object == &object) found = n.rect;
        });
        return found;
    }
};

TEST_F(UiRaycastTest, RectanglesFollowAnchorsPivotSizeAndScale) {
    GameObject& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    Transform* root = &canvas.transform();
    // The screen centre (500, 1000) moved by (100, -200) is (600, 800). The default pivot is the
    // middle, so half the size comes off: (600 - 200, 800 - 150) = (400, 650).
    GameObject& panel = Element("Panel", root, {0.5f, 0.5f}, {100, -200}, {400, 300});
    // The size is the parent's size times the anchor span, plus sizeDelta. Stretched across, that
    // is 400 - 20 = 380 by 300 - 20 = 280. The top strip spans the full width but no height, so it
    // is 400 x 40, and its pivot at the top makes it hang from 950 down to 910. Scaling works
    // about the pivot: 100 x 50 doubled around (600, 800) starts at (500, 750).
    struct Case {
        const char* what;
        Vec2 anchorMin, anchorMax, pivot, position, size, scale;
        UiRect expected;  // inside the panel, whose rect is (400, 650) 400 x 300
    } cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {1, 1}, {{550, 775}, {100, 50}}},
        {"bottom-left corner, pivot at its own corner",
         {0, 0},
         {0, 0},
         {0, 0},
         {10, 20},
         {100, 50},
         {1, 1},
         {{410, 670}, {100, 50}}},
        {"stretched across, 10 in from each side",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {0, 0},
         {-20, -20},
         {1, 1},
         {{410, 660}, {380, 280}}},
        {"top strip", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 40}, {1, 1}, {{400, 910}, {400, 40}}},
        {"scaled twice about its pivot",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {100, 50},
         {2, 2},
         {{500, 750}, {200, 100}}},
    };
    for (const Case& c : cases) {
        // Made with zeros first, as the helper takes a single anchor and some rows need two
        // different ones.
        GameObject& child = Element(c.what, &panel.transform(), {}, {}, {});
        auto rt = child.GetComponent<RectTransform>();
        rt->anchorMin = c.anchorMin;
        rt->anchorMax = c.anchorMax;
        rt->pivot = c.pivot;
        rt->anchoredPosition = c.position;
        rt->sizeDelta = c.size;
        child.transform().SetLocalScale({c.scale.x, c.scale.y, 1});
        UiRect r = RectOf(child);
        EXPECT_NEAR(r.min.x, c.expected.min.x, 1e-3f) << c.what;
        EXPECT_NEAR(r.min.y, c.expected.min.y, 1e-3f) << c.what;
        EXPECT_NEAR(r.size.x, c.expected.size.x, 1e-3f) << c.what;
        EXPECT_NEAR(r.size.y, c.expected.size.y, 1e-3f) << c.what;
        Destroy(child);
        // Lets the destroyed child go before the next row adds its own.
        Frames(1);
    }
    UiRect p = RectOf(panel);
    EXPECT_EQ(p.min, Vec2(400, 650));
    EXPECT_EQ(p.size, Vec2(400, 300));
}

TEST_F(UiRaycastTest, HitsComeTopmostFirstAndSkipWhatIsOffOrNotATarget) {
    GameObject& back = scene.CreateObject("BackCanvas");
    back.AddComponent<Canvas>().sortingOrder = 0;
    GameObject& front = scene.CreateObject("FrontCanvas");
    front.AddComponent<Canvas>().sortingOrder = 5;
    GameObject& panel = Element("Panel", &back.transform(), {0.5f, 0.5f}, {}, {600, 600});
    Element("Icon", &panel.transform(), {0.5f, 0.5f}, {}, {100, 100}).SetTag("ActionIcon");
    Element("Overlay", &front.transform(), {0.5f, 0.5f}, {}, {300, 300});
    GameObject& group = scene.CreateObject("Group", &panel.transform());  // no widget: never a hit
    group.AddComponent<RectTransform>().sizeDelta = {1000, 1000};
    // This one and the next are as large as the panel and come after the icon, so either would
    // appear ahead of it if being off were not respected.
    GameObject& hidden = Element("Hidden", &panel.transform(), {0.5f, 0.5f}, {}, {600, 600});
    hidden.SetActive(false);
    GameObject& off = Element("Off", &panel.transform(), {0.5f, 0.5f}, {}, {600, 600});
    off.GetComponent<Image>()->SetEnabled(false);

    std::vector<Ref<GameObject>> hits = UiRaycastAll({500, 1000});
    // The canvas with the higher sorting order comes first, and within a canvas the child comes
    // before its parent, as it is drawn over it.
    EXPECT_EQ(Names(hits), (std::vector<std::string>{"Overlay", "Icon", "Panel"}));
    EXPECT_EQ(hits[1]->tag(), "ActionIcon");
    // 250 pixels from the centre is beyond the overlay, which reaches 150, and the icon, which
    // reaches 50, but still inside the panel, which reaches 300.
    EXPECT_EQ(Names(UiRaycastAll({500 + 250, 1000})), (std::vector<std::string>{"Panel"}));
    EXPECT_TRUE(UiRaycastAll({10, 10}).empty());

    // A canvas that is switched off takes its whole tree out.
    back.GetComponent<Canvas>()->SetEnabled(false);
    EXPECT_EQ(Names(UiRaycastAll({500, 1000})), (std::vector<std::string>{"Overlay"}));
}

TEST_F(UiRaycastTest, LabelsAndButtonsAreTargetsToo) {
    GameObject& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    GameObject& label = scene.CreateObject("Label", &canvas.transform());
    label.AddComponent<RectTransform>().sizeDelta = {200, 100};
    label.AddComponent<Label>().text = "x";
    GameObject& button = scene.CreateObject("Button", &label.transform());
    button.AddComponent<Button>();  // no rectangle of its own: its parent's
    // The button fills the label's rectangle, so both are hit at the centre and the child comes
    // first.
    EXPECT_EQ(Names(UiRaycastAll({500, 1000})), (std::vector<std::string>{"Button", "Label"}));
}

TEST_F(UiRaycastTest, TheScalerTurnsScreenPixelsIntoCanvasUnits) {
    GameObject& canvas = scene.CreateObject("Canvas");
    auto& scaler = canvas.AddComponent<CanvasScaler>();
    canvas.AddComponent<Canvas>();
    // With the constant mode the factor is the scale, whatever the screen. In the other mode the
    // match value weighs width against height. The last row has the ratios 2 and 0.5, and their
    // even mix must be 1, as they cancel when multiplied; a plain average would give 1.25.
    struct Case {
        ScaleMode mode;
        float factor, match;
        int width, height;
        float expected;
    } cases[] = {
        {ScaleMode::ConstantPixelSize, 2, 0, 1000, 2000, 2},
        {ScaleMode::ScaleWithScreenSize, 1, 0, 540, 960, 0.5f},   // follows the width: 540 / 1080
        {ScaleMode::ScaleWithScreenSize, 1, 1, 540, 1920, 1},     // follows the height
        {ScaleMode::ScaleWithScreenSize, 1, 0.5f, 2160, 960, 1},  // twice as wide, half as high: even
    };
    for (const Case& c : cases) {
        scaler.uiScaleMode = c.mode;
        scaler.scaleFactor = c.factor;
        scaler.matchWidthOrHeight = c.match;
        Screen::SetSize(c.width, c.height);
        // No frame runs after the settings change, so the canvas has to give the new scale at
        // once.
        EXPECT_NEAR(canvas.GetComponent<Canvas>()->scaleFactor(), c.expected, 1e-4f) << c.width << "x" << c.height;
    }
    // A 100-unit square in the middle of a 540 x 960 screen scaled by 0.5 covers 50 pixels.
    Screen::SetSize(540, 960);
    scaler.uiScaleMode = ScaleMode::ScaleWithScreenSize;
    scaler.matchWidthOrHeight = 0;
    Element("Square", &canvas.transform(), {0.5f, 0.5f}, {}, {100, 100});
    // The square reaches 25 pixels to each side of x = 270, so 24 is inside and 26 is outside.
    EXPECT_EQ(Names(UiRaycastAll({270 + 24, 480})), (std::vector<std::string>{"Square"}));
    EXPECT_TRUE(UiRaycastAll({270 + 26, 480}).empty());
}

TEST_F(UiRaycastTest, ContentPlacesCanvasesAndRectangles) {
    RegisterUiTypes();
    // The reference of 500 x 1000 is half the screen both ways, so the scale is 2 whichever side
    // is followed.
    Json desc = Json::parse(R"({
      "name": "Canvas",
      "components": [{"type": "Canvas", "fields": {"sortingOrder": 3}},
                     {"type": "CanvasScaler", "fields": {"uiScaleMode": "ScaleWithScreenSize",
                                                         "referenceResolution": [500, 1000]}}],
      "children": [{"name": "Coins", "tag": "ActionIcon", "components": [
        {"type": "RectTransform", "fields": {"anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1],
                                             "anchoredPosition": [20, -20], "sizeDelta": [200, 60]}},
        {"type": "Label", "fields": {"text": "12 <sprite=0>", "fontSize": 40, "color": [1, 0.9, 0.2],
                                     "alignment": "Left"}}]}]
    })");
    ReadContext ctx;
    ctx.file = "test.json";
    GameObject& root = BuildObject(desc, scene, nullptr, ctx);
    ResolveReferences(ctx, {&root});
    scene.FinishConstruction(root);
    // Scale 2: the label's rectangle is 40..440 x 1840..1960 in pixels.
    auto hits = UiRaycastAll({60, 1950});
    ASSERT_EQ(Names(hits), (std::vector<std::string>{"Coins"}));
    auto label = hits[0]->GetComponent<Label>();
    EXPECT_EQ(label->alignment, TextAlignment::Left);
    EXPECT_FLOAT_EQ(label->fontSize, 40);
    EXPECT_TRUE(UiRaycastAll({60, 1830}).empty());

    Json bad =
        Json::parse(R"({"name": "C", "components": [{"type": "CanvasScaler", "fields": {"uiScaleMode": "Huge"}}]})");
    ReadContext badCtx;
    // The error repeats this name, which is how a faulty content file can be found.
    badCtx.file = "bad.json";
    try {
        BuildObject(bad, scene, nullptr, badCtx);
        // Reached only if no exception was thrown, as otherwise the test would pass without having
        // checked anything.
        ADD_FAILURE() << "an unknown scale mode was read";
    } catch (const ContentError& e) {
        EXPECT_EQ(e.file, "bad.json");
        // Searches within the text, so the field may be given with more of its path around the
        // name.
        EXPECT_NE(e.field.find("uiScaleMode"), std::string::npos);
    }
}

}  // namespace

namespace {

TEST_F(UiRaycastTest, ButtonsOutsideTheCanvasesComeAfterTheCanvasesHitsInTheWorld) {
    // The camera sees 10 world units of height on the 1000 x 2000 screen: 200 pixels a unit.
    GameObject& cam = scene.CreateObject("Main Camera");
    cam.SetTag("MainCamera");
    cam.AddComponent<Camera>().orthographicSize = 5;
    GameObject& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    Element("Banner", &canvas.transform(), {0.5f, 0.5f}, {0, 0}, {400, 400});  // 200 pixels around the middle
    // The return type has to be written out: a lambda without it would deduce GameObject and
    // return by value, and the caller would no longer be working on the scene's object.
    auto worldButton = [&](const std::string& name, Vec3 at) -> GameObject& {
        GameObject& go = scene.CreateObject(name);
        go.transform().SetPosition(at);
        go.AddComponent<Button>();
        return go;
    };
    worldButton("Coin", {0, 0, 0});
    // 0.4 units are 80 pixels, so this button covers 480 to 680 across and overlaps the coin,
    // which covers 400 to 600.
    worldButton("Build", {0.4f, 0, 0});
    GameObject& bar = scene.CreateObject("Bar");  // an image over a unit: never a hit
    bar.AddComponent<Image>();
    // Stands exactly on the coin, so it would be listed if inactive buttons counted.
    worldButton("Hidden", {0, 0, 0}).SetActive(false);

    // Both buttons are at the same depth here, and the one made later comes first.
    EXPECT_EQ(Names(UiRaycastAll({500, 1000})), (std::vector<std::string>{"Banner", "Build", "Coin"}));
    // x = 410 is on the coin but left of the other button, which starts at 480. In the next check
    // x = 660 is past the coin's end at 600 and still on the other.
    EXPECT_EQ(Names(UiRaycastAll({500 - 90, 1000})), (std::vector<std::string>{"Banner", "Coin"}));
    EXPECT_EQ(Names(UiRaycastAll({500 + 160, 1000 + 90})), (std::vector<std::string>{"Banner", "Build"}));
    // y = 1250 is above the banner, which ends at 1200, and above the buttons, which end at 1100.
    EXPECT_TRUE(UiRaycastAll({500, 1000 + 250}).empty());

    // Without a camera the world is not looked at.
    cam.GetComponent<Camera>()->SetEnabled(false);
    EXPECT_EQ(Names(UiRaycastAll({500, 1000})), (std::vector<std::string>{"Banner"}));
}

}  // namespace

namespace {

TEST_F(UiRaycastTest, APressOnAnInterfaceObjectLandsInTheMiddleOfWhatIsHit) {
    GameObject& cam = scene.CreateObject("Main Camera");
    cam.SetTag("MainCamera");
    cam.AddComponent<Camera>().orthographicSize = 5;
    GameObject& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<CanvasScaler>().scaleFactor = 2;
    canvas.AddComponent<Canvas>();
    GameObject& play = Element("Play", &canvas.transform(), {0, 0}, {100, 50}, {40, 20});
    GameObject& coin = scene.CreateObject("Coin");
    coin.transform().SetPosition({1, -2, 0});
    coin.AddComponent<Button>();
    GameObject& wide = scene.CreateObject("Wide");
    wide.transform().SetPosition({0, 0, 0});
    auto& rt = wide.AddComponent<RectTransform>();
    rt.sizeDelta = {2, 1};
    rt.pivot = {0, 0};
    wide.AddComponent<Button>();
    GameObject& bare = scene.CreateObject("Bare");  // outside the canvases with no button

    // Filled in by each successful call below; the return value tells whether the object has a
    // place on the screen at all.
    Vec2 at;
    ASSERT_TRUE(UiScreenPoint(play, at));
    EXPECT_EQ(at, (Vec2{200, 100}));  // (100, 50) canvas units at 2 pixels each
    ASSERT_TRUE(UiScreenPoint(coin, at));
    // One unit right and two down at 200 pixels a unit: (500 + 200, 1000 - 400).
    EXPECT_EQ(at, (Vec2{700, 600}));
    ASSERT_TRUE(UiScreenPoint(wide, at));
    // With its pivot at zero the box runs from the origin to (2, 1), so its middle is (1, 0.5),
    // which is pixel (500 + 200, 1000 + 100).
    EXPECT_EQ(at, (Vec2{700, 1100}));  // the middle of its box, which starts at its position
    // Sends the point back through the raycast: a press there has to land on the object the point
    // was asked for.
    EXPECT_EQ(Names(UiRaycastAll(at)), (std::vector<std::string>{"Wide"}));
    EXPECT_FALSE(UiScreenPoint(bare, at));
    // An object that is switched off cannot be pressed, so it must give no point even though its
    // rectangle is still set.
    play.SetActive(false);
    EXPECT_FALSE(UiScreenPoint(play, at));
}

}  // namespace
