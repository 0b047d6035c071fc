#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/routine/RoutineScheduler.h"

using namespace engine;

namespace {

struct Owner : Object {};

using Journal = std::vector<std::string>;

struct Clock {
    TimeState time;
    RoutineScheduler scheduler{time};
    void NextFrame() {
        ++time.frameCount;
        time.time += 0.02;
        time.realtime += 0.02;
        scheduler.Run(false);
    }
};

Routine Waits(std::function<void()> wait, Journal& journal) {
    struct Guard {
        Journal* j;
        ~Guard() { j->push_back("unwound"); }
    } guard{&journal};
    journal.push_back("started");
    wait();
    co_await NextFrame();
    journal.push_back("resumed");
}

Routine WaitsSeconds(double s, Journal& journal) {
    struct Guard {
        Journal* j;
        ~Guard() { j->push_back("unwound"); }
    } guard{&journal};
    co_await Seconds(s);
    journal.push_back("resumed");
}

Routine WaitsUntil(Journal& journal) {
    struct Guard {
        Journal* j;
        ~Guard() { j->push_back("unwound"); }
    } guard{&journal};
    // Not yet when the wait begins; from then on it would be.
    co_await Until([&journal, begun = false]() mutable {
        if (!begun) return begun = true, false;
        journal.push_back("asked");
        return true;
    });
    journal.push_back("resumed");
}

// An owner that goes without stopping its sequences (nothing in the engine does that, but the
// scheduler must not trust it): the sequence is ended at its next pass, never resumed, and
// an Until predicate is not asked.
TEST(RoutineSchedulerTest, ASequenceWhoseOwnerWentIsEndedNotResumed) {
    struct Case {
        const char* name;
        Routine (*start)(Journal&);
    };
    const Case cases[] = {
        {"next frame", [](Journal& j) { return Waits([] {}, j); }},
        {"game seconds", [](Journal& j) { return WaitsSeconds(0.01, j); }},
        {"until", [](Journal& j) { return WaitsUntil(j); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Clock clock;
        Journal journal;
        auto owner = std::make_unique<Owner>();
        clock.scheduler.Start(*owner, c.start(journal));
        EXPECT_EQ(clock.scheduler.Count(), 1u);
        journal.clear();
        owner.reset();
        clock.NextFrame();
        EXPECT_EQ(journal, (Journal{"unwound"}));
        EXPECT_EQ(clock.scheduler.Count(), 0u);
    }
}

// Owners are told apart by slot and generation: a new owner in the slot of one that went does
// not take over its sequences, and stopping by owner ends only that owner's.
TEST(RoutineSchedulerTest, StoppingByOwnerEndsOnlyThatOwnersSequences) {
    Clock clock;
    Journal gone, kept, reborn;
    auto first = std::make_unique<Owner>();
    Owner other;
    clock.scheduler.Start(*first, Waits([] {}, gone));
    clock.scheduler.Start(other, Waits([] {}, kept));
    const std::uint32_t slot = first->SlotIndex();
    first.reset();
    auto second = std::make_unique<Owner>();
    ASSERT_EQ(second->SlotIndex(), slot);  // freed slots are reused
    clock.scheduler.Start(*second, Waits([] {}, reborn));
    clock.scheduler.StopOwnedBy(*second);
    EXPECT_EQ(reborn, (Journal{"started", "unwound"}));
    EXPECT_EQ(gone, (Journal{"started"}));
    EXPECT_EQ(clock.scheduler.Count(), 2u);
    clock.NextFrame();
    EXPECT_EQ(gone, (Journal{"started", "unwound"}));
    EXPECT_EQ(kept, (Journal{"started", "resumed", "unwound"}));
    EXPECT_EQ(clock.scheduler.Count(), 0u);
}

// A wait's target time is read from the clock of the scheduler that runs the sequence, also
// while two schedulers are about.
TEST(RoutineSchedulerTest, WaitsFollowTheirOwnSchedulersClock) {
    Clock early, late;
    late.time.time = 100;
    Owner a, b;
    Journal ja, jb;
    early.scheduler.Start(a, WaitsSeconds(0.03, ja));
    late.scheduler.Start(b, WaitsSeconds(0.03, jb));
    early.NextFrame();
    late.NextFrame();
    EXPECT_TRUE(ja.empty());
    EXPECT_TRUE(jb.empty());
    early.NextFrame();
    late.NextFrame();
    EXPECT_EQ(ja, (Journal{"resumed", "unwound"}));
    EXPECT_EQ(jb, (Journal{"resumed", "unwound"}));
}

// The scheduler going ends what is left, running destructors.
TEST(RoutineSchedulerTest, SequencesStillThereAreUnwoundWithTheScheduler) {
    Journal journal;
    Owner owner;
    {
        Clock clock;
        clock.scheduler.Start(owner, Waits([] {}, journal));
    }
    EXPECT_EQ(journal, (Journal{"started", "unwound"}));
}

}  // namespace
