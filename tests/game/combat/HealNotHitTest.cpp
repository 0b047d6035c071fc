/*
 * Checks how a unit regains hit points once it has gone two seconds without a hit. MakeBoss builds
 * the unit with the regeneration component, a fake mark and a child visual. A test then deals
 * damage and hands the unit to Watch, which steps the game clock and returns the hit point changes
 * with their times. Damage is dealt before Watch starts, because Watch compares against the hit
 * points it finds on entry.
 */
#include <gtest/gtest.h>

#include "EffectFixture.h"
#include "game/combat/HealNotHit.h"
#include "game/combat/IMark.h"

using namespace engine;
using namespace combat_test;
using game::HealNotHit;

namespace {

// The monster view's mark as regeneration sees it: counts the clears.
class FakeMark : public Component, public game::IMark {
   public:
    bool marked = true;
    int cleared = 0;
    bool Mark() const override { return marked; }
    void SetMark(bool m) override {
        marked = m;
        // Counts calls, not changes of state: clearing a mark that is already clear still adds
        // one, so a regeneration that cleared it at each step would fail the once per spell check.
        if (!m) ++cleared;
    }
};

class HealNotHitTest : public EffectTest {
   protected:
    static constexpr double kFrame = 0.05;  // two frames make the 0.1 s of a step exactly in float

    struct Boss {
        Unit u;
        HealNotHit* regen;
        FakeMark* mark;
        GameObject* visual;
    };
    // `deathSeconds` above 0: a death animation of that length keeps the dying unit around.
    Boss MakeBoss(int hp, float deathSeconds = 0) {
        Boss b;
        b.u = MakeUnit("Boss", {}, "Defender", hp);
        if (deathSeconds > 0) {
            auto& arm = b.u.go->AddComponent<ArmatureComponent>();
            arm.armatureName = "A";
            arm.skeletonData = &SkeletonWith("A", {{"death", deathSeconds, 1}});
            b.u.taker->_armature = &arm;
        }
        b.mark = &b.u.go->AddComponent<FakeMark>();
        b.regen = &b.u.go->AddComponent<HealNotHit>();
        b.visual = &Make("Regen", {}, &b.u.go->transform());
        // Set before Finish, since a test expects the visual to be hidden right after MakeBoss,
        // with no frame run.
        b.regen->regenVisual = b.visual;
        Finish(*b.u.go);
        return b;
    }
    // Runs frames for `seconds`, noting the game time and hit points of every change.
    struct Change {
        double at;
        int by;
    };
    std::vector<Change> Watch(game::DamageTaker& t, double seconds) {
        std::vector<Change> out;
        int last = t.currentHitpoints;
        const double end = world.time().time + seconds;
        // The half frame of slack absorbs rounding in the summed time, so 0.15 s gives three
        // frames and not a fourth.
        while (world.time().time + kFrame / 2 < end) {
            Frames(1, kFrame);
            if (t.currentHitpoints != last) out.push_back({world.time().time, t.currentHitpoints - last});
            last = t.currentHitpoints;
        }
        return out;
    }
};

TEST_F(HealNotHitTest, TheStepIsTwoPercentRoundedHalfToEvenInSinglePrecision) {
    struct Case {
        int hitpoints, step;
    };
    // Two percent of 75 is 1.5 and goes up to 2, of 125 is 2.5 and goes down to 2, of 175 is 3.5
    // and goes up to 4. For 25 it is 0.5, which goes down to 0.
    const Case cases[] = {{100, 2}, {75, 2}, {125, 2}, {25, 0}, {26, 1}, {50, 1}, {175, 4}, {1000, 20}, {1, 0}};
    for (const auto& c : cases) EXPECT_EQ(HealNotHit::HealStep(c.hitpoints), c.step) << c.hitpoints;
}

TEST_F(HealNotHitTest, AfterTwoQuietSecondsTheUnitHealsTwoEveryTenthOfASecond) {
    for (int hp : {100, 75, 125}) {
        SCOPED_TRACE("hit points " + std::to_string(hp));
        Boss b = MakeBoss(hp);
        Frames(2, kFrame);
        b.u.taker->TakeDamage(30);
        const double hit = world.time().time;
        // Two quiet seconds leave about one second of healing, some ten steps. They return about
        // 20 of the 30 lost points, so the maximum is not reached and each change stays a full 2.
        auto changes = Watch(*b.u.taker, 3.05);
        ASSERT_GE(changes.size(), 9u);
        EXPECT_GT(changes[0].at, hit + 2.0) << "not before two quiet seconds";
        EXPECT_LT(changes[0].at, hit + 2.0 + 0.1 + 1e-6);
        for (std::size_t i = 0; i < changes.size(); ++i) {
            EXPECT_EQ(changes[i].by, 2) << i;
            if (i > 0) {
                EXPECT_NEAR(changes[i].at - changes[i - 1].at, 0.1, 1e-6) << i;
            }
        }
        EXPECT_EQ(b.u.taker->currentHitpoints, hp - 30 + 2 * static_cast<int>(changes.size()));
        Destroy(*b.u.go);
        Frames(1, kFrame);
    }
}

TEST_F(HealNotHitTest, HealingStopsAtTheMaximumAndASmallUnitDoesNotRegenerate) {
    Boss big = MakeBoss(100);
    big.u.taker->TakeDamage(3);
    // From 97 the steps go to 99 and then to 100, the second cut from 2 to 1.
    auto changes = Watch(*big.u.taker, 3);
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes.back().by, 1) << "capped at the maximum";
    EXPECT_EQ(big.u.taker->currentHitpoints, 100);
    EXPECT_FALSE(big.visual->activeSelf()) << "the regeneration mark goes at full health";

