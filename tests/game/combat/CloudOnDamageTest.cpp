/*
 * Checks the cloud that a damaged unit spreads over itself and allowed units near it, which
 * switches their colliders off for a time. Cloudy builds the unit that reacts, and tests hit it
 * through `taker` and then step to moments measured from the hit. CloudOnDamage decides when and
 * on whom a cloud appears, moving from WaitForDamage through Clouded and Cooldown and back;
 * Clouded sits on each copy and handles the colliders of the unit it hangs on. The last two tests
 * place clouds by hand, without the unit that spreads them.
 */
#include <gtest/gtest.h>

#include "EffectFixture.h"
#include "engine/content/Content.h"
#include "game/combat/CloudOnDamage.h"
#include "game/combat/Clouded.h"

using namespace engine;
using namespace combat_test;
using game::CloudOnDamage;
using State = game::CloudOnDamage::MyState;

namespace {

// Counts the copies made of the cloud template it sits on.
class MadeCounter : public Component {
   public:
    // Not reset by a fixture here, so a test that reads it sets it to 0 first.
    static inline int made = 0;
    void OnCreate() override { ++made; }
};

// Counts the fixed steps in which its sensor touches something.
class SensorSpy : public Component, public TriggerReceiver {
   public:
    int stays = 0;
    void OnTriggerStay2D(Collider2D&) override { ++stays; }
};

// Keeps the taker of the last Cloudy unit, since the hits go to the taker and not to the cloud
// component.
class CloudOnDamageTest : public EffectTest {
   protected:
    // A monster that clouds monsters within 1 for 1 s when hit, then waits 2 s.
    CloudOnDamage& Cloudy(Vec2 at = {}) {
        Unit u = MakeUnit("Cloudy", at, "Defender", 1000);
        // Needed for the reaction: a taker passes a surviving hit on to its object only with
        // isTrigger set. The 1000 hit points above keep the unit alive through the hits.
        u.taker->isTrigger = true;
        taker = u.taker;
        auto& cloud = u.go->AddComponent<CloudOnDamage>();
        cloud.duration = 1;
        cloud.cooldown = 2;
        cloud.radius = 1;
        cloud.tags = {"Defender"};
        GameObject& c = Visual("Cloud");
        c.AddComponent<game::Clouded>();
        c.AddComponent<MadeCounter>();
        cloud.cloudTemplate = &c;
        cloud.exhaustFX = &Visual("Exhaust");
        Finish(*u.go);
        return cloud;
    }
    static CircleCollider2D& Body(const Unit& u) { return *u.go->GetComponent<CircleCollider2D>(); }
    game::DamageTaker* taker = nullptr;
};

// Four units cover the choice: the hit unit itself, a mate at 0.7 inside the radius of 1, one at 3
// outside it, and a hero at 0.7 whose tag is not allowed.
TEST_F(CloudOnDamageTest, AHitCloudsAllowedUnitsAroundAndTheirCollidersAreOffForTheDuration) {
    Unit mate = PlaceUnit("Mate", {0.7f, 0}, "Defender");
    Unit far = PlaceUnit("Far", {3, 0}, "Defender");
    Unit hero = PlaceUnit("Hero", {-0.7f, 0}, "Enemy");
    auto& cloudy = Cloudy();
    // Fills in the object alone, which is what Body and ChildrenNamed need.
    Unit self{&cloudy.gameObject()};
    StepN();
    const float t0 = Now();
    taker->TakeDamage(1);
    EXPECT_EQ(cloudy.myState, State::Clouded);
    EXPECT_EQ(ChildrenNamed(*self.go, "Exhaust"), 1);
    StepN();
    for (const Unit* u : {&self, &mate}) {
        EXPECT_EQ(ChildrenNamed(*u->go, "Cloud"), 1) << u->go->name();
        EXPECT_FALSE(Body(*u).enabled()) << u->go->name();
    }
    for (const Unit* u : {&far, &hero}) {
        EXPECT_EQ(ChildrenNamed(*u->go, "Cloud"), 0) << u->go->name();
        EXPECT_TRUE(Body(*u).enabled()) << u->go->name();
    }
    StepTo(t0 + 1 - kStep);
    EXPECT_EQ(ChildrenNamed(*self.go, "Exhaust"), 1);
    StepTo(t0 + 1);
    EXPECT_FALSE(Body(mate).enabled()) << "off for the whole duration";
    // A few steps of slack, because the clouds are removed and the colliders restored shortly
    // after the full second and not in the very step it ends.
    StepTo(t0 + 1 + 3 * kStep);
    for (const Unit* u : {&self, &mate}) {
        EXPECT_TRUE(Body(*u).enabled()) << u->go->name();
        EXPECT_EQ(ChildrenNamed(*u->go, "Cloud"), 0) << u->go->name();
    }
    EXPECT_EQ(ChildrenNamed(*self.go, "Exhaust"), 0);
    EXPECT_EQ(cloudy.myState, State::Cooldown);
}

TEST_F(CloudOnDamageTest, NoSecondCloudBeforeDurationAndCooldownHavePassed) {
    auto& cloudy = Cloudy();
    MadeCounter::made = 0;
    StepN();
    const float t0 = Now();
    taker->TakeDamage(1);
    ASSERT_EQ(MadeCounter::made, 1);
    struct Case {
        double at;
        State state;  // when the hit comes
        int clouds;   // made so far, after it
    };
    // With the first hit at 0, the cloud lasts until 1 and the cooldown until 3. The hit at 3.2
    // finds the unit waiting and makes the second cloud, which still covers it at 3.5. Hits go
    // straight to the taker, so disabled colliders do not hold them back.
    const Case hits[] = {
        {0.5, State::Clouded, 1},  {1.5, State::Cooldown, 1},
        {2.9, State::Cooldown, 1}, {3.2, State::WaitForDamage, 2},  // 1 s of cloud and 2 s of cooldown are over
        {3.5, State::Clouded, 2},
    };
    for (const auto& c : hits) {
        SCOPED_TRACE("hit at " + std::to_string(c.at));
        StepTo(t0 + c.at);
        EXPECT_EQ(cloudy.myState, c.state);
        taker->TakeDamage(1);
        EXPECT_EQ(MadeCounter::made, c.clouds);
    }
}

TEST_F(CloudOnDamageTest, SensorsStopSeeingACloudedUnit) {
    PlaceUnit("Mate", {0.7f, 0}, "Defender");
    // The mate is 1 away from the sensor, inside its radius of 1.2, and 0.7 away from the clouded
    // unit, inside the cloud's radius.
    GameObject& sensor = Make("Sensor", {0.7f, 1});
    sensor.AddComponent<CircleCollider2D>().radius = 1.2f;
    auto& spy = sensor.AddComponent<SensorSpy>();
    Finish(sensor);
    Cloudy();
    StepN(2);
    ASSERT_GT(spy.stays, 0);
    taker->TakeDamage(1);
    StepN(2);
    // Read two steps after the hit, so contacts from before the colliders went off are not held
    // against the cloud.
    const int before = spy.stays;
    StepN(20);
    EXPECT_EQ(spy.stays, before) << "the mate is under its cloud";
    StepTo(Now() + 1);
    EXPECT_GT(spy.stays, before);
}

TEST_F(CloudOnDamageTest, TheFirstOfTwoCloudsToEndSwitchesTheColliderOn) {
    Unit u = PlaceUnit("U", {}, "Defender");
    GameObject& cloud = Visual("Cloud");
    cloud.AddComponent<game::Clouded>();
    StepN();
    // Two clouds on one unit. Each copy gets its duration while construction is held back, so it
    // starts with its own value. There is no count of clouds: the short one switches the collider
    // on although the long one still hangs there.
    for (float seconds : {0.25f, 1.0f}) {
        GameObject& c = InstantiateDeferred(cloud, scene, &u.go->transform());
        c.GetComponent<game::Clouded>()->duration = seconds;
        scene.FinishConstruction(c);
    }
    StepN();
    EXPECT_FALSE(Body(u).enabled());
    StepTo(Now() + 0.25 + 2 * kStep);
    EXPECT_TRUE(Body(u).enabled());
    EXPECT_EQ(ChildrenNamed(*u.go, "Cloud"), 1);
}

TEST_F(CloudOnDamageTest, AUnitThatDiedUnderItsCloudKeepsItsCollidersOff) {
    Unit u = MakeUnit("U", {}, "Defender");
    auto& arm = u.go->AddComponent<ArmatureComponent>();
    arm.armatureName = "A";
    // The death lasts 3 s and the cloud 0.5 s, so the cloud ends while the dead unit is still
    // there. Its end must not bring back the colliders that dying switched off.
    arm.skeletonData = &SkeletonWith("A", {{"death", 3.0f, 1}});
    u.taker->_armature = &arm;
    Finish(*u.go);
    GameObject& cloud = Visual("Cloud");
    cloud.AddComponent<game::Clouded>().duration = 0.5f;
    StepN();
    Instantiate(cloud, &u.go->transform());
    StepN();
    u.taker->TakeDamage(1000);
    StepTo(Now() + 1);
    EXPECT_EQ(ChildrenNamed(*u.go, "Cloud"), 0);
    EXPECT_FALSE(Body(u).enabled());
}

}  // namespace
