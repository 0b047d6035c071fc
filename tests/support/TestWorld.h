#pragma once
// Test fixture helpers: a fresh world on a manual clock, a captured log, and a recorder that
// components under test append their calls to.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"

namespace testing_support {

class WorldTest : public ::testing::Test {
   protected:
    WorldTest() : scene(world.CreateScene("Test")) { engine::Random::Seed(1); }

    // Runs frames of `dt` seconds (the default is the fixed step, so one fixed step per frame).
    void Frames(int n, double dt = 0.02) { world.RunFrames(n, dt); }
    void Seconds(double s, double dt = 0.02) { world.RunFor(s, dt); }

    engine::LogCapture log;
    engine::World world;
    engine::Scene& scene;
};

}  // namespace testing_support
