#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestWorld.h"

using namespace engine;

namespace {

std::vector<std::string>* journal = nullptr;

struct Late final : WorldSystem {
    int id;
    explicit Late(int i) : id(i) {}
    void AfterFixedStep() override { journal->push_back("late" + std::to_string(id) + ":fixed"); }
    void BeforeUpdate() override { journal->push_back("late" + std::to_string(id) + ":before"); }
};

// Adds systems from inside its own hook, as a facility that appears on first use does.
struct Spawner final : WorldSystem {
    World* world;
    int added = 0;
    explicit Spawner(World* w) : world(w) {}
    void AfterFixedStep() override {
        if (added > 0) return;
        for (int i = 0; i < 40; ++i) world->AddSystem<Late>(i);  // enough to move the list's storage
        added = 40;
    }
};

using WorldSystemTest = testing_support::WorldTest;

TEST_F(WorldSystemTest, SystemAddedDuringAHookJoinsTheSamePass) {
    std::vector<std::string> lines;
    journal = &lines;
    world.AddSystem<Spawner>(&world);
    Frames(1);
    ASSERT_EQ(lines.size(), 80u);
    EXPECT_EQ(lines.front(), "late0:fixed");
    EXPECT_EQ(lines[39], "late39:fixed");
    EXPECT_EQ(lines[40], "late0:before");
    journal = nullptr;
}

}  // namespace
