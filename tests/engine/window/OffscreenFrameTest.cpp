#include <gtest/gtest.h>

#include <filesystem>

#include "WindowFixture.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/window/GameWindow.h"
#include "engine/window/Offscreen.h"

using namespace engine;

namespace {

bool Near(Color a, Color b, float tolerance = 0.06f) {
    return std::fabs(a.r - b.r) <= tolerance && std::fabs(a.g - b.g) <= tolerance && std::fabs(a.b - b.b) <= tolerance;
}

std::string Text(Color c) {
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ")";
}

// Pixels of the rectangle [x0, x1) x [y0, y1) that are close to `colour`.
int Count(const OffscreenFrame& frame, int x0, int y0, int x1, int y1, Color colour, float tolerance = 0.15f) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) n += Near(frame.PixelAt(x, y), colour, tolerance);
    return n;
}

const Color kBlack{0, 0, 0, 1}, kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1}, kWhite{1, 1, 1, 1}, kCoin{1, 0.8f, 0, 1};

class OffscreenFrameTest : public testing_support::WindowTest {
   protected:
    OffscreenFrameTest() : frame(kWidth, kHeight, looks) {}
    OffscreenFrame frame;
};

TEST_F(OffscreenFrameTest, ASpriteABarAndALabelLandWhereTheyMust) {
    ASSERT_EQ(frame.error(), "");
    ASSERT_TRUE(frame.painter()->hasFonts());
    // A red sprite one unit square at (1, 2): pixels 120..160 across, 100..140 down.
    Sprite("Red", "test/red", {1, 2});
    GameObject& canvas = Canvas();
    // A bar 100 x 20 at (20, 40) from the bottom-left, a quarter full: green on 20..45.
    auto& bar = Widget("Bar", canvas, {20, 40}, {100, 20}).AddComponent<Image>();
    bar.sprite = "test/bar";
    bar.fillAmount = 0.25f;
    // A label with a coin in the top band of the picture.
    auto& label = Widget("Coins", canvas, {0, 340}, {200, 40}).AddComponent<Label>();
    label.text = "88 <sprite=0>";
    label.alignment = TextAlignment::Left;
    frame.Render(world);

    Vec2 centre = PixelOf({1, 2});
    EXPECT_EQ(centre, Vec2(140, 120));
    EXPECT_TRUE(Near(frame.PixelAt(140, 120), kRed)) << Text(frame.PixelAt(140, 120));
    EXPECT_TRUE(Near(frame.PixelAt(122, 102), kRed));
    EXPECT_TRUE(Near(frame.PixelAt(118, 120), kBlack)) << "left of the sprite";
    EXPECT_TRUE(Near(frame.PixelAt(140, 142), kBlack)) << "below the sprite";

    // The bar's band is 400 - 60 .. 400 - 40 down.
    EXPECT_TRUE(Near(frame.PixelAt(30, 350), kGreen)) << Text(frame.PixelAt(30, 350));
    EXPECT_TRUE(Near(frame.PixelAt(44, 350), kGreen));
    EXPECT_TRUE(Near(frame.PixelAt(60, 350), kBlack)) << "past the fill";
    EXPECT_TRUE(Near(frame.PixelAt(100, 350), kBlack));

    // White text and a yellow coin in the label's band (0..60 down), and neither elsewhere.
    int white = Count(frame, 0, 0, 200, 60, kWhite);
    int coin = Count(frame, 0, 0, 200, 60, kCoin);
    EXPECT_GT(white, 30) << "the digits";
    EXPECT_GT(coin, 30) << "the coin picture";
    EXPECT_EQ(Count(frame, 0, 60, 200, 340, kWhite), 0);
    EXPECT_EQ(Count(frame, 0, 60, 200, 400, kCoin), 0);
    // Left-aligned: the text starts at the left edge, well before the middle.
    EXPECT_GT(Count(frame, 0, 0, 40, 60, kWhite), 10);
}

TEST_F(OffscreenFrameTest, AMissingSpriteShowsAsALoudPlaceholder) {
    Sprite("Dragon", "units/dragon", {0, 0});
    frame.Render(world);
    frame.Render(world);
    Color c = frame.PixelAt(100 - 15, 200 + 15);
    EXPECT_GT(c.r, 0.7f) << Text(c);
    EXPECT_LT(c.g, 0.4f) << Text(c);
    EXPECT_GT(c.b, 0.7f) << Text(c);
    EXPECT_EQ(log.Count("sprite 'units/dragon' has no look; drawn as a placeholder"), 1);
}

// Where the game reads a press: the world point of the pointer, and what lies under it.
struct PressProbe : Component {
    bool pressed = false;
    Vec3 world{};
    std::string hit;
    void Update() override {
        if (!Input::GetMouseButtonDown(0)) return;
        pressed = true;
        Camera* camera = Camera::main();
        world = camera->ScreenToWorldPoint(Input::mousePosition());
        auto hits = camera->RaycastAll(Input::mousePosition().xy());
        if (!hits.empty()) hit = hits[0].collider->gameObject().name();
    }
};

TEST_F(OffscreenFrameTest, APressOnASpriteReachesTheGameAtItsWorldPosition) {
    auto& target = Sprite("Target", "test/red", {-1.5f, 3});
    target.gameObject().AddComponent<CircleCollider2D>().radius = 0.5f;
    Sprite("Other", "test/blue", {1.5f, -3}).gameObject().AddComponent<CircleCollider2D>().radius = 0.5f;
    auto& probe = scene.CreateObject("Probe").AddComponent<PressProbe>();
    InputSystem& input = Input::Of(world);
    Frames(1);
    frame.Render(world);

    // Where the sprite is drawn is where the window is clicked.
    Vec2 px = PixelOf({-1.5f, 3});
    ASSERT_TRUE(Near(frame.PixelAt(static_cast<int>(px.x), static_cast<int>(px.y)), kRed));
    SDL_Event press{};
    press.type = SDL_MOUSEBUTTONDOWN;
    press.button.button = SDL_BUTTON_LEFT;
    press.button.x = static_cast<int>(px.x);
    press.button.y = static_cast<int>(px.y);
    ASSERT_TRUE(ForwardInputEvent(press, input, {1, 1}, kHeight));
    Frames(1);

    ASSERT_TRUE(probe.pressed);
    // Within a pixel (1/40 of a unit) of the sprite's position.
    EXPECT_NEAR(probe.world.x, -1.5f, 0.025f);
    EXPECT_NEAR(probe.world.y, 3.0f, 0.025f);
    EXPECT_EQ(probe.hit, "Target");
}

TEST_F(OffscreenFrameTest, APictureIsWrittenAsPng) {
    Sprite("Red", "test/red", {0, 0});
    frame.Render(world);
    auto path = std::filesystem::temp_directory_path() / "hearthold-offscreen-test.png";
    std::string error;
    ASSERT_TRUE(frame.SavePng(path.string(), error)) << error;
    EXPECT_GT(std::filesystem::file_size(path), 100u);
    std::filesystem::remove(path);
    EXPECT_FALSE(frame.SavePng("/no/such/folder/x.png", error));
    EXPECT_FALSE(error.empty());
}

}  // namespace