    Boss small = MakeBoss(25);
    small.u.taker->TakeDamage(5);
    Watch(*small.u.taker, 3);
    EXPECT_EQ(small.u.taker->currentHitpoints, 20);
}

TEST_F(HealNotHitTest, TheFirstHealOfEachQuietSpellClearsTheMark) {
    Boss b = MakeBoss(100);
    EXPECT_FALSE(b.visual->activeSelf());
    b.u.taker->TakeDamage(50);
    Watch(*b.u.taker, 2.5);
    EXPECT_EQ(b.mark->cleared, 1);
    EXPECT_FALSE(b.mark->marked);
    EXPECT_TRUE(b.visual->activeSelf());
    Watch(*b.u.taker, 0.5);
    EXPECT_EQ(b.mark->cleared, 1) << "once per quiet spell";

    b.mark->marked = true;
    b.u.taker->TakeDamage(10);
    EXPECT_FALSE(b.visual->activeSelf()) << "a hit stops the regeneration";
    const int afterHit = b.u.taker->currentHitpoints;
    Watch(*b.u.taker, 1.5);
    b.u.taker->TakeDamage(10);  // the wait starts again
    // This ends 3.5 s after the first hit, so healing would show here if the second hit had not
    // restarted the wait.
    EXPECT_TRUE(Watch(*b.u.taker, 2.0).empty());
    EXPECT_EQ(b.u.taker->currentHitpoints, afterHit - 10);
    EXPECT_TRUE(b.mark->marked);
    Watch(*b.u.taker, 0.15);
    EXPECT_EQ(b.mark->cleared, 2);
    EXPECT_FALSE(b.mark->marked);
}

TEST_F(HealNotHitTest, ADeadUnitDoesNotRegenerate) {
    // The death animation of 5 s outlasts the 3 s of watching, so the unit still exists when its
    // hit points are read.
    Boss b = MakeBoss(100, 5);
    Frames(1, kFrame);
    b.u.taker->TakeDamage(100);
    ASSERT_TRUE(b.u.taker->die);
    Watch(*b.u.taker, 3);
    EXPECT_EQ(b.u.taker->currentHitpoints, 0);
    EXPECT_EQ(b.mark->cleared, 0);
}

}  // namespace
