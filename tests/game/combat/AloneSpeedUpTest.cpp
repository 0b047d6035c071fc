/*
 * Checks a speed bonus that a monster has only while no hero is near it. The sensor on a child
 * object counts down and sends its messages to the speed-up on the monster, which adds or removes
 * a "Speed" entry in the monster's effects; the tests read the outcome from the agent's speed. The
 * base speed is 2, and an amount of 2 gives 2 x (1 + 2) = 6.
 */
#include <gtest/gtest.h>

#include "EffectFixture.h"
#include "game/combat/AiTriggerAlone.h"
#include "game/combat/AloneSpeedUp.h"

using namespace engine;
using namespace combat_test;

namespace {

class AloneSpeedUpTest : public EffectTest {
   protected:
    // A monster with an alone sensor of radius 2 that counts heroes, and the speed-up on it.
    void Build(float amount = 2) {
        monster = MakeUnit("Monster", {}, "Defender");
        speedUp = &monster.go->AddComponent<game::AloneSpeedUp>();
        speedUp->speedUpAmount = amount;
        GameObject& sensor = Make("Alone", {}, &monster.go->transform());
        sensor.AddComponent<CircleCollider2D>().radius = 2;
        auto& alone = sensor.AddComponent<game::AiTriggerAlone>();
        alone.aloneDuration = 0.25f;  // 8 steps
        alone.tags = {"Enemy"};
        // Sensor and speed-up sit on different objects, so the messages arrive only through this
        // list.
        alone.receivers = {Ref<Component>(speedUp)};
        Finish(*monster.go);
    }
    Unit monster;
    game::AloneSpeedUp* speedUp = nullptr;
};

TEST_F(AloneSpeedUpTest, TriplesTheSpeedWhileAloneAndGivesItBackOneStepAfterSomeoneComes) {
    Build();
    // Eight steps of countdown and one more in which the start is sent.
    StepN(9);
    EXPECT_FLOAT_EQ(monster.agent->speed, 6) << "alone after the countdown";
    EXPECT_TRUE(monster.effects->HasActiveEffect("Speed"));

    GameObject& hero = Make("Hero", {1, 0});
    hero.SetTag("Enemy");
    hero.AddComponent<CircleCollider2D>();
    Finish(hero);
    StepN();
    EXPECT_FLOAT_EQ(monster.agent->speed, 6) << "the constant entry expires in the next step";
    StepN();
    EXPECT_FLOAT_EQ(monster.agent->speed, 2);
    EXPECT_FALSE(monster.effects->HasActiveEffect("Speed"));

    Destroy(hero);
    // One step of last contact, eight of countdown and one to start again.
    StepN(10);
    EXPECT_FLOAT_EQ(monster.agent->speed, 6) << "alone again";
}

// The entry was added with amount 2, but the field says 1 when the hero arrives, and the entry
// stays. With an unchanged amount the speed would be back at 2 after two steps; here it is still 6
// after three.
TEST_F(AloneSpeedUpTest, AnAmountChangedWhileAloneLeavesTheSpeedUpOn) {
    Build();
    StepN(9);
    // Asserted, because without a running speed-up the rest of the test would prove nothing.
    ASSERT_FLOAT_EQ(monster.agent->speed, 6);
    speedUp->speedUpAmount = 1;
    GameObject& hero = Make("Hero", {1, 0});
    hero.SetTag("Enemy");
    hero.AddComponent<CircleCollider2D>();
    Finish(hero);
    StepN(3);
    EXPECT_FLOAT_EQ(monster.agent->speed, 6);
    EXPECT_TRUE(monster.effects->HasActiveEffect("Speed"));
}

}  // namespace
