/*
 * Runs the attack side of combat in a simulated world, one fixed step at a time, and checks in
 * which step a strike starts, lands or is dropped. Knight builds a hero with an idle state, an
 * attack state and up to two sensor children, Goblin builds something to hit, and StepN lets
 * physics contacts drive the state switch, the choice of target and the strikes. The BulletTest
 * cases fire projectiles directly, without an attacker, and follow them to their end. Objects from
 * Make stay dormant until Finish, so fields that matter at creation are set between the two calls.
 */
#include <gtest/gtest.h>

#include "CombatFixture.h"
#include "engine/core/Time.h"
#include "game/combat/AiBehavior.h"
#include "game/combat/AiStateAttack.h"
#include "game/combat/AiStateIdle.h"
#include "game/combat/AiStatePatrol.h"
#include "game/combat/AiTriggerCollider.h"
#include "game/combat/AttackMelee.h"
#include "game/combat/AttackRanged.h"
#include "game/combat/BulletArrow.h"
#include "game/combat/BulletBold.h"
#include "game/combat/DamageTaker.h"
#include "game/combat/NavAgent.h"
#include "game/combat/ProjectileBehavior.h"

using namespace engine;
using namespace combat_test;
using game::DamageTaker;
using Trigger = game::AiState::Trigger;

namespace {

// Counts the copies made of the projectile template it sits on.
class MadeCounter : public Component {
   public:
    // Static because a test has no handle on the copies an attack makes. It is shared by the tests
    // of this file, so the fixture resets it.
    static inline int made = 0;
    void OnCreate() override { ++made; }
};

// Fixture with a step length that binary floats hold exactly, so cooldown sums carry no rounding
// error and a strike can be pinned to one step number.
class AttackTest : public CombatTest {
   protected:
    // The step length is global and outlives the test, hence the destructor that puts 0.02 s back.
    // The counter is cleared before a template exists, and a template in the staged scene does not
    // count itself: one test below expects 0 while an arrow template is present.
    AttackTest() {
        Time::SetFixedDeltaTime(kStep);
        MadeCounter::made = 0;
        templates = world.MakeStagedScene("Templates");
    }
    ~AttackTest() override { Time::SetFixedDeltaTime(0.02f); }
    static constexpr float kStep = 1.0f / 32;  // exact, so cooldowns of 1/8 s are exactly 4 steps

    // The frame is as long as the fixed step, so n frames run n fixed steps.
    void StepN(int n = 1) { Frames(n, kStep); }

