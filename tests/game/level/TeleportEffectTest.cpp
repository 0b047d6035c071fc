// The teleport skill: the first enemy in the circle thrown along its path.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SkillScene.h"
#include "game/combat/AiStatePatrol.h"
#include "game/combat/Pathway.h"
#include "game/combat/Waypoint.h"
#include "game/level/TeleportEffect.h"

using namespace engine;

namespace {

// Checks the teleport skill by firing it from a tower at walkers that stand still on a four-point
// road, then reading where they are and which waypoint they head for next. The constructor
// prepares the skill template and the road, MakeWalker puts an enemy on the road, and each test
// finishes its tower and runs a step before it uses the skill.
class TeleportEffectTest : public level_test::SkillSceneTest {
   protected:
    TeleportEffectTest() {
        GameObject& go = templates->CreateObject("TeleportSkill");
        teleport = &go.AddComponent<game::TeleportEffect>();
        teleport->fxTemplate = &Visual("Flash");
        teleport->fxDuration = 0.5f;
        effect = &go;

        // (-1, 0) -> (1, 0) -> (1, 2) -> (1, 4)
        GameObject& road = Make("Road");
        path = &road.AddComponent<game::Pathway>();
        for (Vec2 at : {Vec2{-1, 0}, Vec2{1, 0}, Vec2{1, 2}, Vec2{1, 4}})
            points.push_back(
                &Make("W" + std::to_string(points.size()), at, &road.transform()).AddComponent<game::Waypoint>());
        Finish(road);
    }
    // An enemy on the path at `at`, walking to W1; its patrol is its current state only when
    // `patrolling`.
    struct Walker {
        Unit u;
        game::AiStatePatrol* patrol = nullptr;
        NavMeshAgent* mesh = nullptr;
    };
    Walker MakeWalker(const std::string& name, Vec3 at, bool patrolling = false) {
        Walker w;
        w.u = MakeUnit(name, at.xy());
        // MakeUnit takes only the flat position, so the depth is set here; the offset test puts
        // 0.25 there and expects it back.
        w.u.go->transform().SetPosition(at);
        w.u.go->SetLayer(game::LayerNames::EnemyLayer);
        // Both speeds are zero so that the walker stays where it was put; a change of position can
        // then come only from the teleport.
        w.u.agent->speed = 0;
        w.mesh = &w.u.go->AddComponent<NavMeshAgent>();
        w.mesh->speed = 0;
        w.patrol = &w.u.go->AddComponent<game::AiStatePatrol>();
        w.patrol->path = path;
        // Heading for W1 places the walker on the first stretch, between W0 and W1; the expected
        // landings are measured from there.
        w.patrol->destination = points[1];
        if (patrolling) w.u.ai->defaultState = w.patrol;
        Finish(*w.u.go);
        return w;
    }
    // Flash copies not asked to go, where they are.
    std::vector<Vec2> Flashes() const {
        std::vector<Vec2> out;
        for (const GameObject* go : scene.RootObjects())
            if (go->name() == "Flash" && !go->destroyRequested()) out.push_back(go->transform().position().xy());
        return out;
    }
    static void ExpectNear(Vec2 a, Vec2 b, const std::string& what) {
        EXPECT_NEAR(a.x, b.x, 1e-4f) << what;
        EXPECT_NEAR(a.y, b.y, 1e-4f) << what;
    }

    game::TeleportEffect* teleport = nullptr;
    GameObject* effect = nullptr;
    game::Pathway* path = nullptr;
    std::vector<game::Waypoint*> points;
};

// The three stretches of the road are 2 units long each and the walker starts 1 unit before W1.
// Offset 2 therefore uses 1 to reach W1 and 1 more upwards, landing at (1, 1) with W2 next.
// Offsets 100 and -5 overrun the road and stop at W3 and W0, which are then also the destination.
TEST_F(TeleportEffectTest, MovesTheEnemyAlongItsPathByTheOffsetAndNeverPastItsEnds) {
    TowerParts t = MakeTower(Kind::RangeOnly, effect);
    Finish(*t.go);
    struct Case {
        float offset;
        Vec2 lands;
        int next;  // the waypoint it walks to from there
    };
    const Case cases[] = {
        {0.5f, {0.5f, 0}, 1}, {2, {1, 1}, 2},         {5, {1, 4}, 3},  // 1 + 2 + 2: exactly the end
        {100, {1, 4}, 3},     {-0.5f, {-0.5f, 0}, 1},                  // back along the path
        {-5, {-1, 0}, 0},     {0, {0, 0}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("offset " + std::to_string(c.offset));
        teleport->teleportOffset = c.offset;
        Walker w = MakeWalker("Raider", {0, 0, 0.25f});
        StepN();
        UseSkill(t);
        const Vec3 p = w.u.go->transform().position();
        ExpectNear(p.xy(), c.lands, "landing");
        EXPECT_EQ(p.z, 0.25f) << "the depth is kept";
        EXPECT_EQ(w.patrol->destination.Get(), points[static_cast<std::size_t>(c.next)]);
        const std::vector<Vec2> flashes = Flashes();
        ASSERT_EQ(flashes.size(), 2u);
        ExpectNear(flashes[0], {0, 0}, "where it was");
        ExpectNear(flashes[1], c.lands, "where it lands");
        EXPECT_EQ(Live<game::TeleportEffect>(), 0);
        // Half a second is the fxDuration set in the constructor; one more step lets the removal
        // take effect.
        StepTo(Now() + 0.5 + kStep);
        EXPECT_TRUE(Flashes().empty());
        // The skill takes the first enemy in the circle, so a raider left over from one case could
        // be moved in place of the next.
        Destroy(*w.u.go);
        StepN();
    }
}

TEST_F(TeleportEffectTest, OnlyTheFirstEnemyGoesAndAPatrollingOneIsSentOnFromWhereItLands) {
    TowerParts t = MakeTower(Kind::RangeOnly, effect);
    Finish(*t.go);
    teleport->teleportOffset = 2;
    Walker first = MakeWalker("First", {0, 0, 0}, true);
    Walker second = MakeWalker("Second", {0.5f, 0, 0}, true);
    Walker outside = MakeWalker("Outside", {-3, 0, 0});
    StepN();
    // Shows that the patrol is really running before the skill is used, which the later check on
    // the mesh destination relies on.
    ASSERT_EQ(first.mesh->destination(), points[1]->transform().position());
    UseSkill(t);
    ExpectNear(first.u.go->transform().position().xy(), {1, 1}, "first");
    EXPECT_EQ(first.patrol->destination.Get(), points[2]);
    // The patrol is the current state here, so the new waypoint must reach the mesh agent as well
    // as the patrol's own field.
    EXPECT_EQ(first.mesh->destination(), points[2]->transform().position());
    ExpectNear(second.u.go->transform().position().xy(), {0.5f, 0}, "second");
    EXPECT_EQ(second.mesh->destination(), points[1]->transform().position());
    ExpectNear(outside.u.go->transform().position().xy(), {-3, 0}, "outside");
}

TEST_F(TeleportEffectTest, AnEmptyCircleMovesNothingAndShowsNothing) {
    TowerParts t = MakeTower(Kind::RangeOnly, effect);
    Finish(*t.go);
    Walker w = MakeWalker("Raider", {-3, 0, 0});
    Enemy("NoPath", {1, 1}, 0);
    StepN();
    UseSkill(t);
    ExpectNear(w.u.go->transform().position().xy(), {-3, 0}, "outside");
    EXPECT_TRUE(Flashes().empty());
    EXPECT_EQ(Live<game::TeleportEffect>(), 0);
}

}  // namespace
