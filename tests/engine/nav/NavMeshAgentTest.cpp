/*
 * Walks agents across a flat map frame by frame and checks position, velocity, remaining distance
 * and rotation against values worked out by hand. Most tests set no surface and expect a straight
 * path; one installs a surface whose wall forces a corner. Distances are measured in x and y, and
 * an agent keeps its own z. The expected numbers rest on a frame of 0.02 seconds.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "TestWorld.h"
#include "engine/nav/NavMeshAgent.h"

using namespace engine;

namespace {

// A map with one wall: every path from the left half to the right half goes round (0, 5).
class WallSurface final : public NavigationSurface {
   public:
    bool blocked = false;
    bool CalculatePath(Vec3 from, Vec3 to, std::vector<Vec3>& corners) const override {
        corners.clear();
        if (blocked) return false;
        corners.push_back(from);
        // An x of exactly 0 counts as the right half. From (-3, 1) to (3, 1) the corners are
        // start, (0, 5) and goal, two legs of length 5.
        if ((from.x < 0) != (to.x < 0)) corners.push_back({0, 5, 0});
        corners.push_back(to);
        return true;
    }
    Vec3 up() const override { return {0, 0, -1}; }
};

class NavMeshAgentTest : public testing_support::WorldTest {
   protected:
    // The surface is global, so it is taken out here to keep it from the next test.
    ~NavMeshAgentTest() override { NavMesh::SetSurface(nullptr); }
    NavMeshAgent& Agent(Vec3 at = {}) {
        GameObject& go = scene.CreateObject("Walker");
        go.transform().SetPosition(at);
        auto& agent = go.AddComponent<NavMeshAgent>();
        // Both are off so that the object keeps its axes, and tests that are about rotation switch
        // them on.
        agent.updateRotation = false;
        agent.updateUpAxis = false;
        return agent;
    }
    static Vec3 Pos(NavMeshAgent& a) { return a.transform().position(); }
};

TEST_F(NavMeshAgentTest, ReachesTheDestinationAndStopsWithinTheStoppingDistance) {
    struct Case {
        float speed, acceleration, stoppingDistance;
        bool autoBraking;
    };
    const Case cases[] = {
        {3.5f, 8, 0, true}, {2, 100, 0, false},  {1, 1, 0, true},
        {5, 8, 0.5f, true}, {5, 8, 0.5f, false}, {0.7f, 3, 0.05f, true},
    };
    for (const Case& c : cases) {
        // The depth of 2 differs from the goal's 0 on purpose: the remaining distance is still 10,
        // from the 6-8-10 triangle in x and y.
        NavMeshAgent& agent = Agent({0, 0, 2});
        agent.speed = c.speed;
        agent.acceleration = c.acceleration;
        agent.stoppingDistance = c.stoppingDistance;
        agent.autoBraking = c.autoBraking;
        ASSERT_TRUE(agent.SetDestination({6, 8, 0}));
        EXPECT_TRUE(agent.hasPath());
        EXPECT_FLOAT_EQ(agent.remainingDistance(), 10);
        float previous = 10, fastest = 0;
        // The limit of 2000 frames turns an agent that never arrives into a failed check instead
        // of an endless loop.
        for (int i = 0; i < 2000 && agent.remainingDistance() > c.stoppingDistance; ++i) {
            Frames(1);
            float now = agent.remainingDistance();
            EXPECT_LE(now, previous + 1e-5f) << "never walks back";
            previous = now;
            fastest = std::max(fastest, agent.velocity().Length());
        }
        // A few more frames let the agent come to rest after it enters the stopping distance.
        Frames(3);
        std::string label = "speed " + std::to_string(c.speed) + " stop " + std::to_string(c.stoppingDistance);
        EXPECT_LE(agent.remainingDistance(), c.stoppingDistance + 1e-4f) << label;
        EXPECT_EQ(agent.velocity(), Vec3{}) << label << ": stands still once arrived";
        EXPECT_LE(fastest, c.speed + 1e-4f) << label;
        // All speeds in the table are above 0.5, so the bound is 0.5 here; it rules out an agent
        // that merely creeps.
        EXPECT_GT(fastest, std::min(c.speed, 0.5f)) << label;
        // On the straight line from start to goal, never past the goal; depth kept.
        Vec3 p = Pos(agent);
        // On the line from (0, 0) to (6, 8), x × 8 equals y × 6, so any drift to the side shows as
        // a difference.
        EXPECT_NEAR(p.x * 8 - p.y * 6, 0, 1e-3) << label;
        EXPECT_LE(p.x, 6 + 1e-4f) << label;
        EXPECT_EQ(p.z, 2) << label;
        // Only a stopping distance of zero promises landing exactly on the goal.
        if (c.stoppingDistance == 0) {
            EXPECT_EQ(p.xy(), (Vec2{6, 8})) << label;
        }
        // Keeps this row's walker from running on during the next rows.
        agent.gameObject().SetActive(false);
    }
}

TEST_F(NavMeshAgentTest, SpeedBuildsUpByTheAcceleration) {
    NavMeshAgent& agent = Agent();
    agent.speed = 2;
    agent.acceleration = 5;
    agent.SetDestination({100, 0, 0});
    Frames(1);
    EXPECT_NEAR(agent.velocity().x, 0.1f, 1e-5);  // 5 × 0.02
    // Ten steps of 0.1 in all make 1.0.
    Frames(9);
    EXPECT_NEAR(agent.velocity().x, 1.0f, 1e-4);
    // The cap of 2 is reached after 20 steps, leaving 10 at full speed. The ramp's steps add up to
    // 0.1 × (1 + 2 + ... + 20) = 0.1 × 210, so the distance is 0.42 + 0.4 = 0.82.
    Frames(20);
    EXPECT_NEAR(agent.velocity().x, 2.0f, 1e-5) << "capped by the speed";
    // Distance walked: the ramp (sum of 0.1..2 over 20 steps × 0.02) plus 10 steps at full speed.
    EXPECT_NEAR(Pos(agent).x, 0.02f * (0.1f * 210) + 0.02f * 2 * 10, 1e-3);
}

TEST_F(NavMeshAgentTest, StoppedAgentBrakesAndResumes) {
    NavMeshAgent& agent = Agent();
    agent.speed = 2;
    agent.acceleration = 10;
    agent.SetDestination({50, 0, 0});
    // Speed grows by 10 × 0.02 = 0.2 a frame, so 2 is reached well within 20 frames. Braking uses
    // the same rate: one frame gives 1.8, and nine more give zero.
    Frames(20);
    agent.isStopped = true;
    Frames(1);
    EXPECT_NEAR(agent.velocity().x, 1.8f, 1e-4);
    Frames(20);
    float x = Pos(agent).x;
    EXPECT_EQ(agent.velocity(), Vec3{});
    Frames(5);
    EXPECT_EQ(Pos(agent).x, x);
    // Stopping keeps the path, so clearing the flag is enough to walk on without a new
    // SetDestination.
    EXPECT_TRUE(agent.hasPath());
    agent.isStopped = false;
    Frames(5);
    EXPECT_GT(Pos(agent).x, x);
}

TEST_F(NavMeshAgentTest, FollowsThePathTheSurfaceGivesAndRespectsOtherMovers) {
    auto surface = std::make_unique<WallSurface>();
    // Kept because ownership moves to NavMesh on the next line; valid until the fixture's
    // destructor replaces the surface.
    WallSurface* wall = surface.get();
    NavMesh::SetSurface(std::move(surface));
    NavMeshAgent& agent = Agent({-3, 1, 0});
    agent.speed = 4;
    // 1000 × 0.02 is far above the speed of 4, so the agent moves 0.08 a frame from the start and
    // covers the 10 units in about 126 of the 200 frames.
    agent.acceleration = 1000;
    agent.autoBraking = false;
    agent.SetDestination({3, 1, 0});
    EXPECT_FLOAT_EQ(agent.remainingDistance(), 10);
    // The next corner to walk to, not the final destination.
    EXPECT_EQ(agent.steeringTarget(), (Vec3{0, 5, 0}));
    bool passedCorner = false;
    for (int i = 0; i < 200; ++i) {
        Frames(1);
        // The corner is 62.5 steps away, so the agent can be found on it only if a step is ended
        // there rather than carried past.
        if (Vec2::Distance(Pos(agent).xy(), {0, 5}) < 1e-4f) passedCorner = true;
    }
    EXPECT_TRUE(passedCorner) << "turns on the corner, never cuts it";
    EXPECT_EQ(Pos(agent).xy(), (Vec2{3, 1}));

    // Something else moves the object: the agent walks on from where it is now.
    agent.SetDestination({3, -9, 0});
    agent.transform().SetPosition({3, -5, 0});
    // Measured from the new position: from y = -5 to y = -9 is 4, not the 10 from where the path
    // was set.
    EXPECT_FLOAT_EQ(agent.remainingDistance(), 4);

    wall->blocked = true;
    // A failed request also drops the path the agent already had.
    EXPECT_FALSE(agent.SetDestination({-3, 0, 0}));
    EXPECT_FALSE(agent.hasPath());
    Frames(5);
    EXPECT_EQ(Pos(agent).xy(), (Vec2{3, -5})) << "no path, no walk";
}

TEST_F(NavMeshAgentTest, RotationFollowsTheWayOnlyWhenAsked) {
    struct Case {
        bool updateRotation, updateUpAxis;
        Vec3 right, up;  // the object's axes after walking up the map
    };
    // Without updateUpAxis, rotation stays in the map's plane and the x axis turns along the walk.
    // With it, the z axis faces along the walk and the object's up becomes (0, 0, -1).
    const Case cases[] = {
        {false, false, {1, 0, 0}, {0, 1, 0}},
        {true, false, {0, 1, 0}, {-1, 0, 0}},
        {true, true, {1, 0, 0}, {0, 0, -1}},
    };
    for (const Case& c : cases) {
        NavMeshAgent& agent = Agent();
        agent.updateRotation = c.updateRotation;
        agent.updateUpAxis = c.updateUpAxis;
        agent.SetDestination({0, 10, 0});
        // Three frames are enough for the turn to be complete.
        Frames(3);
        Vec3 right = agent.transform().right(), up = agent.transform().up();
        EXPECT_NEAR(Vec3::Distance(right, c.right), 0, 1e-4) << c.updateRotation << c.updateUpAxis;
        EXPECT_NEAR(Vec3::Distance(up, c.up), 0, 1e-4) << c.updateRotation << c.updateUpAxis;
        if (c.updateUpAxis) {
            Vec3 forward = agent.transform().rotation().Rotate({0, 0, 1});
            EXPECT_NEAR(Vec3::Distance(forward, {0, 1, 0}), 0, 1e-4) << "faces the way it walks";
        }
        agent.gameObject().SetActive(false);
    }
}

TEST_F(NavMeshAgentTest, WarpAndResetPath) {
    NavMeshAgent& agent = Agent();
    agent.SetDestination({10, 0, 0});
    // Builds up a velocity first, so that its being zero after Warp means something.
    Frames(10);
    agent.Warp({5, 5, 0});
    EXPECT_EQ(Pos(agent), (Vec3{5, 5, 0}));
    EXPECT_EQ(agent.velocity(), Vec3{});
    // The destination outlives the warp and the distance is taken from the new spot: (5, 5) to
    // (10, 0) is √(25 + 25).
    EXPECT_NEAR(agent.remainingDistance(), std::sqrt(50.0f), 1e-4);
    EXPECT_EQ(agent.destination(), (Vec3{10, 0, 0}));
    agent.ResetPath();
    EXPECT_FALSE(agent.hasPath());
    // Without a path the distance reads 0, so 0 alone doesn't prove arrival; hasPath tells the two
    // apart.
    EXPECT_EQ(agent.remainingDistance(), 0);
    Frames(5);
    EXPECT_EQ(Pos(agent), (Vec3{5, 5, 0}));
}

}  // namespace