    // Plain pointers to objects the scene owns. They dangle once a component is destroyed, so a
    // test that destroys one also clears its pointer. melee and ranged stay null when their radius
    // was 0.
    struct Fighter {
        GameObject* go;
        game::AiBehavior* ai;
        game::AiStateIdle* idle;
        game::AiStateAttack* attack;
        game::AttackMelee* melee = nullptr;
        game::AttackRanged* ranged = nullptr;
        DamageTaker* taker;
    };
    // A hero at `at` that goes from idle to attack on contact. Build, adjust, then Finish(*f.go).
    Fighter Knight(Vec2 at, float meleeRadius, float rangedRadius = 0) {
        Fighter f;
        f.go = &Make("Knight", at);
        // Heroes carry the tag "Enemy" and the monsters they fight "Defender", the reverse of what
        // one would expect.
        f.go->SetTag("Enemy");
        // Speed 0 pins the knight, so contacts change only when a test moves, adds or removes a
        // unit.
        f.go->AddComponent<game::NavAgent>().speed = 0;
        f.idle = &f.go->AddComponent<game::AiStateIdle>();
        f.attack = &f.go->AddComponent<game::AiStateAttack>();
        f.attack->passiveAiState = f.idle;
        // The way into the attack state is a contact; the way back is passiveAiState, set one line
        // above.
        f.idle->specificTransactions.push_back({Trigger::TriggerEnter, f.attack});
        f.ai = &f.go->AddComponent<game::AiBehavior>();
        f.ai->defaultState = f.idle;
        f.taker = &f.go->AddComponent<DamageTaker>();
        f.taker->hitpoints = f.taker->currentHitpoints = 100;
        f.go->AddComponent<CircleCollider2D>().radius = 0.3f;
        // A sensor touches a goblin when their centres are closer than the sensor's radius plus
        // the goblin's 0.3, so a melee radius of 1 reaches 1.3. The sensors are placed at the
        // origin, which is also where the tests put the knight.
        if (meleeRadius > 0) {
            GameObject& s = Make("MeleeAttack", {}, &f.go->transform());
            s.AddComponent<CircleCollider2D>().radius = meleeRadius;
            s.AddComponent<game::AiTriggerCollider>().tags = {"Defender"};
            f.melee = &s.AddComponent<game::AttackMelee>();
            f.melee->cooldown = 0.125f;
        }
        if (rangedRadius > 0) {
            GameObject& s = Make("RangedAttack", {}, &f.go->transform());
            s.AddComponent<CircleCollider2D>().radius = rangedRadius;
            s.AddComponent<game::AiTriggerCollider>().tags = {"Defender"};
            f.ranged = &s.AddComponent<game::AttackRanged>();
            f.ranged->cooldown = 0.125f;
            f.ranged->arrowTemplate = &ArrowTemplate();
        }
        return f;
    }
    // Adds a fast, flat arrow: at speed 50 it covers about 1.56 units in a step of 1/32 s. The
    // counter on it is copied with it, so each shot raises made by one.
    GameObject& ArrowTemplate() {
        GameObject& a = templates->CreateObject("Arrow");
        auto& arrow = a.AddComponent<game::BulletArrow>();
        arrow.speed = 50;
        arrow.ballisticOffset = 0;
        a.AddComponent<MadeCounter>();
        return a;
    }
    // Finishes the unit before returning, so whatever a test sets afterwards is set on a live
    // unit. Both hit point fields get the same value, which makes lost hit points a count of
    // strikes of damage 1.
    DamageTaker& Goblin(const std::string& name, Vec2 at, int hp = 1000, const char* tag = "Defender") {
        GameObject& g = Make(name, at);
        g.SetTag(tag);
        auto& t = g.AddComponent<DamageTaker>();
        t.hitpoints = t.currentHitpoints = hp;
        g.AddComponent<CircleCollider2D>().radius = 0.3f;
        Finish(g);
        return t;
    }
    static void Place(Component& c, Vec2 at) { c.transform().SetPosition({at.x, at.y, 0}); }
    // 1-based number of the fixed step that ran last.
    int LastStep() { return static_cast<int>(world.time().fixedStepCount); }

