/*
 * Feeds pointer and key events to the input system between frames and checks what is read during
 * and after each frame. A press or a release shows as down or up for one frame only, while held
 * reflects the state left by the last event. A probe component records the pointer from its
 * Update, so those tests see what game code would see; the key tests read the static functions
 * after the frame has run. The last test reads input in a world that has no input system yet.
 */
#include <gtest/gtest.h>

#include <vector>

#include "TestWorld.h"
#include "engine/input/Input.h"

using namespace engine;

namespace {

// Reads input from inside the frame, as a game component does.
struct PointerProbe : Component {
    struct Seen {
        bool down, held, up;
        Vec3 at;
    };
    std::vector<Seen> frames;
    void Update() override {
        // The values follow the order of Seen's members: down, held, up, position. One entry is
        // added per frame.
        frames.push_back({Input::GetMouseButtonDown(0), Input::GetMouseButton(0), Input::GetMouseButtonUp(0),
                          Input::mousePosition()});
    }
};

class InputTest : public testing_support::WorldTest {
   protected:
    // Of creates the system if the world has none, so it is there before the probe's first Update.
    InputTest() : input(Input::Of(world)), probe(scene.CreateObject("Probe").AddComponent<PointerProbe>()) {}
    InputSystem& input;
    PointerProbe& probe;
};

TEST_F(InputTest, PressHoldReleaseAcrossFrames) {
    Frames(1);
    input.PressPointer(0, {10, 20});
    Frames(1);
    Frames(1);
    input.MovePointer({30, 40});
    Frames(1);
    input.ReleasePointer(0, {35, 45});
    Frames(1);
    Frames(1);
    // One row for each Frames(1) call above. In the release frame held is already false while up
    // is true.
    struct Expect {
        bool down, held, up;
        Vec3 at;
    } expected[] = {{false, false, false, {0, 0}},  {true, true, false, {10, 20}},  {false, true, false, {10, 20}},
                    {false, true, false, {30, 40}}, {false, false, true, {35, 45}}, {false, false, false, {35, 45}}};
    // Stops the test on a wrong count, since the loop below indexes frames by the length of
    // expected.
    ASSERT_EQ(probe.frames.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        const auto& seen = probe.frames[i];
        EXPECT_EQ(seen.down, expected[i].down) << "frame " << i;
        EXPECT_EQ(seen.held, expected[i].held) << "frame " << i;
        EXPECT_EQ(seen.up, expected[i].up) << "frame " << i;
        EXPECT_EQ(seen.at, expected[i].at) << "frame " << i;
    }
}

TEST_F(InputTest, AClickBetweenTwoFramesIsSeenAsDownAndUpInOneFrame) {
    input.PressPointer(0, {5, 5});
    input.ReleasePointer(0, {6, 7});
    Frames(2);
    ASSERT_EQ(probe.frames.size(), 2u);
    EXPECT_TRUE(probe.frames[0].down);
    EXPECT_TRUE(probe.frames[0].up);
    // Both edges are kept for the frame, but held is false because the button ended up released.
    EXPECT_FALSE(probe.frames[0].held);
    EXPECT_EQ(probe.frames[0].at, Vec3(6, 7));
    EXPECT_FALSE(probe.frames[1].down || probe.frames[1].up || probe.frames[1].held);
}

TEST_F(InputTest, ButtonsAreApartAndUnknownOnesAreIgnored) {
    input.PressPointer(1, {1, 1});
    // Numbers outside the known buttons are dropped without an error, yet their events still move
    // the pointer.
    input.PressPointer(7, {2, 2});
    input.PressPointer(-1, {3, 3});
    Frames(1);
    EXPECT_TRUE(input.ButtonDown(1));
    EXPECT_FALSE(input.ButtonDown(0));
    EXPECT_FALSE(input.ButtonDown(2));
    EXPECT_FALSE(input.ButtonDown(7));
    EXPECT_FALSE(input.ButtonHeld(-1));
    // The position still follows the last event, whatever its button.
    EXPECT_EQ(input.pointerPosition(), Vec2(3, 3));
}

TEST_F(InputTest, KeysFollowTheSameFrameRules) {
    input.PressKey(Key::Escape);
    Frames(1);
    EXPECT_TRUE(Input::GetKeyDown(Key::Escape));
    EXPECT_TRUE(Input::GetKey(Key::Escape));
    EXPECT_FALSE(Input::GetKeyUp(Key::Escape));
    Frames(1);
    EXPECT_FALSE(Input::GetKeyDown(Key::Escape));
    EXPECT_TRUE(Input::GetKey(Key::Escape));
    // Three events before one frame: Escape goes up after being held, and Space is pressed and
    // released in between, so Space shows both edges.
    input.ReleaseKey(Key::Escape);
    input.PressKey(Key::Space);
    input.ReleaseKey(Key::Space);
    Frames(1);
    EXPECT_TRUE(Input::GetKeyUp(Key::Escape));
    EXPECT_FALSE(Input::GetKey(Key::Escape));
    EXPECT_TRUE(Input::GetKeyDown(Key::Space) && Input::GetKeyUp(Key::Space));
    EXPECT_FALSE(Input::GetKey(Key::Space));
    // None stands for no key, so pressing it leaves no trace.
    input.PressKey(Key::None);
    Frames(1);
    EXPECT_FALSE(Input::GetKeyDown(Key::None));
}

TEST_F(InputTest, KeyNamesRoundTrip) {
    // Starts at 1 to leave out None, which is also the answer for an unknown name; Count is only
    // the end mark.
    for (int i = 1; i < static_cast<int>(Key::Count); ++i) {
        Key key = static_cast<Key>(i);
        EXPECT_EQ(KeyFromName(KeyName(key)), key) << KeyName(key);
    }
    EXPECT_EQ(KeyFromName("Escape"), Key::Escape);
    // Names are matched with their exact case.
    EXPECT_EQ(KeyFromName("escape"), Key::None);
    EXPECT_EQ(KeyFromName(""), Key::None);
}

TEST(InputWithoutSystem, ReadsNothing) {
    World world;
    // GetSystem only looks and creates nothing, so the static reads below run with no system and
    // give false or a zero position.
    EXPECT_EQ(world.GetSystem<InputSystem>(), nullptr);
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_FALSE(Input::GetKey(Key::A));
    EXPECT_EQ(Input::mousePosition(), Vec3{});
    // Asking for it twice gives the same system.
    EXPECT_EQ(&Input::Of(world), &Input::Of(world));
}

}  // namespace
