// The fog: placed at its first position when the main scene's container is built, or where the
// rocks cleared in earlier runs put it; moved by a cleared rock over two seconds, fast and then
// slow, from wherever it stands.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "RockScene.h"

using namespace engine;
using Texts = std::vector<std::string>;

namespace {

class FogControllerTest : public rocks_test::RockSceneTest {};

TEST_F(FogControllerTest, TheFogStartsAtItsFirstPositionAndMovesInTwoSecondsFastThenSlow) {
    Start();
    EXPECT_EQ(fog->transform().position(), FogAt(0));
    Fog().SetPosition(3);
    // Quarter-second frames: the timer goes up by an eighth a frame, and every frame the fog
    // covers the timer's share of the way left.
    float left = FogAt(3).y;
    const float timers[] = {0.125f, 0.25f, 0.375f, 0.5f};
    for (float t : timers) {
        Frames(1, 0.25);
        left *= 1 - t;
        EXPECT_NEAR(FogAt(3).y - fog->transform().position().y, left, 1e-4) << t;
    }
    Frames(4, 0.25);  // two seconds in all
    EXPECT_NEAR(fog->transform().position().y, FogAt(3).y, 1e-5);
    Frames(1, 0.25);
    EXPECT_FALSE(Fog().moving());

    // A new move during one goes on from where the fog is.
    Fog().SetPosition(1);
    Frames(4, 0.25);
    const float mid = fog->transform().position().y;
    EXPECT_LT(mid, FogAt(3).y);
    EXPECT_GT(mid, FogAt(1).y);
    Fog().SetPosition(2);
    Frames(1, 0.25);
    EXPECT_NEAR(fog->transform().position().y, mid + (FogAt(2).y - mid) * 0.125f, 1e-4);
    Seconds(2.5);
    EXPECT_NEAR(fog->transform().position().y, FogAt(2).y, 1e-5);
}

struct Restored {
    const char* what;
    int rock1, rock3;  // picks applied in earlier runs
    int at;            // where the fog stands
};

void PrintTo(const Restored& r, std::ostream* os) { *os << r.what; }

class FogRestoreTest : public rocks_test::RockSceneTest, public ::testing::WithParamInterface<Restored> {};

TEST_P(FogRestoreTest, AtTheStartTheFogStandsWhereTheFurthestRockClearedBeforePutIt) {
    const Restored& c = GetParam();
    saver.obstacles = {game::ObstacleData("Rock1"), game::ObstacleData("Rock3")};
    saver.obstacles[0].index = c.rock1;
    saver.obstacles[1].index = c.rock3;
    Start();
    EXPECT_EQ(fog->transform().position(), FogAt(c.at));
    EXPECT_FALSE(Fog().moving()) << "put there, not moved";
    Fog().Restore(1);
    EXPECT_EQ(fog->transform().position(), FogAt(std::max(c.at, 1))) << "never back towards the start";
}

INSTANTIATE_TEST_SUITE_P(Rocks, FogRestoreTest,
                         ::testing::Values(Restored{"none", 0, 0, 0}, Restored{"first", 1, 0, 1},
                                           Restored{"second", 0, 1, 3}, Restored{"both", 1, 1, 3}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(FogControllerTest, AFogPositionThatDoesNotExistIsAnErrorAndNoMove) {
    Start();
    log.Clear();
    Fog().SetPosition(4);
    Fog().SetPosition(-1);
    EXPECT_FALSE(Fog().moving());
    EXPECT_EQ(log.Texts(LogLevel::Error), (Texts{"FogController: there is no fog position 4 of 4",
                                                 "FogController: there is no fog position -1 of 4"}));
}

}  // namespace
