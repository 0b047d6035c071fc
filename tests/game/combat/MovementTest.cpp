/*
 * Checks how units find their way and move: waypoint paths, patrol points, fighting slots, walking
 * and facing, the move and patrol states, and the drawing order by height. The fixtures build on
 * each other: MovementTest makes paths, SlotTest adds slot holders and fighters, and PatrolTest
 * adds a hero whose movers have zero speed. Objects are wired up first, then passed to Finish, and
 * after that stepped or asked directly. Patrol tests put the hero at chosen distances from its
 * target, so that a single step shows which decision the state takes there.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "CombatFixture.h"
#include "game/combat/AiBehavior.h"
#include "game/combat/AiStateIdle.h"
#include "game/combat/AiStateMove.h"
#include "game/combat/AiStatePatrol.h"
#include "game/combat/AttackMelee.h"
#include "game/combat/NavAgent.h"
#include "game/combat/NavigationProvider.h"
#include "game/combat/Pathway.h"
#include "game/combat/PositionHolder.h"
#include "game/combat/PositionProvider.h"
#include "game/combat/SpriteSorting.h"

using namespace engine;
using namespace combat_test;
using game::Pathway;
using game::Waypoint;

namespace {

class MovementTest : public CombatTest {
   protected:
    // A path through `points`, its waypoints named "W1", "W2", ...
    Pathway& Path(std::vector<Vec2> points) {
        GameObject& root = Make("Path");
        auto& path = root.AddComponent<Pathway>();
        for (std::size_t i = 0; i < points.size(); ++i) {
            GameObject& w = Make("W" + std::to_string(i + 1), points[i], &root.transform());
            // Pointers are appended and not reset, so indexes match the names only for the first
            // path of a test. One that builds several paths has to clear the list between them.
            waypoints.push_back(&w.AddComponent<Waypoint>());
        }
        Finish(root);
        return path;
    }
    // Turns a missing waypoint into "none", so tables can expect the end of a path as plain text.
    static std::string Name(Ref<Waypoint> w) { return w ? w->gameObject().name() : "none"; }

    std::vector<Waypoint*> waypoints;
};

TEST_F(MovementTest, NextAndPreviousWaypointFollowTheChildOrder) {
    auto& path = Path({{0, 0}, {1, 0}, {2, 0}});
    struct Case {
        int from;
        bool loop;
        const char* next;
        const char* previous;
    };
    // Without loop the ends have no neighbour on their outer side; with loop W1 and W3 become
    // neighbours.
    const Case cases[] = {
        {0, false, "W2", "none"}, {0, true, "W2", "W3"}, {1, false, "W3", "W1"},
        {2, false, "none", "W2"}, {2, true, "W1", "W2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + (c.loop ? " loop" : ""));
        EXPECT_EQ(Name(path.GetNextWaypoint(waypoints[c.from], c.loop)), c.next);
        EXPECT_EQ(Name(path.GetPreviousWaypoint(waypoints[c.from], c.loop)), c.previous);
    }
}

TEST_F(MovementTest, PathDistanceAddsTheLegsToTheEnd) {
    auto& path = Path({{0, 0}, {3, 4}, {3, 10}});
    // The first leg is a 3-4-5 triangle and the second is 6 long, so the start has 5 + 6 = 11 to
    // go and the last waypoint has 0.
    EXPECT_FLOAT_EQ(path.GetPathDistance(waypoints[0]), 11);
    EXPECT_FLOAT_EQ(path.GetPathDistance(waypoints[1]), 6);
    EXPECT_FLOAT_EQ(path.GetPathDistance(waypoints[2]), 0);
}

TEST_F(MovementTest, NearestWaypointMovesOnOncePastIt) {
    auto& path = Path({{0, 0}, {10, 0}, {20, 0}});
    struct Case {
        Vec3 at;
        const char* expected;
    };
    // Being nearest is not enough. At (12, 1, 0) the unit is nearest to W2 but only about 8 from
    // W3, less than the leg of 10, and W3 is given. At (12, 0, 30) W3 is about 31 away, and the
    // answer stays W2.
    const Case cases[] = {
        {{12, 1, 0}, "W3"},                                          // between 2 and 3, nearer to 2: already past 2
        {{8, 1, 0}, "W2"},                                           // before 2
        {{-3, 0, 0}, "W1"},  {{25, 0, 0}, "W3"}, {{5, 0, 0}, "W2"},  // equally near 1 and 2: the first, then past it
        {{12, 0, 30}, "W2"},                                         // distances to the unit are taken in 3D
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.at.x) + "," + std::to_string(c.at.y));
        EXPECT_EQ(Name(path.GetNearestWaypoint(c.at)), c.expected);
    }
}

TEST_F(MovementTest, OffsetPositionWalksAlongThePathBothWays) {
    auto& path = Path({{0, 0}, {4, 0}, {4, 3}});
    struct Case {
        int next;
        Vec2 from;
        float offset;
        Vec2 expected;
        const char* nextAfter;
    };
    // An offset is used up leg by leg. From (1, 0) an offset of 4 spends 3 to reach the corner at
    // (4, 0) and 1 upwards, ending at (4, 1) with W3 next. From (4, 2) an offset of -3 spends 2
    // down to the corner and 1 to the left, ending at (3, 0) with W2 next.
    const Case cases[] = {
        {1, {1, 0}, 2, {3, 0}, "W2"},   {1, {1, 0}, 4, {4, 1}, "W3"},   // round the corner
        {1, {1, 0}, 50, {4, 3}, "W3"},                                  // longer than the rest: the last waypoint
        {1, {2, 0}, 0, {2, 0}, "W2"},   {1, {4, 0}, 0, {4, 0}, "W2"},   // standing on the waypoint
        {2, {4, 2}, -1, {4, 1}, "W3"},  {2, {4, 2}, -3, {3, 0}, "W2"},  // back round the corner
        {2, {4, 2}, -40, {0, 0}, "W1"},                                 // back past the first: the first waypoint
        {0, {0, 0}, -1, {0, 0}, "W1"},                                  // nothing behind the first waypoint
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("offset " + std::to_string(c.offset));
        // The call changes this reference when the walk crosses a waypoint, so each case starts
        // with a fresh one.
        Ref<Waypoint> next = waypoints[c.next];
        Vec2 p = path.GetOffsetPosition(next, c.from, c.offset);
        EXPECT_NEAR(p.x, c.expected.x, 1e-5);
        EXPECT_NEAR(p.y, c.expected.y, 1e-5);
        EXPECT_EQ(Name(next), c.nextAfter);
    }
}

TEST_F(MovementTest, PatrolPointsAreTakenInTurnSkippingInactiveOnes) {
    GameObject& nav = Make("Nav");
    auto& provider = nav.AddComponent<game::NavigationProvider>();
    std::vector<GameObject*> points;
    for (int i = 0; i < 4; ++i) {
        GameObject& p = Make("P" + std::to_string(i));
        provider._waypoints.push_back(&p.AddComponent<Waypoint>());
        Finish(p);
        points.push_back(&p);
    }
    Finish(nav);
    EXPECT_EQ(game::NavigationProvider::instance, Ref<game::NavigationProvider>(&provider));
    // P1 is passed over without using up a turn: P2 comes straight after P0, and the round starts
    // again after P3.
    points[1]->SetActive(false);
    Journal order;
    for (int i = 0; i < 5; ++i) order.push_back(Name(provider.PatrolWaypoint()));
    EXPECT_EQ(order, (Journal{"P0", "P2", "P3", "P0", "P2"}));
    for (auto* p : points) p->SetActive(false);
    // A search that finds no active point has to leave the index where it was, so that the turn is
    // not lost once a point comes back.
    int index = provider._patrolIndex;
    EXPECT_EQ(Name(provider.PatrolWaypoint()), "none");
    EXPECT_EQ(provider._patrolIndex, index);
    points[0]->SetActive(true);
    EXPECT_EQ(Name(provider.PatrolWaypoint()), "P0");
}

class SlotTest : public MovementTest {
   protected:
    game::PositionHolder& Holder(const std::string& name, std::vector<Vec2> slots) {
        GameObject& h = Make(name);
        auto& holder = h.AddComponent<game::PositionHolder>();
        for (std::size_t i = 0; i < slots.size(); ++i) {
            GameObject& s = Make(name + std::to_string(i), slots[i], &h.transform());
            // The order of this list decides which slot is given first.
            holder._slots.emplace_back(&s);
        }
        Finish(h);
        return holder;
    }
    GameObject& Fighter(const std::string& name, bool melee) {
        GameObject& u = Make(name);
        // The child with the melee attack is what sets the two kinds of fighter apart: the
        // provider test gives a knight built with it a melee slot, and an archer without it a
        // ranged one.
        if (melee) Make("MeleeAttack", {}, &u.transform()).AddComponent<game::AttackMelee>();
        Finish(u);
        return u;
    }
};

TEST_F(SlotTest, HolderGivesTheFirstFreeSlotAndTakesItBack) {
    auto& holder = Holder("Slot", {{1, 0}, {2, 0}});
    GameObject& a = Fighter("A", true);
    GameObject& b = Fighter("B", true);
    GameObject& c = Fighter("C", true);
    EXPECT_EQ(holder.GetFreePosition(a), Vec3(1, 0, 0));
    EXPECT_TRUE(log.Contains(LogLevel::Info, "(1.00, 0.00, 0.00)"));
    EXPECT_EQ(holder.GetFreePosition(b), Vec3(2, 0, 0));
    EXPECT_FALSE(holder.HasFreePosition());
    // The zero point could also be a real slot at the origin, so only HasFreePosition tells a
    // caller for sure whether one is left.
    EXPECT_EQ(holder.GetFreePosition(c), Vec3()) << "none free: the zero point, nothing taken";
    holder.Free(a);
    EXPECT_EQ(holder.GetFreePosition(c), Vec3(1, 0, 0));
    // B held the second slot and never gave it back. A gets it after the step, so a slot does not
    // stay taken by a unit that no longer exists.
    engine::Destroy(b);
    Step();
    EXPECT_EQ(holder.GetFreePosition(a), Vec3(2, 0, 0)) << "a slot of a unit that is gone is free";
    // Both slots are taken at this point, the first by C and the second by A. That A is then given
    // the first one shows that the holders were forgotten, not just A's own claim.
    holder.SetEnabled(false);
    holder.SetEnabled(true);
    EXPECT_EQ(holder.GetFreePosition(a), Vec3(1, 0, 0)) << "enabling frees every slot";
}

TEST_F(SlotTest, ProviderNeedsAMarkedHutWithDefendersAndAClearWay) {
    auto& melee = Holder("Melee", {{1, 0}});
    auto& ranged = Holder("Ranged", {{5, 0}});
    GameObject& hut = Make("Hut");
    auto& spawner = hut.AddComponent<FakeSpawner>();
    auto& provider = hut.AddComponent<game::PositionProvider>();
    provider._melePositionHolder = &melee;
    provider._rangePositionHolder = &ranged;
    provider._spawner = &spawner;
    GameObject& rock = Make("Rock");
    provider._obstacle = &rock;
    Finish(rock);
    Finish(hut);
    // The way has to be clear at the start, otherwise the first Need would be refused because of
    // the rock.
    rock.SetActive(false);
    GameObject& knight = Fighter("Knight", true);
    GameObject& archer = Fighter("Archer", false);

    EXPECT_TRUE(provider.Need(knight));
    // The conditions are broken one at a time and restored before the next, so each refusal has a
    // single cause.
    spawner.marked = false;
    EXPECT_FALSE(provider.Need(knight));
    spawner.marked = true;
    spawner.defenders = false;
    EXPECT_FALSE(provider.Need(knight));
    spawner.defenders = true;
    rock.SetActive(true);
    EXPECT_FALSE(provider.Need(knight));
    rock.SetActive(false);

    // GetPosition takes the slot as well as returning its place, so the only melee slot is now
    // gone. Melee and ranged slots are counted apart, which is why the archer is still needed.
    EXPECT_EQ(provider.GetPosition(knight), Vec3(1, 0, 0));
    EXPECT_FALSE(provider.Need(knight)) << "the melee slots are full";
    EXPECT_TRUE(provider.Need(archer)) << "the ranged slots are not";
    EXPECT_EQ(provider.GetPosition(archer), Vec3(5, 0, 0));
    provider.Free(knight);
    EXPECT_TRUE(provider.Need(knight));

    // The knight's slot was freed just before, so the missing spawner is the only reason left to
    // refuse.
    provider._spawner = nullptr;
    EXPECT_FALSE(provider.Need(knight)) << "no hut, no marked monster";
}

TEST_F(MovementTest, NavAgentWalksAtItsSpeedAndNeverPastTheDestination) {
    GameObject& u = Make("U", {0, 0});
    // The height of 4 is there to be removed: walking brings z to 0.
    u.transform().SetPosition({0, 0, 4});
    auto& agent = u.AddComponent<game::NavAgent>();
    agent.speed = 2;
    agent.destination = {1, 0};
    Finish(u);
    Step(10);  // 0.2 s
    EXPECT_NEAR(u.transform().position().x, 0.4f, 1e-5);
    EXPECT_EQ(u.transform().position().z, 0.0f);
    EXPECT_NEAR(agent.velocity.x, 2.0f, 1e-3);
    // Another 0.6 s at speed 2 would carry the unit 1.2 further, to 1.6. It has to stop exactly on
    // 1 instead, with its velocity back at zero.
    Step(30);
    EXPECT_EQ(u.transform().position().xy(), Vec2(1, 0));
    EXPECT_EQ(agent.velocity, Vec2(0, 0));
    agent.destination = {-1, 0};
    // Only walking is switched off. The unit keeps its place but still turns towards the new
    // destination on its left.
    agent.move = false;
    Step();
    EXPECT_EQ(u.transform().position().xy(), Vec2(1, 0));
    EXPECT_LT(u.transform().localScale().x, 0) << "turning does not need moving";
}

TEST_F(MovementTest, FacingFlipsTheSignOfTheHorizontalScaleOnly) {
    GameObject& u = scene.CreateObject("U");
    auto& agent = u.AddComponent<game::NavAgent>();
    // With both off, the direct calls below are the only thing that sets the scale.
    agent.move = agent.turn = false;
    struct Case {
        Vec3 scale;
        Vec2 direction;
        Vec3 expected;
    };
    // The sign is set from the direction and not toggled: a unit already facing left stays at -2
    // when told to go left. The size 2 and the other axes are kept, and a horizontal part of 0
    // gives no side to turn to.
    const Case cases[] = {
        {{2, 3, 1}, {-1, 0}, {-2, 3, 1}},
        {{-2, 3, 1}, {-1, 5}, {-2, 3, 1}},
        {{-2, 3, 1}, {0.1f, -5}, {2, 3, 1}},
        {{2, 3, 1}, {0, 1}, {2, 3, 1}},  // straight up: unchanged
    };
    for (const auto& c : cases) {
        u.transform().SetLocalScale(c.scale);
        agent.SetSpriteDirection(c.direction);
        EXPECT_EQ(u.transform().localScale(), c.expected);
    }
}

TEST_F(MovementTest, MoveStateWalksToItsMarkerThenFacesAlongItAndGoesPassive) {
    GameObject& marker = Make("DefendPoint", {1, 0});
    // The marker points against the walk, so the facing on the way and the facing on arrival
    // differ and can be told apart.
    marker.transform().SetEulerAngles({0, 0, 180});  // its right axis points left
    Finish(marker);
    GameObject& u = Make("Monster");
    auto& agent = u.AddComponent<game::NavAgent>();
    agent.speed = 5;
    auto& idle = u.AddComponent<game::AiStateIdle>();
    auto& move = u.AddComponent<game::AiStateMove>();
    move.passiveAiState = &idle;
    move.destination = &marker.transform();
    u.AddComponent<game::AiBehavior>().defaultState = &move;
    Finish(u);
    Step();
    EXPECT_TRUE(log.Contains("Monstrun"));
    EXPECT_TRUE(move.enabled());
    EXPECT_GT(u.transform().localScale().x, 0) << "faces where it walks";
    // One unit at speed 5 takes 0.2 s, or 10 steps, so these 20 leave time to arrive and change
    // state.
    Step(20);
    EXPECT_EQ(u.transform().position().xy(), Vec2(1, 0));
    EXPECT_TRUE(idle.enabled());
    EXPECT_LT(u.transform().localScale().x, 0) << "faces along the marker";
    EXPECT_FALSE(agent.move);
}

class PatrolTest : public SlotTest {
   protected:
    // A hero that stands still unless moved by the test: both movers have zero speed.
    void Hero(Vec2 at) {
        // Finish is left to the test, which may first give the patrol state a path and a
        // destination. A second call points the members at the new hero.
        hero = &Make("Hero", at);
        hero->SetTag("Enemy");
        auto& mesh = hero->AddComponent<NavMeshAgent>();
        mesh.speed = 0;
        agent = &hero->AddComponent<game::NavAgent>();
        agent->speed = 0;
        idle = &hero->AddComponent<game::AiStateIdle>();
        patrol = &hero->AddComponent<game::AiStatePatrol>();
        ai = &hero->AddComponent<game::AiBehavior>();
        ai->defaultState = patrol;
        GameObject& sensor = Make("MeleeAttack", {}, &hero->transform());
        sensor.AddComponent<game::AttackMelee>();
        sensorCollider = &sensor.AddComponent<CircleCollider2D>();
        patrol->_attackCollider = sensorCollider;
    }
    game::NavigationProvider& Nav() {
        GameObject& nav = Make("Nav");
        auto& p = nav.AddComponent<game::NavigationProvider>();
        Finish(nav);
        return p;
    }
    // Jumps instead of walking; with both speeds at zero the hero stays exactly where it is put,
    // so the distances in the tests hold.
    void Place(Vec2 at) { hero->transform().SetPosition({at.x, at.y, 0}); }

    GameObject* hero = nullptr;
    game::NavAgent* agent = nullptr;
    game::AiStateIdle* idle = nullptr;
    game::AiStatePatrol* patrol = nullptr;
    game::AiBehavior* ai = nullptr;
    CircleCollider2D* sensorCollider = nullptr;
};

TEST_F(PatrolTest, ASlotIsReachedWithinATenthAndTheSensorGoesOnThere) {
    auto& nav = Nav();
    auto& melee = Holder("Melee", {{2, 0}});
    GameObject& hut = Make("Hut");
    auto& provider = hut.AddComponent<game::PositionProvider>();
    provider._melePositionHolder = &melee;
    provider._spawner = &hut.AddComponent<FakeSpawner>();
    Finish(hut);
    // Entered by hand, so the patrol state can find the hut through the navigation provider.
    nav._positionProviders.emplace_back(&provider);
    Hero({0, 0});
    Finish(*hero);
    Step();
    EXPECT_TRUE(patrol->moveToPosition);
    EXPECT_EQ(patrol->_slotPosition, Vec2(2, 0));
    EXPECT_EQ(hero->GetComponent<NavMeshAgent>()->destination(), Vec3(2, 0, 0));
    EXPECT_FALSE(sensorCollider->enabled());

    // The limit for a slot is 0.1. The hero stands 0.15 away here and goes on patrolling with its
    // sensor off; at 1.95 it is 0.05 away and has arrived.
    Place({1.85f, 0});
    Step();
    EXPECT_TRUE(patrol->enabled()) << "0.15 from a slot is not there yet";
    EXPECT_FALSE(sensorCollider->enabled());
    Place({1.95f, 0});
    Step();
    EXPECT_TRUE(idle->enabled());
    EXPECT_TRUE(sensorCollider->enabled());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "_attackCollider"));

    ai->ChangeState(patrol);
    EXPECT_FALSE(sensorCollider->enabled());
    EXPECT_FALSE(melee.HasFreePosition()) << "entering patrol again frees the slot and takes the first free one";
}

// There are no slots here, so the end of the path can lead only to the patrol point.
TEST_F(PatrolTest, AWaypointIsPassedWithinAFifthAndTheEndOfThePathLeadsToAPatrolPoint) {
    auto& nav = Nav();
    GameObject& point = Make("PatrolPoint", {9, 9});
    nav._waypoints.push_back(&point.AddComponent<Waypoint>());
    Finish(point);
    auto& path = Path({{0, 0}, {3, 0}, {6, 0}});
    Hero({-1, 0});
    patrol->path = &path;
    patrol->destination = waypoints[1];
    Finish(*hero);
    Step();
    EXPECT_FALSE(patrol->moveToPosition);
    EXPECT_EQ(hero->GetComponent<NavMeshAgent>()->destination(), Vec3(3, 0, 0));

    Place({2.85f, 0});
    Step();
    EXPECT_EQ(Name(patrol->destination), "W3") << "0.15 from a waypoint passes it";
    EXPECT_EQ(hero->GetComponent<NavMeshAgent>()->destination(), Vec3(6, 0, 0));
    // The limit for a waypoint is 0.2, wider than for a slot. At 5.79 the hero is 0.21 from W3 and
    // keeps it; at 5.9 it is 0.1 away and passes it.
    Place({5.79f, 0});
    Step();
    EXPECT_EQ(Name(patrol->destination), "W3");
    Place({5.9f, 0});
    Step();
    // Within one step the path destination is dropped and the patrol point takes its place, so the
    // mesh agent already heads for (9, 9).
    EXPECT_EQ(Name(patrol->destination), "none");
    EXPECT_TRUE(patrol->moveToPosition);
    EXPECT_EQ(patrol->_slotPosition, Vec2(9, 9));
    EXPECT_EQ(hero->GetComponent<NavMeshAgent>()->destination(), Vec3(9, 9, 0));
}

TEST_F(PatrolTest, AWaypointOffThePathGoesOnByItsOwnSiblingIndex) {
    auto& path = Path({{0, 0}, {3, 0}, {6, 0}});
    // Home and the sheds beside it sit under another object, not on the path.
    GameObject& homes = Make("Homes");
    std::vector<Waypoint*> off;
    for (const char* name : {"Shed", "Home", "Barn", "Stable", "Loft"})
        off.push_back(&Make(name, {-5, 0}, &homes.transform()).AddComponent<Waypoint>());
    Finish(homes);
    struct Case {
        int index;  // among the sheds
        bool loop;
        const char* next;
        const char* previous;
    };
    // The sheds have sibling indexes 0 to 4, the path only 0 to 2. Stable at 3 has W3 at index 2
    // before it and nothing after it, so loop leads to W1. Loft at 4 would need index 3 before it,
    // which the path does not have, so it has no previous waypoint even with loop.
    const Case cases[] = {
        {0, false, "W2", "none"}, {0, true, "W2", "W3"},    {1, false, "W3", "W1"}, {2, false, "none", "W2"},
        {2, true, "W1", "W2"},    {3, false, "none", "W3"}, {3, true, "W1", "W3"},  {4, true, "W1", "none"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(off[static_cast<std::size_t>(c.index)]->gameObject().name() + (c.loop ? " loop" : ""));
        EXPECT_EQ(Name(path.GetNextWaypoint(off[static_cast<std::size_t>(c.index)], c.loop)), c.next);
        EXPECT_EQ(Name(path.GetPreviousWaypoint(off[static_cast<std::size_t>(c.index)], c.loop)), c.previous);
    }

    // A hero sent home goes on along the path once there.
    Hero({-5, 0});
    patrol->path = &path;
    // The hero already stands on Home, so the first step passes it. Home has index 1, so the next
    // is index 2, W3, and W2 is left out.
    patrol->destination = off[1];
    Finish(*hero);
    Step();
    EXPECT_EQ(Name(patrol->destination), "W3");
    EXPECT_EQ(hero->GetComponent<NavMeshAgent>()->destination(), Vec3(6, 0, 0));
}

TEST_F(PatrolTest, WithNowhereToGoTheHeroWaitsIdleAndTriesAgain) {
    auto& nav = Nav();
    Hero({0, 0});
    // Gives idle a way back: its Alone trigger leads to patrol, without which the hero would not
    // try again.
    idle->specificTransactions.push_back({game::AiState::Trigger::Alone, patrol});
    Finish(*hero);
    Step();
    EXPECT_TRUE(idle->enabled());
    // Added only after the hero has gone idle, so the second try finds what the first could not.
    GameObject& point = Make("PatrolPoint", {4, 0});
    nav._waypoints.push_back(&point.AddComponent<Waypoint>());
    Finish(point);
    Seconds(3.1);
    EXPECT_TRUE(patrol->enabled());
    EXPECT_EQ(patrol->_slotPosition, Vec2(4, 0));
}

TEST_F(PatrolTest, WithNowhereToGoTheAgentDropsItsOldPathBeforeIdling) {
    struct Case {
        const char* name;
        bool onPath;  // reaches the end of a path, or has no destination when entering
    };
    Nav();
    for (const Case c : {Case{"entering", false}, Case{"end of the path", true}}) {
        SCOPED_TRACE(c.name);
        auto& path = Path({{0, 0}, {1, 0}});
        // Stands 0.15 from the last waypoint, inside the limit of 0.2. With that waypoint as
        // destination the first step reaches the end of the path; without one there is nothing to
        // walk to on entering.
        Hero({1.15f, 0});
        patrol->path = &path;
        if (c.onPath) patrol->destination = waypoints.back();
        Finish(*hero);
        auto* mesh = hero->GetComponent<NavMeshAgent>().Get();
        // Gives the agent a path to an unrelated point beforehand, so there is something to drop.
        ASSERT_TRUE(mesh->SetDestination({7, 7, 0}));
        Step();
        EXPECT_TRUE(idle->enabled());
        EXPECT_FALSE(mesh->hasPath()) << "no walking on to an old point while idle";
        Destroy(*hero);
        Destroy(path.gameObject());
        // The waypoints go with their path, so the pointers are cleared before the next round
        // builds new ones.
        waypoints.clear();
        Step();
    }
}

TEST_F(PatrolTest, RemainingPathIsTheWayToTheDestinationPlusTheRestOfThePath) {
    auto& path = Path({{0, 0}, {3, 0}, {3, 4}});
    Hero({0, 4});
    patrol->path = &path;
    Finish(*hero);
    // No destination means infinity and not 0, so such a hero does not look as if it had reached
    // the end.
    EXPECT_TRUE(std::isinf(patrol->GetRemainingPath())) << "not on its path";
    patrol->destination = waypoints[1];
    // From (0, 4) to W2 at (3, 0) is 5, and from there to W3 is 4.
    EXPECT_FLOAT_EQ(patrol->GetRemainingPath(), 5 + 4);
    patrol->UpdateDestination(true);
    EXPECT_EQ(Name(patrol->destination), "W3");
}

class SpriteSortingTest : public CombatTest {};

TEST_F(SpriteSortingTest, OrderDropsByTheTruncatedHeight) {
    GameObject& u = Make("U");
    auto& body = u.AddComponent<SpriteRenderer>();
    body.sortingOrder = 10;
    auto& shadow = Make("Shadow", {}, &u.transform()).AddComponent<SpriteRenderer>();
    shadow.sortingOrder = -5;
    auto& sorting = u.AddComponent<game::SpriteSorting>();
    Finish(u);
    struct Case {
        float y;
        int body;
    };
    // The height times 100 is cut towards zero and taken from the starting order: 0.019 gives 1
    // and so 9, -0.019 gives -1 and so 11. Rounding down would give 12 for the latter. Each result
    // counts from the first order of 10, not from the frame before, so changes do not add up.
    const Case cases[] = {{1.25f, 10 - 125}, {-1.25f, 10 + 125}, {0.019f, 9}, {-0.019f, 11}, {0.004f, 10}};
    for (const auto& c : cases) {
        u.transform().SetPosition({0, c.y, 0});
        Frames(1);
        EXPECT_EQ(body.sortingOrder, c.body) << "y " << c.y;
        // The shadow began 15 below the body, and that gap is kept at each height.
        EXPECT_EQ(shadow.sortingOrder, c.body - 15);
    }
    // Following a height of 3 would give 10 - 300 = -290, so an order of 10 shows that the move is
    // ignored.
    sorting.isStatic = true;
    u.transform().SetPosition({0, 3, 0});
    Frames(1);
    EXPECT_EQ(body.sortingOrder, 10 - 0) << "static sorting happened once, at start";
}

}  // namespace
