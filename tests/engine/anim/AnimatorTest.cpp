/*
 * Checks how an Animator finds clips, records triggers, advances clip time and calls animation
 * events. The fixtures write a controller as JSON, load it through Content and attach it to a new
 * object in the test scene; Frames() then steps the world, by 0.02 s a frame unless a length is
 * given. Setting a trigger records its name and also starts the clip of that name, whatever the
 * letter case, while a direct clip lookup is exact. The event tests put a listener on the animated
 * object and compare the frame numbers it noted.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "AnimFixture.h"
#include "engine/content/ContentJson.h"

using namespace engine;

namespace {

class AnimatorTest : public testing_support::AnimTest {
   protected:
    AnimatorController& Controller() {
        // "Die" appears twice with different lengths so that a lookup shows which one it took:
        // 0.75 is the first, 9 the second. "Attack" and "Die" leave out "loop" and rely on it
        // being off by default.
        WriteAsset("anim/Goblin", R"({ "type": "AnimatorController", "fields": { "animationClips": [
            { "name": "Idle", "length": 1.0, "loop": true },
            { "name": "Attack", "length": 0.5 },
            { "name": "Die", "length": 0.75 },
            { "name": "Die", "length": 9 } ] } })");
        return content->LoadAsset<AnimatorController>("anim/Goblin");
    }
    Animator& Make(AnimatorController* controller) {
        auto& a = scene.CreateObject("Goblin").AddComponent<Animator>();
        a.controller = controller;
        return a;
    }
};

TEST_F(AnimatorTest, ClipLookupByExactNameTakesTheFirst) {
    Animator& animator = Make(&Controller());
    struct Case {
        const char* name;
        bool found;
        float length;
    };
    const Case cases[] = {
        {"Attack", true, 0.5f}, {"Die", true, 0.75f}, {"die", false, 0}, {"Move", false, 0}, {"", false, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(animator.HasClip(c.name), c.found) << c.name;
        // A missing clip gives null, so the length is compared only for names that were found; the
        // check above already fails if found and expected disagree.
        if (const AnimationClip* clip = animator.GetClip(c.name)) {
            EXPECT_EQ(clip->length, c.length) << c.name;
        }
    }
    // The second "Die" is hidden from lookup by name but stays in the list, hence four clips and
    // not three.
    ASSERT_EQ(animator.clips().size(), 4u);
    EXPECT_EQ(animator.clips()[1].name, "Attack");
}

TEST_F(AnimatorTest, WithoutControllerThereAreNoClips) {
    Animator& animator = Make(nullptr);
    EXPECT_FALSE(animator.hasController());
    EXPECT_TRUE(animator.clips().empty());
    EXPECT_EQ(animator.GetClip("Die"), nullptr);
    animator.SetTrigger("die");  // harmless
    // The record is kept by the animator itself, so a trigger is noted even when there is no
    // controller and no clip to start.
    EXPECT_EQ(animator.triggerRecord(), (std::vector<std::string>{"die"}));
}

TEST_F(AnimatorTest, TriggersAreRecordedInOrderAndStartTheirClip) {
    Animator& animator = Make(&Controller());
    Frames(1);
    animator.SetTrigger("attack");
    EXPECT_EQ(animator.currentClip()->name, "Attack");
    Frames(10);
    // Ten frames of 0.02 s at the default speed give 0.2 s, counted from the trigger and not from
    // the frame that ran before it.
    EXPECT_NEAR(animator.clipTime(), 0.2f, 1e-5);
    // Thirty more frames would bring the time to 0.8 s, past the 0.5 s length, so this is where
    // the clamp at the end shows.
    Frames(30);
    EXPECT_FLOAT_EQ(animator.clipTime(), 0.5f) << "a clip that does not loop holds at its end";
    animator.SetTrigger("special");  // no such clip: kept, the clip plays on
    EXPECT_TRUE(animator.IsTriggerSet("special"));
    EXPECT_EQ(animator.currentClip()->name, "Attack");
    // Resetting clears only the set state. The record checked below still lists "special", because
    // it is a history and not the set of pending triggers.
    animator.ResetTrigger("special");
    EXPECT_FALSE(animator.IsTriggerSet("special"));
    animator.SetTrigger("die");
    EXPECT_EQ(animator.currentClip()->length, 0.75f);
    EXPECT_EQ(animator.triggerRecord(), (std::vector<std::string>{"attack", "special", "die"}));
    EXPECT_EQ(animator.lastTrigger(), "die");
}

TEST_F(AnimatorTest, RecordKeepsTheLatestTriggersOfALongFight) {
    Animator& animator = Make(&Controller());
    // Every third trigger is "idle", starting at 0. The record holds 64 names, so triggers 86 to
    // 149 remain; 149 % 3 is 2, which makes the last one "attack", and 147 % 3 is 0, which makes
    // the third from the end "idle".
    for (int i = 0; i < 150; ++i) animator.SetTrigger(i % 3 == 0 ? "idle" : "attack");
    auto record = animator.triggerRecord();
    ASSERT_EQ(record.size(), Animator::kMaxRecord);
    EXPECT_EQ(animator.triggerCount(), 150);
    EXPECT_EQ(record.back(), "attack");            // 149
    EXPECT_EQ(record[record.size() - 3], "idle");  // 147
    // TriggerCount(name) looks only at the names still in the record, so the two counts add up to
    // its capacity of 64, whereas triggerCount() above counts all 150.
    EXPECT_EQ(animator.TriggerCount("idle") + animator.TriggerCount("attack"), 64);
    animator.ClearTriggerRecord();
    EXPECT_TRUE(animator.triggerRecord().empty());
    EXPECT_EQ(animator.lastTrigger(), "");
}

// The record fills, wraps and restarts after a clear; each stage must give exactly the latest
// triggers in the order they were set.
TEST_F(AnimatorTest, RecordIsTheLatestTriggersInOrderThroughFillWrapAndClear) {
    // Builds the expected record for triggers from (included) to to (excluded): names(1, 3) gives
    // "t1", "t2". As the names are unique, a lost, repeated or misplaced entry shows up in the
    // comparison.
    auto names = [](int from, int to) {
        std::vector<std::string> out;
        for (int i = from; i < to; ++i) out.push_back("t" + std::to_string(i));
        return out;
    };
    const int kMax = static_cast<int>(Animator::kMaxRecord);
    struct Case {
        const char* what;
        int clearAfter;  // triggers set before the clear (-1: no clear)
        int total;       // triggers set in all
        int keptFrom;    // first trigger still in the record
    };
    // Without a clear, keptFrom is the total less the capacity, and at least 0: with 64 places, 2
    // * 64 + 7 = 135 triggers leave those from 71 on. A clear moves it up to clearAfter, unless
    // enough triggers follow to wrap again: cleared at 3 with 84 set, the record starts at 84 - 64
    // = 20 and not at 3.
    const Case cases[] = {
        {"part filled", -1, 10, 0},
        {"exactly full", -1, kMax, 0},
        {"wrapped once", -1, kMax + 1, 1},
        {"wrapped more than once", -1, 2 * kMax + 7, kMax + 7},
        {"cleared while filling", 10, 15, 10},
        {"cleared after a wrap", kMax + 5, kMax + 9, kMax + 5},
        {"cleared then wrapped", 3, kMax + 20, 20},
    };
    AnimatorController& controller = Controller();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Animator& animator = Make(&controller);
        for (int i = 0; i < c.total; ++i) {
            // The clear comes before trigger i is set, so trigger number clearAfter is the first
            // one in the new record.
            if (i == c.clearAfter) animator.ClearTriggerRecord();
            animator.SetTrigger("t" + std::to_string(i));
        }
        EXPECT_EQ(animator.triggerRecord(), names(c.keptFrom, c.total));
        EXPECT_EQ(animator.lastTrigger(), "t" + std::to_string(c.total - 1));
        // The oldest kept name must be there exactly once, and the name after the last one set
        // must not be there; this catches an index that is off by one at either end.
        EXPECT_EQ(animator.TriggerCount("t" + std::to_string(c.keptFrom)), 1);
        EXPECT_EQ(animator.TriggerCount("t" + std::to_string(c.total)), 0);
        // The running total is not touched by ClearTriggerRecord, so it equals the number set even
        // in the cleared cases.
        EXPECT_EQ(animator.triggerCount(), c.total);
    }
}

TEST_F(AnimatorTest, AnimatorLoadsFromAnObjectDescription) {
    // Called for its side effect: it writes the asset that the "asset:anim/Goblin" reference below
    // resolves to through ctx.content.
    Controller();
    Json desc = Json::parse(R"({ "type": "Animator", "fields": { "controller": "asset:anim/Goblin", "speed": 2 } })");
    ReadContext ctx;
    ctx.content = content.get();
    GameObject& go = scene.CreateObject("FromContent");
    auto& animator = go.AddComponent<Animator>();
    ReadComponentFields(animator, desc["fields"], ctx);
    EXPECT_TRUE(animator.HasClip("Attack"));
    EXPECT_EQ(animator.speed, 2);
}

TEST_F(AnimatorTest, ExtremeSpeedsAndTinyLengthsTakeOneStepPerFrame) {
    WriteAsset("anim/Tiny", R"({ "type": "AnimatorController", "fields": { "animationClips": [
        { "name": "Spin", "length": 1e-10, "loop": true }, { "name": "Idle", "length": 1.0, "loop": true },
        { "name": "Once", "length": 0.5 } ] } })");
    AnimatorController& controller = content->LoadAsset<AnimatorController>("anim/Tiny");
    struct Case {
        const char* clip;
        float speed;
        float within;  // clip time stays in [0, within]
    } cases[] = {
        {"Idle", 1e30f, 1.0f},  // looped by subtraction, ten to the 28 times a frame
        {"Idle", std::numeric_limits<float>::max(), 1.0f},
        {"Spin", 1.0f, 1e-10f},
        {"Once", 1e30f, 0.5f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.clip) + " at " + std::to_string(c.speed));
        Animator& animator = Make(&controller);
        animator.speed = c.speed;
        animator.SetTrigger(c.clip);
        Frames(3);
        EXPECT_GE(animator.clipTime(), 0.0f);
        EXPECT_LE(animator.clipTime(), c.within);
    }
}

TEST_F(AnimatorTest, AClipLengthThatIsNotPositiveIsAContentError) {
    // Zero and a negative length are refused directly; 1e39 is above the largest float, about
    // 3.4e38, and so has no finite float value.
    for (const char* length : {"0", "-0.5", "1e39"}) {
        SCOPED_TRACE(length);
        const std::string path = std::string("anim/Bad") + std::to_string(std::string(length).size());
        WriteAsset(path, std::string(R"({ "type": "AnimatorController", "fields": { "animationClips": [
            { "name": "Idle", "length": 1.0 }, { "name": "Hit", "length": )") +
                             length + " } ] } }");
        try {
            content->LoadAsset(path);
            ADD_FAILURE() << "no error";
        } catch (const ContentError& e) {
            EXPECT_EQ(e.file, content->AssetFile(path));
            // The first clip is valid and the second is not, so the error has to name index 1,
            // counted from 0, as well as the field.
            EXPECT_NE(e.field.find("animationClips[1]"), std::string::npos) << e.what();
            EXPECT_NE(e.field.find("length"), std::string::npos) << e.what();
        }
    }
}

// Answers the animation events by name and notes when each came.
class EventListener final : public Component {
   public:
    std::vector<std::string> calls;
    // The names given here are what the "functionName" entries in the JSON are matched against; an
    // event reaches a method only through this table.
    static void Messages(MessageTable& m) {
        m.On("Ping", &EventListener::Ping);
        m.On("Pong", &EventListener::Pong);
        m.On("Gone", &EventListener::Gone);
    }
    void Ping() { Note("Ping"); }
    void Pong() { Note("Pong"); }
    void Gone() {
        Note("Gone");
        // The object is destroyed from inside its own event call, while its animator is still at
        // work on the frame.
        engine::Destroy(gameObject());
    }

   private:
    // The frame number is part of the text, as in "Ping@12", so one comparison of the list checks
    // names, order and timing together.
    void Note(const char* what) { calls.push_back(std::string(what) + "@" + std::to_string(Time::frameCount())); }
};

class AnimationEventTest : public testing_support::AnimTest {
   protected:
    AnimatorController& Controller() {
        // The event times cover the edges: 0 is the very start, 0.5 in "Float" and 1.0 in "Once"
        // fall exactly on the end, and 3 lies beyond the end of its clip.
        WriteAsset("anim/Text",
                   R"({ "type": "AnimatorController", "fields": { "defaultClip": "Float", "animationClips": [
            { "name": "Float", "length": 0.5, "events": [ { "time": 0.5, "functionName": "Gone" } ] },
            { "name": "Once", "length": 1.0, "events": [
                { "time": 0, "functionName": "Ping" }, { "time": 0.5, "functionName": "Pong" },
                { "time": 1.0, "functionName": "Ping" }, { "time": 3, "functionName": "Pong" } ] },
            { "name": "Loop", "length": 0.5, "loop": true, "events": [
                { "time": 0, "functionName": "Ping" }, { "time": 0.25, "functionName": "Pong" } ] } ] } })");
        return content->LoadAsset<AnimatorController>("anim/Text");
    }
    // The default clip starts when it is enabled; a trigger then picks another.
    std::pair<Animator*, EventListener*> Make(const char* clip) {
        GameObject& go = scene.CreateObject("Text");
        go.SetActive(false);  // configured before it is enabled, as content does
        auto& listener = go.AddComponent<EventListener>();
        auto& animator = go.AddComponent<Animator>();
        animator.controller = &Controller();
        go.SetActive(true);
        // No frame runs between enabling and this trigger, so the default clip has not advanced
        // and its "Gone" event cannot interfere.
        if (clip) animator.SetTrigger(clip);
        return {&animator, &listener};
    }
};

TEST_F(AnimationEventTest, EachEventOfAPlayIsCalledOnceWhenThePlayReachesIt) {
    auto [animator, listener] = Make("once");
    const auto start = Time::frameCount();
    Frames(20, 0.125);  // 2.5 s: the clip ends after 1 s and holds its last pose
    auto at = [start](const char* what, int frame) { return std::string(what) + "@" + std::to_string(start + frame); };
    // Frame 1 reaches 0.125 (the event at 0), frame 4 reaches 0.5, frame 8 the end; one at 3 s is never reached.
    EXPECT_EQ(listener->calls, (std::vector<std::string>{at("Ping", 1), at("Pong", 4), at("Ping", 8)}));
    animator->SetTrigger("once");  // a new play calls them again
    // The new play starts from 0, and its first step passes the event at 0, which adds one "Ping"
    // to the three earlier calls.
    Frames(1, 0.125);
    EXPECT_EQ(listener->calls.size(), 4u);
}

TEST_F(AnimationEventTest, ALoopingClipCallsItsEventsOnEveryLoop) {
    auto [animator, listener] = Make("loop");
    // "Ping" falls at 0, 0.5, 1.0 and 1.5 s, "Pong" at 0.25, 0.75 and 1.25 s, hence four and
    // three. Steps of 0.125 s are exact in binary, so the last "Ping" is reached without rounding.
    Frames(12, 0.125);  // 1.5 s: three loops of 0.5 s, the fourth just begun
    int pings = 0, pongs = 0;
    for (const auto& c : listener->calls) (c.rfind("Ping", 0) == 0 ? pings : pongs)++;
    EXPECT_EQ(pings, 4);
    EXPECT_EQ(pongs, 3);
}

TEST_F(AnimationEventTest, TheDefaultClipPlaysWhenEnabledAndItsLastEventCanRemoveTheObject) {
    auto [animator, listener] = Make(nullptr);
    // A Ref is used because the object goes away during the test; it then tests as false, where a
    // plain pointer would dangle.
    Ref<GameObject> text = &animator->gameObject();
    ASSERT_NE(animator->currentClip(), nullptr);
    EXPECT_EQ(animator->currentClip()->name, "Float");
    // Three frames reach 0.375 s, short of the event at 0.5 s; the fourth lands on it exactly.
    Frames(3, 0.125);
    EXPECT_TRUE(text);
    Frames(1, 0.125);
    EXPECT_FALSE(text);  // called once, at the end of the float, and gone with the frame
}

}  // namespace
