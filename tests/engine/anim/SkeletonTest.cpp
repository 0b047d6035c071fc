/*
 * Checks that skeleton data loads into the shared factory, that armatures are built from it by
 * name, and that their animations count plays and time correctly. Data() writes and loads the
 * asset, and loading is what makes its armatures known to the factory, so it has to come before
 * BuildArmature. Play then selects an animation, AdvanceTime moves it on, and the tests read the
 * outcome from the last animation state. Armatures are mostly advanced by hand; one test lets
 * ArmatureComponent do it with the world's frames.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "AnimFixture.h"

using namespace engine;

namespace {

class SkeletonTest : public testing_support::AnimTest {
   protected:
    SkeletonData& Data() {
        // The play counts cover the kinds the tests need: 0 repeats without end, 2 is a finite
        // default, and "death" gives none. The long armature name shows that names are matched as
        // whole strings.
        WriteAsset("skeletons/Units", R"({ "type": "SkeletonData", "fields": { "armatures": [
            { "name": "Goblin", "animations": [
                { "name": "idle", "duration": 1.2, "playTimes": 0 },
                { "name": "attack", "duration": 0.4, "playTimes": 2 },
                { "name": "death", "duration": 0.8 } ] },
            { "name": "Hero_1H_0B_2S", "animations": [ { "name": "run", "duration": 0.6, "playTimes": 0 } ] } ] } })");
        SkeletonData* data = SkeletonFactory::Shared().LoadData("skeletons/Units");
        EXPECT_NE(data, nullptr);
        return *data;
    }
};

TEST_F(SkeletonTest, FactoryBuildsArmaturesByNameFromLoadedData) {
    Data();
    auto goblin = SkeletonFactory::Shared().BuildArmature("Goblin");
    EXPECT_EQ(goblin->name(), "Goblin");
    EXPECT_EQ(goblin->animation().animationNames(), (std::vector<std::string>{"idle", "attack", "death"}));
    EXPECT_TRUE(SkeletonFactory::Shared().HasArmature("Hero_1H_0B_2S"));
    EXPECT_FALSE(SkeletonFactory::Shared().HasArmature("Hero_9H_0B_2S"));
}

TEST_F(SkeletonTest, PlayUsesTheGivenCountOrTheDataDefault) {
    Data();
    auto goblin = SkeletonFactory::Shared().BuildArmature("Goblin");
    struct Case {
        const char* name;
        int playTimes;
        int expectedPlays;
        // The total is the duration times the plays, so "attack" with its default gives 2 * 0.4 =
        // 0.8, and an endless animation has an infinite total.
        float duration, total;
    };
    // A count of -1 asks for the default in the data, while a positive count overrides it:
    // "attack" plays twice with -1 but once with 1.
    const Case cases[] = {
        {"death", 1, 1, 0.8f, 0.8f},
        {"attack", -1, 2, 0.4f, 0.8f},
        {"attack", 1, 1, 0.4f, 0.4f},
        {"idle", -1, 0, 1.2f, std::numeric_limits<float>::infinity()},
    };
    for (const Case& c : cases) {
        const AnimationState& s = goblin->animation().Play(c.name, c.playTimes);
        EXPECT_TRUE(s.found) << c.name;
        EXPECT_EQ(s.playTimes, c.expectedPlays) << c.name;
        EXPECT_FLOAT_EQ(s.duration, c.duration) << c.name;
        EXPECT_EQ(s.totalTime(), c.total) << c.name;
        EXPECT_EQ(goblin->animation().lastAnimationName(), c.name);
        EXPECT_TRUE(goblin->animation().isPlaying());
    }
    EXPECT_FLOAT_EQ(goblin->animation().GetDuration("death"), 0.8f);
}

TEST_F(SkeletonTest, AnimationCompletesAfterItsPlays) {
    Data();
    auto goblin = SkeletonFactory::Shared().BuildArmature("Goblin");
    goblin->animation().Play("attack");  // twice, 0.4 s each
    // The step ends the first play at 0.4 s and goes 0.1 s into the second, so one play is counted
    // and the animation is still running.
    goblin->AdvanceTime(0.5f);
    EXPECT_EQ(goblin->animation().lastAnimationState().currentPlayTimes, 1);
    EXPECT_FALSE(goblin->animation().isCompleted());
    // This brings the sum to 0.81 s, slightly over the 0.8 s needed, so rounding in float cannot
    // leave the second play just short of its end.
    goblin->AdvanceTime(0.31f);
    EXPECT_TRUE(goblin->animation().isCompleted());
    goblin->animation().Play("idle");
    goblin->AdvanceTime(100);
    EXPECT_TRUE(goblin->animation().isPlaying()) << "a loop never completes";
}

TEST_F(SkeletonTest, MissingNamesAreLoggedAndGiveUsableData) {
    Data();
    // An unknown name gives an empty armature and a warning instead of null, so callers can play
    // and query it without a check; its animations last 0 s and are complete at once.
    auto ghost = SkeletonFactory::Shared().BuildArmature("Ghost");
    ASSERT_NE(ghost, nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "No armature named 'Ghost'"));
    EXPECT_TRUE(ghost->empty());
    const AnimationState& s = ghost->animation().Play("death", 1);
    EXPECT_EQ(s.duration, 0) << "a wait for it ends at once";
    EXPECT_TRUE(s.isCompleted());
    EXPECT_EQ(ghost->animation().lastAnimationName(), "death");

    auto goblin = SkeletonFactory::Shared().BuildArmature("Goblin");
    // Cleared so that the warning looked for below can only come from the "dance" call, not from
    // the missing armature above.
    log.Clear();
    EXPECT_EQ(goblin->animation().Play("dance").totalTime(), 0);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Armature 'Goblin' has no animation 'dance'"));
    EXPECT_EQ(goblin->animation().GetDuration("dance"), 0);

    // Unlike BuildArmature, loading data that does not exist does return null, and it logs an
    // error, not a warning.
    EXPECT_EQ(SkeletonFactory::Shared().LoadData("skeletons/Nowhere"), nullptr);
    EXPECT_FALSE(log.Texts(LogLevel::Error).empty());
}

TEST_F(SkeletonTest, ArmatureComponentBuildsItsArmatureAndAdvancesWithGameTime) {
    SkeletonData& data = Data();
    GameObject& go = scene.CreateObject("Hero");
    auto& arm = go.AddComponent<ArmatureComponent>();
    // Configured before it is created, as content does it; here by hand on a fresh object.
    EXPECT_EQ(arm.armature().name(), "");  // nothing configured: an empty armature, logged
    arm.skeletonData = &data;
    // The armature was already built once, empty, by the query above, so setting skeletonData
    // needs this call after it to replace the armature.
    arm.ChangeArmature("Hero_1H_0B_2S");
    EXPECT_TRUE(arm.animation().HasAnimation("run"));
    arm.animation().Play("run");
    // Fifteen frames of 0.02 s make 0.3 s, half of the 0.6 s run, so no loop is involved in the
    // comparison.
    Frames(15);
    EXPECT_NEAR(arm.animation().lastAnimationState().currentTime, 0.3f, 1e-4);
    world.time().timeScale = 0;
    Frames(10);
    EXPECT_NEAR(arm.animation().lastAnimationState().currentTime, 0.3f, 1e-4) << "stands still while paused";

    // Changing again swaps the armature built before and also updates the armatureName field, so
    // the two stay in agreement.
    arm.ChangeArmature("Goblin");
    EXPECT_EQ(arm.armatureName, "Goblin");
    EXPECT_TRUE(arm.animation().HasAnimation("death"));
}

TEST_F(SkeletonTest, TinyDurationsAndHugeStepsTakeOneStep) {
    WriteAsset("skeletons/Tiny", R"({ "type": "SkeletonData", "fields": { "armatures": [
        { "name": "Blur", "animations": [ { "name": "spin", "duration": 1e-10, "playTimes": 0 },
                                          { "name": "flick", "duration": 1e-10, "playTimes": 3 },
                                          { "name": "walk", "duration": 0.5, "playTimes": 0 } ] } ] } })");
    ASSERT_NE(SkeletonFactory::Shared().LoadData("skeletons/Tiny"), nullptr);
    auto blur = SkeletonFactory::Shared().BuildArmature("Blur");
    struct Case {
        const char* name;
        float step;
        int plays;  // finished after the step
        bool completed;
    } cases[] = {
        {"spin", 0.02f, 200000000, false},  // subtracted one by one, and in float never below the step
        {"spin", 1.0f, std::numeric_limits<int>::max(), false},  // more than an int counts: it stops there
        {"flick", 0.02f, 3, true},
        {"walk", 1e30f, std::numeric_limits<int>::max(), false},
        {"walk", 1.2f, 2, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " by " + std::to_string(c.step));
        blur->animation().Play(c.name);
        blur->AdvanceTime(c.step);
        const AnimationState& s = blur->animation().lastAnimationState();
        // The tolerance is an integer division: 200 million plays may be off by 200000, since
        // float cannot hold the quotient exactly, but for 3 or 2 plays it is 0 and the count must
        // match.
        EXPECT_NEAR(s.currentPlayTimes, c.plays, c.plays / 1000);
        EXPECT_EQ(s.isCompleted(), c.completed);
        EXPECT_GE(s.currentTime, 0.0f);
        EXPECT_LE(s.currentTime, s.duration);
    }
    blur->animation().Play("walk");
    // Leaves two plays finished and 0.2 s of the third. The next 0.4 s makes 0.6 s, which finishes
    // the third play with 0.1 s left over; the test fails if the remainder of a step is dropped.
    blur->AdvanceTime(1.2f);
    blur->AdvanceTime(0.4f);
    EXPECT_EQ(blur->animation().lastAnimationState().currentPlayTimes, 3);
    EXPECT_NEAR(blur->animation().lastAnimationState().currentTime, 0.1f, 1e-5);
}

TEST_F(SkeletonTest, ADurationThatIsNotPositiveIsAContentError) {
    for (const char* duration : {"0", "-1", "1e39"}) {
        SCOPED_TRACE(duration);
        // The length of the text names the file, giving Bad1, Bad2 and Bad4, so no case reads the
        // asset of another.
        const std::string path = std::string("skeletons/Bad") + std::to_string(std::string(duration).size());
        WriteAsset(path, std::string(R"({ "type": "SkeletonData", "fields": { "armatures": [
            { "name": "A", "animations": [ { "name": "idle", "duration": 1 } ] },
            { "name": "B", "animations": [ { "name": "idle", "duration": 1 }, { "name": "hit", "duration": )") +
                             duration + " } ] } ] } }");
        try {
            content->LoadAsset(path);
            ADD_FAILURE() << "no error";
        } catch (const ContentError& e) {
            EXPECT_EQ(e.file, content->AssetFile(path));
            // The faulty entry is the second animation of the second armature, with valid ones
            // before it, so both indexes in the error have to be right and neither can be a
            // default 0.
            EXPECT_NE(e.field.find("armatures[1]"), std::string::npos) << e.what();
            EXPECT_NE(e.field.find("animations[1]"), std::string::npos) << e.what();
            EXPECT_NE(e.field.find("duration"), std::string::npos) << e.what();
        }
    }
}

}  // namespace