    std::unique_ptr<Scene> templates;
};

// Contact comes in step 1, the target and first strike in step 2. Strikes then start in steps 2,
// 6, 10 and 14 and land one step later; four hits of 1 leave 996 of 1000.
TEST_F(AttackTest, FirstStrikeComesAtOnceAndTheNextOnesOnCooldown) {
    Fighter k = Knight({0, 0}, 1);
    Finish(*k.go);
    auto& goblin = Goblin("Goblin", {0.5f, 0});
    std::vector<int> hits;
    // Records the step of each hit, so a strike that comes too early or late shows up even if the
    // total is right.
    goblin.OnHit.Connect([&] { hits.push_back(LastStep()); });
    StepN(1);
    EXPECT_TRUE(k.attack->enabled()) << "contact switched the knight to attack";
    EXPECT_FALSE(k.attack->target) << "the first contact only makes a candidate";
    StepN(1);
    EXPECT_EQ(k.attack->target, Ref<GameObject>(&goblin.gameObject()));
    StepN(13);
    // Struck in step 2, then every 4 steps; with no wind-up a hit lands in the next frame.
    EXPECT_EQ(hits, (std::vector<int>{3, 7, 11, 15}));
    EXPECT_EQ(goblin.currentHitpoints, 996);
}

TEST_F(AttackTest, CooldownsRunOutsideTheAttackStateToo) {
    Fighter k = Knight({0, 0}, 1);
    Finish(*k.go);
    StepN(1);
    // Without a goblin there is no contact and the knight stays idle. Calling the attack directly,
    // with the knight as its own target, is enough to set the counter back to 0.
    k.melee->TryAttack(k.go->transform());
    EXPECT_EQ(k.melee->cooldownCounter, 0.0f);
    StepN(2);
    EXPECT_FLOAT_EQ(k.melee->cooldownCounter, 2 * kStep);
    // Seven steps after the strike 0.21875 s have passed, more than the cooldown of 0.125 s, so
    // this reading shows the cap.
    StepN(5);
    EXPECT_FLOAT_EQ(k.melee->cooldownCounter, 0.125f) << "capped at the cooldown";
}

TEST_F(AttackTest, AKilledTargetIsLostAndTheWinnerGoesPassiveAfterOneEmptyStep) {
    Fighter k = Knight({0, 0}, 1);
    Finish(*k.go);
    auto& goblin = Goblin("Goblin", {0.5f, 0}, 2);
    // Taken before the kill: the goblin has no death clip and is gone in the frame it dies, after
    // which the plain reference may not be used.
    Ref<GameObject> g = &goblin.gameObject();
    StepN(7);  // hits land in steps 3 and 7
    EXPECT_EQ(spy->Count("UnitKilled"), 1);
    EXPECT_FALSE(k.attack->target) << "the dying unit's colliders went off: its exit was heard";
    EXPECT_FALSE(g);
    // Step 8 finds no target and marks the state targetless; step 9 sees that it still has none
    // and hands over to idle.
    StepN(1);
    EXPECT_TRUE(k.attack->enabled());
    EXPECT_TRUE(k.attack->targetless);
    StepN(1);
    EXPECT_TRUE(k.idle->enabled());
}

// The goblin has 1 hit point and falls to the first hit in step 3. By step 5 the knight, at 40 of
// 100 hit points, must be in patrol with Home as its destination instead of in idle.
TEST_F(AttackTest, AWoundedHeroWalksHomeInsteadOfGoingPassive) {
    GameObject& nav = Make("Nav");
    auto& provider = nav.AddComponent<game::NavigationProvider>();
    GameObject& home = Make("Home", {-5, 0});
    provider.Home = &home.AddComponent<game::Waypoint>();
    Finish(home);
    Finish(nav);
    Fighter k = Knight({0, 0}, 1);
    // At speed 0 the agent accepts a destination without moving, so the test can read where it was
    // sent.
    k.go->AddComponent<NavMeshAgent>().speed = 0;
    auto& patrol = k.go->AddComponent<game::AiStatePatrol>();
    // Must come after Knight, which fills both hit point fields with 100.
    k.taker->currentHitpoints = 40;
    Finish(*k.go);
    Goblin("Goblin", {0.5f, 0}, 1);
    StepN(5);
    EXPECT_TRUE(patrol.enabled());
    EXPECT_EQ(patrol.destination, provider.Home);
    EXPECT_EQ(k.go->GetComponent<NavMeshAgent>()->destination(), Vec3(-5, 0, 0));
}

// With a body of 0.3 the melee sensor reaches 0.8 and the ranged one 3.3. At distance 2 the goblin
// is in the ranged sensor alone, at 0.6 in both.
TEST_F(AttackTest, BothAttacksRangedUntilMeleeTouchesThenMeleeOnlyWhileTouching) {
    Fighter k = Knight({0, 0}, 0.5f, 3);
    k.melee->damage = 1;
    // The damage differs between the attacks, and 100000 hit points keep the goblin alive through
    // the arrows.
    k.ranged->damage = 100;
    Finish(*k.go);
    auto& goblin = Goblin("Goblin", {2, 0}, 100000);
    StepN(7);
    EXPECT_EQ(MadeCounter::made, 2) << "ranged in steps 2 and 6";
    EXPECT_EQ(k.attack->myLastAttack, Ref<game::Attack>(k.ranged));

    Place(goblin, {0.6f, 0});  // now in both sensors
    // Twelve steps hold three cooldowns, enough for the change of attack to take place before
    // arrows are counted.
    StepN(12);
    EXPECT_EQ(k.attack->myLastAttack, Ref<game::Attack>(k.melee));
    int arrows = MadeCounter::made;
    StepN(12);
    EXPECT_EQ(MadeCounter::made, arrows) << "no switch back to ranged while the target stays";
    EXPECT_EQ(k.attack->target, Ref<GameObject>(&goblin.gameObject()));

    // Leaving the melee sensor loses the target; picked again, it may be shot at once more.
    Place(goblin, {2, 0});
    StepN(12);
    EXPECT_GT(MadeCounter::made, arrows);
    EXPECT_EQ(k.attack->myLastAttack, Ref<game::Attack>(k.ranged));
}

TEST_F(AttackTest, UnitWithoutMeleeIgnoresItsMeleeSensor) {
    Fighter k = Knight({0, 0}, 1);
    // Removed before Finish, so the attack state comes to life without a melee attack, while the
    // child keeps its collider and trigger and goes on reporting contacts.
    Destroy(*k.melee);
    k.melee = nullptr;
    Finish(*k.go);
    auto& goblin = Goblin("Goblin", {0.5f, 0});
    StepN(10);
    ASSERT_FALSE(k.attack->meleeAttack);
    EXPECT_TRUE(k.attack->enabled()) << "the melee sensor's contact switched the knight to attack";
    EXPECT_EQ(k.attack->target, Ref<GameObject>(&goblin.gameObject())) << "and its stays made the goblin the target";
    EXPECT_EQ(k.attack->targetsToAttack.size(), 1u);
    EXPECT_FALSE(k.attack->myLastAttack);
    EXPECT_EQ(goblin.currentHitpoints, 1000);
}

// Strikes land in steps 3, 7, 11 and 15. B takes the first three, two of them from far away, and
// ends at 997. A takes all four and ends at 996, which shows that a removed unit in the list does
// not stop the strike on the others.
TEST_F(AttackTest, AttackAllKeepsHittingAUnitThatLeftTheSensors) {
    Fighter k = Knight({0, 0}, 1);
    k.attack->attackAll = true;
    Finish(*k.go);
    auto& a = Goblin("A", {0.5f, 0});
    auto& b = Goblin("B", {0, 0.6f});
    StepN(3);
    EXPECT_EQ(a.currentHitpoints, 999);
    EXPECT_EQ(b.currentHitpoints, 999);
    Place(b, {20, 20});
    StepN(8);
    EXPECT_EQ(b.currentHitpoints, 997) << "hit by the strikes of steps 6 and 10, far away";
    Destroy(b.gameObject());
    StepN(4);
    EXPECT_EQ(a.currentHitpoints, 996);
    EXPECT_EQ(k.attack->targetsToAttack.size(), 1u) << "the gone unit was dropped before the strike";
}

TEST_F(AttackTest, TargetGoneDuringTheWindUpTakesNoHitAndMakesNoSound) {
    auto& audio = scene.CreateObject("Audio").AddComponent<FakeAudio>();
    game::CombatSeams::audioManager = &audio;
    // A sensor of 0.1 cannot touch a goblin at distance 5, so the strikes here are the ones the
    // test starts by hand.
    Fighter k = Knight({0, 0}, 0.1f);
    // A quarter second is 8 steps, long enough to remove the target halfway through.
    k.melee->fireDelay = 0.25f;
    k.melee->sfx = &ClipNamed("Clang");
    auto& hero = k.go->AddComponent<FakeHero>();
    Finish(*k.go);
    auto& goblin = Goblin("Goblin", {5, 0});
    goblin.expForHit = 7;
    StepN(1);
    k.melee->TryAttack(goblin.transform());
    StepN(4);
    // Four of the eight wind-up steps have run. The ten that follow go well past the moment the
    // hit would have landed.
    Destroy(goblin.gameObject());
    StepN(10);
    EXPECT_TRUE(audio.played.empty());
    EXPECT_EQ(hero.exp, 0);

    auto& second = Goblin("Second", {5, 0});
    second.expForHit = 7;
    k.melee->TryAttack(second.transform());
    // Seven steps are 0.21875 s, short of the 0.25 s wind-up; the two after them go past it.
    StepN(7);
    EXPECT_EQ(second.currentHitpoints, 1000) << "still winding up";
    StepN(2);
    EXPECT_EQ(second.currentHitpoints, 999);
    EXPECT_EQ(hero.exp, 7) << "a hero gains the target's experience for a melee hit";
    EXPECT_EQ(audio.played, (Journal{"attack Clang"}));
}

// Strikes start in step 2 and every 4 steps after it. B is killed after step 6, in the middle of
// the wind-up of a strike aimed at both units, so the test covers a strike already under way as
// well as later ones.
TEST_F(AttackTest, DyingUnitsTakeNoStrikeMakeNoSoundAndGiveNoExperience) {
    auto& audio = scene.CreateObject("Audio").AddComponent<FakeAudio>();
    game::CombatSeams::audioManager = &audio;
    Fighter k = Knight({0, 0}, 1);
    k.attack->attackAll = true;
    k.melee->fireDelay = 2 * kStep;
    k.melee->sfx = &ClipNamed("Clang");
    auto& swings = k.go->AddComponent<Animator>();
    swings.controller = &ControllerWith({{"Attack", 0.1f, false}});
    auto& hero = k.go->AddComponent<FakeHero>();
    Finish(*k.go);
    auto& a = Goblin("A", {0.5f, 0});
    a.expForHit = 1;
    StepN(2);
    ASSERT_EQ(k.attack->target, Ref<GameObject>(&a.gameObject()));
    // B's death clip outlasts the wind-up and every strike below: it stays in the list, dying.
    auto& b = Goblin("B", {0, 0.6f});
    // Far above A's 1, so a single hit credited for B would stand out in the hero's total.
    b.expForHit = 100;
    b.gameObject().AddComponent<Animator>().controller = &ControllerWith({{"Die", 2.0f, false}});
    Ref<GameObject> bRef = &b.gameObject();
    StepN(4);  // a strike on both A and B starts and winds up
    // The trigger is set once per struck unit, not per strike: one for A in step 2, two for A and
    // B in step 6.
    ASSERT_EQ(swings.TriggerCount("attack"), 3) << "A alone, then A and B";
    b.TakeDamage(b.currentHitpoints);
    ASSERT_TRUE(b.die);
    // Runs up to step 32. Strikes on A start in steps 10, 14, 18, 22, 26 and 30, six more, which
    // makes eight with those of steps 2 and 6. One second has then passed in all, so B's death of
    // 2 s is still playing.
    StepN(26);
    ASSERT_TRUE(bRef) << "still playing its death";
    int hitsOnA = 1000 - a.currentHitpoints;
    EXPECT_EQ(hitsOnA, 8);
    EXPECT_EQ(hero.exp, hitsOnA) << "no experience from the dying unit";
    EXPECT_EQ(audio.played.size(), static_cast<std::size_t>(hitsOnA)) << "no sound for the dying unit";
    EXPECT_EQ(swings.TriggerCount("attack"), 3 + 6) << "later strikes skip the dying unit";
    EXPECT_EQ(k.attack->targetsToAttack.size(), 2u) << "skipped, not dropped, until it is gone";
}

TEST_F(AttackTest, RangedStrikeKeepsTheTemplateItStartedWithAndSkipsAMissingOne) {
    Fighter k = Knight({0, 0}, 0, 3);
    k.ranged->fireDelay = 0.25f;
    Finish(*k.go);
    auto& goblin = Goblin("Goblin", {2, 0});
    StepN(1);
    GameObject& bolt = templates->CreateObject("Bolt");
    bolt.AddComponent<game::BulletBold>();
    // The template passed here belongs to this one strike. Clearing arrowTemplate during the
    // wind-up must not affect it, so one bolt still appears after 8 steps.
    k.ranged->Fire(Ref<Transform>(&goblin.transform()), &bolt);
    k.ranged->arrowTemplate = nullptr;  // swapped while the strike winds up
    StepN(10);
    EXPECT_EQ(world.FindObjectsOfType<game::BulletBold>().size(), 1u);
    EXPECT_EQ(MadeCounter::made, 0);
    // Without a template argument the strike depends on arrowTemplate, which is null by now; it
    // must end quietly.
    k.ranged->Fire(Ref<Transform>(&goblin.transform()));
    StepN(10);
    EXPECT_EQ(MadeCounter::made, 0) << "no template, no shot";
}

TEST_F(AttackTest, TargetPriorityPicksTheCandidateNearestTheEndOfItsPath) {
    Fighter k = Knight({0, 0}, 1);
    k.attack->useTargetPriority = true;
    Finish(*k.go);
    GameObject& pathRoot = Make("Path");
    auto& path = pathRoot.AddComponent<game::Pathway>();
    std::vector<game::Waypoint*> points;
    // Waypoints at x = 0, 10 and 20, at a height of 30 that keeps the path far from the knight's
    // sensor.
    for (int i = 0; i < 3; ++i)
        points.push_back(&Make("W" + std::to_string(i), {static_cast<float>(10 * i), 30}, &pathRoot.transform())
                              .AddComponent<game::Waypoint>());
    Finish(pathRoot);
    // Builds a patrolling unit heading for waypoint `next`; a negative value leaves it without a
    // destination. The path must be finished before it is handed out.
    auto walker = [&](const std::string& name, Vec2 at, int next) {
        GameObject& w = Make(name, at);
        auto& p = w.AddComponent<game::AiStatePatrol>();
        p.path = &path;
        p.destination = next >= 0 ? points[static_cast<std::size_t>(next)] : nullptr;
        Finish(w);
        return Ref<GameObject>(&w);
    };
    Ref<GameObject> idle = walker("Idle", {0, 30}, -1);
    Ref<GameObject> early = walker("Early", {0, 30}, 1);
    Ref<GameObject> late = walker("Late", {15, 30}, 2);
    // Late has 5 units to go and Early 20. Late stands neither first nor last, so taking an end of
    // the list would fail, and the second Early checks that a duplicate does no harm. The call
    // also empties the list.
    k.attack->targetsList = {idle, early, late, early};
    EXPECT_EQ(k.attack->GetTopmostTarget(), late);
    EXPECT_TRUE(k.attack->targetsList.empty());
    k.attack->targetsList = {idle};
    EXPECT_EQ(k.attack->GetTopmostTarget(), idle) << "off its path ranks last but still counts";
}

// Adds projectiles that are fired by the test itself, so flight and arrival can be checked apart
// from cooldowns and targets.
class BulletTest : public AttackTest {
   protected:
    // The shot is live but not yet flying on return: set its damage, tags or lifetime first, then
    // call Fire.
    template <class B>
    B& Shot(Vec2 from) {
        GameObject& go = Make("Shot", from);
        auto& b = go.AddComponent<B>();
        go.AddComponent<SpriteRenderer>().sprite = "arrow";
        Finish(go);
        return b;
    }
};

TEST_F(BulletTest, StraightLineProgressGrowsWithTheSpeedUp) {
    auto& target = scene.CreateObject("Target");
    target.transform().SetPosition({3, 0, 0});
    auto& arrow = Shot<game::BulletArrow>({0, 0});
    arrow.ballisticOffset = 0;
    arrow.Fire(&target.transform());
    EXPECT_FALSE(arrow.sprite->enabled()) << "hidden until the first step";
    StepN(16);  // 0.5 s: speed 3 + 0.5 × 0.5
    // Distance is the time flown times the present speed: 0.5 × 3.25 = 1.625. Summing the growing
    // speed step by step would give about 1.56, which is outside the tolerance.
    EXPECT_NEAR(arrow.myVirtualPosition.x / 3, 0.5f * 3.25f / 3, 2e-3);
    EXPECT_TRUE(arrow.sprite->enabled());
    EXPECT_NEAR(arrow.transform().eulerAngles().z, 0, 1e-3);
}

TEST_F(BulletTest, ArrowFliesOnAnArcAndHurtsItsTargetOnArrival) {
    auto& victim = Goblin("Victim", {3, 0}, 100);
    auto& arrow = Shot<game::BulletArrow>({0, 0});
    arrow.damage = 7;
    arrow.Fire(&victim.transform());
    Ref<GameObject> shot = &arrow.gameObject();
    float highest = 0;
    // The limit of 200 steps, 6.25 s, ends the loop if the arrow never arrives. The shot can go
    // during StepN, so it is tested again before its position is read.
    for (int i = 0; i < 200 && shot; ++i) {
        StepN(1);
        if (shot) highest = std::max(highest, shot->transform().position().y);
    }
    EXPECT_FALSE(shot);
    EXPECT_NEAR(highest, 3 * 0.5f, 0.05f) << "the arc rises to half the flight distance";
    EXPECT_EQ(victim.currentHitpoints, 93);
}

// The bystander stands exactly where the victim last stood, so damage dealt by place instead of by
// target would show.
TEST_F(BulletTest, ArrowWhoseTargetDiedFliesOnToTheLastAimPointAndDealsNothing) {
    auto& victim = Goblin("Victim", {3, 0}, 100);
    auto& bystander = Goblin("Bystander", {2, 1}, 100);
    auto& arrow = Shot<game::BulletArrow>({0, 0});
    arrow.Fire(&victim.transform());
    Ref<GameObject> shot = &arrow.gameObject();
    StepN(5);
    Place(victim, {2, 1});
    Place(bystander, {2, 1});
    // This step lets the arrow see the victim's new position; destroyed before it, the victim
    // would leave the old aim point (3, 0) behind.
    StepN(1);
    Destroy(victim.gameObject());
    StepN(1);
    EXPECT_EQ(arrow.aimPoint, Vec2(2, 1));
    Vec2 last;
    for (int i = 0; i < 200 && shot; ++i) {
        // Read before the step, because the arrow may be gone after it. `last` is therefore the
        // position one step before the end.
        last = arrow.myVirtualPosition;
        StepN(1);
    }
    EXPECT_FALSE(shot);
    EXPECT_LE(Vec2::Distance(last, {2, 1}), 0.2f) << "destroyed at the last aim point, within hitDistance";
    EXPECT_EQ(bystander.currentHitpoints, 100);
}

TEST_F(BulletTest, ProjectilesGoAfterTheirLifeTimeInAnyCase) {
    auto& victim = Goblin("Victim", {3, 0}, 100);
    auto& arrow = Shot<game::BulletArrow>({0, 0});
    // With no speed and no gain in speed the arrow cannot arrive, which leaves the lifetime as the
    // one way to go. 0.5 s is 16 steps: it is there after 15 and gone after 17.
    arrow.speed = 0;
    arrow.speedUpOverTime = 0;
    arrow.lifeTime = 0.5f;
    arrow.Fire(&victim.transform());
    Ref<GameObject> shot = &arrow.gameObject();
    StepN(15);
    EXPECT_TRUE(shot);
    StepN(2);
    EXPECT_FALSE(shot);
    EXPECT_EQ(victim.currentHitpoints, 100);
}

TEST_F(BulletTest, BoltAimsThirtyPercentBeyondAndHurtsEveryAllowedUnitItPasses) {
    auto& target = Goblin("Target", {4, 0}, 100, "Enemy");
    auto& near = Goblin("Near", {1, 0}, 100, "Enemy");
    auto& friendly = Goblin("Friend", {0.5f, 0}, 100, "Defender");  // low on the arc: touched, not allowed
    auto& bolt = Shot<game::BulletBold>({0, 0});
    bolt.gameObject().AddComponent<CircleCollider2D>().radius = 0.1f;
    bolt.tags = {"Enemy"};
    bolt.damage = 5;
    bolt.Fire(&target.transform());
    // 4 × 1.3 = 5.2. Flying past the target is what lets the bolt hurt it by contact at x = 4 and
    // still have a separate arrival, which must deal nothing.
    EXPECT_NEAR(bolt.aimPoint.x, 5.2f, 1e-5);
    Ref<GameObject> shot = &bolt.gameObject();
    float last = 0;
    for (int i = 0; i < 200 && shot; ++i) {
        last = shot->transform().position().x;
        StepN(1);
    }
    EXPECT_FALSE(shot);
    EXPECT_GE(last, 5.0f) << "destroyed within 0.2 of the penetration point";
    EXPECT_LE(last, 5.2f);
    EXPECT_EQ(target.currentHitpoints, 95) << "once on passing, nothing on arrival";
    EXPECT_EQ(near.currentHitpoints, 95);
    EXPECT_EQ(friendly.currentHitpoints, 100);
}

// Start and aim point are the same, a flight of length zero. It must end in the first step with
// the usual damage of 1.
TEST_F(BulletTest, ShotAtAPointItStandsOnArrivesAtOnce) {
    auto& victim = Goblin("Victim", {0, 0}, 100);
    auto& arrow = Shot<game::BulletArrow>({0, 0});
    arrow.Fire(&victim.transform());
    Ref<GameObject> shot = &arrow.gameObject();
    StepN(1);
    EXPECT_FALSE(shot);
    EXPECT_EQ(victim.currentHitpoints, 99);
}

// Hears the "AddDamage" messages of its object.
class AddDamageEar : public Component {
   public:
    std::vector<float> heard;
    static void Messages(MessageTable& m) { m.On("AddDamage", &AddDamageEar::AddDamage); }
    void AddDamage(float d) { heard.push_back(d); }
};

// Enemies stand at x = 2, 4 and 6. A peirceCount of 1 allows one hit to be survived: the first
// enemy is hit, the second hit exceeds the count and removes the projectile, and the third hears
// nothing.
TEST_F(BulletTest, PiercingProjectileReportsEnemiesAndGoesAfterItsLastPierce) {
    GameObject& p = Make("Pierce", {0, 0});
    p.AddComponent<CircleCollider2D>().radius = 0.1f;
    auto& pierce = p.AddComponent<game::ProjectileBehavior>();
    pierce.damage = 2.5f;
    pierce.peirceCount = 1;
    Finish(p);
    Ref<GameObject> shot = &p;
    std::vector<AddDamageEar*> ears;
    for (int i = 0; i < 3; ++i) {
        auto& e = Goblin("E" + std::to_string(i), {2.0f * static_cast<float>(i + 1), 0}, 100, "Enemy");
        ears.push_back(&e.gameObject().AddComponent<AddDamageEar>());
    }
    Goblin("D", {1, 0}, 100, "Defender");
    // Puts the projectile onto one enemy per step, which gives physics a single new contact at a
    // time. The loop condition keeps `p` from being used once the object is gone.
    for (int x = 1; x <= 4 && shot; ++x) {
        p.transform().SetPosition({2.0f * static_cast<float>(x), 0, 0});
        StepN(1);
    }
    EXPECT_FALSE(shot);
    EXPECT_EQ(ears[0]->heard, (std::vector<float>{2.5f}));
    EXPECT_EQ(ears[1]->heard, (std::vector<float>{2.5f}));
    EXPECT_TRUE(ears[2]->heard.empty()) << "gone after more hits than peirceCount";
}

}  // namespace
