#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

// Pause and resume handlers run between frames; what they read of real time must include
// the time since the last frame, or an absence would count as time spent in the game.
TEST(TimeTest, RealTimeIsReadFromTheClockAlsoBetweenFrames) {
    World world;
    world.Advance(0.5);
    EXPECT_FLOAT_EQ(Time::realtimeSinceStartup(), 0.5f);
    world.manualClock()->Advance(240);  // the application sat in the background
    EXPECT_FLOAT_EQ(Time::realtimeSinceStartup(), 240.5f);
    EXPECT_DOUBLE_EQ(world.time().realtime, 0.5);  // the frame's own view stays as it was
    world.Advance(0.5);
    EXPECT_FLOAT_EQ(Time::realtimeSinceStartup(), 241.0f);
    EXPECT_DOUBLE_EQ(world.time().realtime, 241.0);
}

}  // namespace
