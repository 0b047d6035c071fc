/*
 * Builds draw lists from small scenes and checks the vertices and text items in them, without
 * painting a pixel. The fixture's drawer lives for a whole test and remembers things between
 * builds, such as what it has logged and how wide a bar was, so the number and order of Draw calls
 * matter. The view puts the world's origin at pixel (100, 200) with 40 pixels to a unit, y running
 * down.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "WindowFixture.h"
#include "engine/window/SceneDrawer.h"

using namespace engine;

namespace {

class SceneDrawerTest : public testing_support::WindowTest {
   protected:
    SceneDrawerTest() : drawer(looks) {}

    // Refills the same list, so results read from an earlier Draw must be copied before the next
    // one.
    const DrawList& Draw() {
        drawer.Build(world, list);
        return list;
    }
    // Each test look is one rectangle without an outline: four vertices a drawing.
    std::vector<Color> FillColours() const {
        // Takes the first vertex of each group of four, in drawing order, so the result also shows
        // what covers what. A look with more shapes or an outline would break the grouping, here
        // and in the helpers below.
        std::vector<Color> out;
        for (std::size_t i = 0; i + 3 < list.vertices.size(); i += 4) out.push_back(list.vertices[i].color);
        return out;
    }
    // `drawing` counts from 0 in drawing order and must exist in the list; drawing 1 is vertices 4
    // to 7.
    float MinX(std::size_t drawing) const {
        float x = 1e9f;
        for (std::size_t i = drawing * 4; i < drawing * 4 + 4; ++i) x = std::min(x, list.vertices[i].x);
        return x;
    }
    // The mean of the corners is the centre even when the rectangle is rotated, where the edges
    // would shift with the lean.
    float MidX(std::size_t drawing) const {
        float x = 0;
        for (std::size_t i = drawing * 4; i < drawing * 4 + 4; ++i) x += list.vertices[i].x / 4;
        return x;
    }
    float MaxX(std::size_t drawing) const {
        float x = -1e9f;
        for (std::size_t i = drawing * 4; i < drawing * 4 + 4; ++i) x = std::max(x, list.vertices[i].x);
        return x;
    }
    // Text is kept apart from the vertices; pictures inside it are written as "<0>" so that one
    // string shows both.
    std::vector<std::string> Texts() const {
        std::vector<std::string> out;
        for (const TextItem& t : list.texts) {
            std::string s;
            for (const TextRun& r : t.runs) s += r.sprite >= 0 ? "<" + std::to_string(r.sprite) + ">" : r.text;
            out.push_back(s);
        }
        return out;
    }

    SceneDrawer drawer;
    DrawList list;
};

const Color kRed{1, 0, 0, 1}, kBlue{0, 0, 1, 1};

TEST_F(SceneDrawerTest, SpritesAreDrawnBySortingOrderThenLowerInFront) {
    // Created out of order on purpose: expected are Back (-5), High, Low (both 0, the lower one
    // later and so in front), then Front (5). The disabled sprite and the one without a name add
    // nothing.
    Sprite("Front", "test/red", {0, 0}, 5);
    Sprite("High", "test/blue", {0, 3}, 0);
    Sprite("Low", "test/red", {0, -3}, 0);
    Sprite("Back", "test/blue", {0, 0}, -5);
    Sprite("Off", "test/red", {0, 0}, 0).SetEnabled(false);
    Sprite("Empty", "", {0, 0}, 0);
    Draw();
    EXPECT_EQ(FillColours(), (std::vector<Color>{kBlue, kBlue, kRed, kRed}));
    // "Back" at the origin: its box spans 80..120 across.
    EXPECT_FLOAT_EQ(MinX(0), 80);
    EXPECT_FLOAT_EQ(MaxX(0), 120);
    EXPECT_EQ(list.background, (Color{0, 0, 0, 1}));
}

TEST_F(SceneDrawerTest, AMissingLookIsAPlaceholderWithItsNameLoggedOnce) {
    Sprite("A", "units/dragon", {0, 0});
    Sprite("B", "units/dragon", {1, 0});
    Draw();
    // Two sprites over two builds make four chances to log, and one line is expected.
    Draw();
    EXPECT_EQ(log.Count("sprite 'units/dragon' has no look; drawn as a placeholder"), 1);
    EXPECT_EQ(Texts(), (std::vector<std::string>{"units/dragon", "units/dragon"}));
    ASSERT_FALSE(list.vertices.empty());
    // The first vertex is read directly, since a placeholder need not be a single rectangle.
    Color fill = list.vertices[0].color;
    EXPECT_GT(fill.r, 0.8f);
    EXPECT_LT(fill.g, 0.4f);
    EXPECT_GT(fill.b, 0.8f);
}

TEST_F(SceneDrawerTest, AnAttackLungesTheWayTheUnitFacesAndADeathFades) {
    for (float facing : {1.0f, -1.0f}) {
        GameObject& unit = scene.CreateObject("Unit");
        // A negative x scale on the parent mirrors the unit, so the lunge must go left;
        // multiplying by `facing` below makes both cases positive.
        unit.transform().SetLocalScale({facing, 1, 1});
        auto& look = Sprite("Look", "test/body", {0, 0}, 0, &unit.transform());
        auto& armature = Armature(look.gameObject());
        armature.animation().Play("idle");
        Draw();
        // Idle only bobs up and down, so this centre is a fair starting point for measuring the
        // lunge.
        float rest = MidX(0);
        armature.animation().Play("attack");
        Frames(25);  // half way: the lunge reaches furthest
        Draw();
        // About a third of the 40-pixel box forward, leaning into it.
        float lunge = (MidX(0) - rest) * facing;
        EXPECT_GT(lunge, 10) << facing;
        EXPECT_LT(lunge, 20) << facing;
        armature.animation().Play("death");
        Frames(25);
        Draw();
        EXPECT_NEAR(FillColours()[0].a, 0.5f, 0.03f) << facing;
        // With the 25 frames before, 55 frames of 0.02 s are 1.1 s, past the end of the death. At
        // zero alpha the drawing is left out altogether, not added as invisible vertices.
        Frames(30);
        Draw();
        EXPECT_TRUE(list.vertices.empty()) << "faded out";
        Destroy(unit);
        Frames(1);
    }
}

TEST_F(SceneDrawerTest, ABarThatDropsFlashesItsUnitAndKeepsStillItself) {
    GameObject& unit = scene.CreateObject("Unit");
    auto& body = Sprite("Body", "test/body", {0, 0}, 0, &unit.transform());
    auto& armature = Armature(body.gameObject());
    armature.animation().Play("run");
    GameObject& holder = scene.CreateObject("HealthBar", &unit.transform());
    auto& bar = Sprite("Front", "test/bar", {0, 1}, 1, &holder.transform());
    Frames(7);
    // This build shows the drawer the full bar; the drop is noticed by the next one. No frame runs
    // between them, so the body's pose is the same and only the flash can change its colour.
    Draw();
    Color rest = FillColours()[0];
    float barMin = MinX(1);
    bar.transform().SetLocalScale({0.5f, 1, 1});
    Draw();
    Color flashed = FillColours()[0];
    EXPECT_GT(flashed.r, rest.r + 0.3f);
    EXPECT_GT(flashed.g, rest.g + 0.3f);
    // The bar is 40 pixels wide, then 20, so its left edge moves in by 10.
    EXPECT_NEAR(MinX(1), barMin + 10, 0.01f) << "the bar is half as wide about its centre, and does not sway";
    Frames(10);  // 0.2 s: the flash is over
    Draw();
    EXPECT_NEAR(FillColours()[0].r, rest.r, 1e-4f);
    // A bar that grows back flashes nothing.
    bar.transform().SetLocalScale({1, 1, 1});
    Draw();
    EXPECT_NEAR(FillColours()[0].r, rest.r, 1e-4f);
}

TEST_F(SceneDrawerTest, InterfaceImagesFillButtonsGreyAndLabelsFitTheirRectangle) {
    GameObject& canvas = Canvas();
    GameObject& bar = Widget("Bar", canvas, {20, 300}, {100, 20});
    auto& image = bar.AddComponent<Image>();
    image.sprite = "test/red";
    image.fillAmount = 0.25f;
    GameObject& button = Widget("Button", canvas, {20, 200}, {100, 40});
    button.AddComponent<Button>().interactable = false;
    GameObject& text = Widget("Text", button, {0, 0}, {100, 40});
    // Stretching the anchors with no extra size makes the label exactly as large as its button,
    // 100 x 40.
    text.GetComponent<RectTransform>()->anchorMax = {1, 1};
    text.GetComponent<RectTransform>()->sizeDelta = {};
    text.AddComponent<Label>().text = "Fight <sprite=0>";
    Sprite("World", "test/blue", {0, 0});
    Draw();
    auto fills = FillColours();
    // One fill each for the world sprite, the bar and the button; the label is counted among the
    // texts.
    ASSERT_EQ(fills.size(), 3u);
    EXPECT_EQ(fills[0], kBlue) << "the world comes first";
    EXPECT_EQ(fills[1], kRed);
    EXPECT_FLOAT_EQ(MinX(1), 20);
    EXPECT_FLOAT_EQ(MaxX(1), 45) << "a quarter of 100";
    EXPECT_LT(fills[2].r, 0.5f) << "a button that cannot be pressed is greyed";
    ASSERT_EQ(list.texts.size(), 1u);
    EXPECT_EQ(Texts()[0], "Fight <0>");
    const TextItem& t = list.texts[0];
    // Positions run from the top: the button's upper edge is 200 + 40 = 240 above the bottom of a
    // picture 400 high.
    EXPECT_EQ(t.at, Vec2(20, 400 - 240));
    EXPECT_EQ(t.box, Vec2(100, 40));
    EXPECT_FLOAT_EQ(t.px, 30) << "three quarters of the height";
    EXPECT_LT(t.color.r, 0.6f) << "greyed with its button";
}

TEST_F(SceneDrawerTest, AnArmatureInAPanelIsItsLookFittedIntoItsRectangle) {
    // The look is added after the drawer was constructed and must still be found, so the drawer
    // has to read the looks as they are when it builds.
    looks.LoadText(
        R"({"Unit": {"size": [2, 1], "outline": "none", "shapes": [{"shape": "rect", "color": "#ff0000"}]}})",
        "unit.json");
    GameObject& canvas = Canvas();
    GameObject& frame = Widget("Frame", canvas, {20, 100}, {100, 200});
    frame.AddComponent<Image>().sprite = "test/blue";
    GameObject& picture = scene.CreateObject("Picture", &frame.transform());  // no rectangle: fills the frame
    // The small scale must not shrink the picture, as the rectangle alone sets its size: the scale
    // is the smaller of 100 / 2 and 200 / 1, so 50, giving 100 x 50.
    picture.transform().SetLocalScale({0.11f, 0.11f, 0.11f});
    Armature(picture);
    Draw();
    auto fills = FillColours();
    ASSERT_EQ(fills.size(), 2u);
    EXPECT_EQ(fills[1], kRed);
    // Twice as wide as high, as wide as the frame, in its middle: 175..225 from the top.
    EXPECT_FLOAT_EQ(MinX(1), 20);
    EXPECT_FLOAT_EQ(MaxX(1), 120);
    float top = 1e9f, bottom = -1e9f;
    // Vertices 4 to 7 are the armature's rectangle; the frame's own image comes first.
    for (std::size_t i = 4; i < 8; ++i) {
        top = std::min(top, list.vertices[i].y);
        bottom = std::max(bottom, list.vertices[i].y);
    }
    EXPECT_FLOAT_EQ(top, 175);
    EXPECT_FLOAT_EQ(bottom, 225);
    EXPECT_EQ(list.vertices.size(), 8u) << "drawn in the interface only, not again in the world";
}

TEST_F(SceneDrawerTest, WithoutACameraTheDefaultViewIsUsedAndSaidOnce) {
    camera->SetEnabled(false);
    Sprite("A", "test/red", {0, 0});
    Draw();
    Draw();
    EXPECT_EQ(log.Count("no camera in the loaded scenes; drawing the default view"), 1);
    // The default view places the origin just as the test camera does, so the sprite's left edge
    // stays at 80.
    EXPECT_FLOAT_EQ(MinX(0), 80);
}

}  // namespace
