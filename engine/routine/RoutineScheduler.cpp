/*
 * Keeps started sequences in a list and resumes them when their waits are over. Start runs a
 * sequence up to its first wait; BeginWait writes what it waits for into the promise, and Run
 * tests that against the clock in frame or fixed passes. Sequences may start or stop others while
 * running, so ended entries stay listed with a null handle until the outermost pass finishes, then
 * go to a free list for reuse.
 */
#include "engine/routine/RoutineScheduler.h"

#include <algorithm>

namespace engine {

namespace {
// The clock of the scheduler whose sequence runs now: a wait begins only inside a sequence,
// and a sequence runs only inside its scheduler's Resume.
const TimeState* runningClock = nullptr;
}  // namespace

RoutineScheduler::RoutineScheduler(const TimeState& time) : time_(time) {}

RoutineScheduler::~RoutineScheduler() { StopAll(); }

RoutineHandle RoutineScheduler::Start(const Object& owner, Routine routine) {
    if (!routine.handle) return {};
    std::unique_ptr<Entry> entry;
    if (!freeEntries_.empty()) {
        entry = std::move(freeEntries_.back());
        freeEntries_.pop_back();
        *entry = Entry{};
    } else {
        entry = std::make_unique<Entry>();
    }
    entry->handle = routine.Release();
    entry->ownerSlot = owner.SlotIndex();
    entry->ownerGeneration = owner.Generation();
    entry->id = nextId_++;
    if (entry->ownerSlot >= countBySlot_.size()) countBySlot_.resize(entry->ownerSlot + 1, 0);
    ++countBySlot_[entry->ownerSlot];
    Entry& e = *entry;
    // Listed before its first run, so a stop by owner from inside the sequence finds it. The entry
    // is a heap object of its own, so `e` stays valid when nested starts grow the list.
    entries_.push_back(std::move(entry));
    RoutineHandle handle(e.id);
    Resume(e);
    return handle;
}

void RoutineScheduler::Resume(Entry& e) {
    // Put back after the call, as a sequence may start another inside its own run and then begin a
    // wait itself.
    const TimeState* outer = runningClock;
    runningClock = &time_;
    e.running = true;
    e.handle.resume();
    e.running = false;
    runningClock = outer;
    if (e.handle.done() || e.cancelled) End(e);
}

void RoutineScheduler::End(Entry& e) {
    e.handle.destroy();
    e.handle = {};
    --countBySlot_[e.ownerSlot];
}

// A coroutine must not be destroyed while it runs; it is only marked, and Resume ends it once it
// suspends.
void RoutineScheduler::Cancel(Entry& e) {
    if (e.running)
        e.cancelled = true;
    else
        End(e);
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    for (auto& e : entries_) {
        if (e->id != handle.id() || !e->handle) continue;
        Cancel(*e);
        return;
    }
}

void RoutineScheduler::StopOwnedBy(const Object& owner) {
    const std::uint32_t slot = owner.SlotIndex();
    // The count is per slot and spares the walk when it is zero; the generation test below passes
    // over sequences of an earlier object in the slot.
    if (slot >= countBySlot_.size() || countBySlot_[slot] == 0) return;
    for (auto& e : entries_)
        if (e->ownerSlot == slot && e->ownerGeneration == owner.Generation() && e->handle && !e->cancelled) Cancel(*e);
}

void RoutineScheduler::StopAll() {
    for (auto& e : entries_)
        if (e->handle && !e->cancelled) Cancel(*e);
}

std::size_t RoutineScheduler::Count() const {
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](auto& e) { return e->handle && !e->cancelled; }));
}

void RoutineScheduler::Run(bool fixedPass) {
    ++passDepth_;
    // The length is taken up front: sequences started during the pass have already run to their
    // first wait and are left for a later pass.
    for (std::size_t i = 0, n = entries_.size(); i < n; ++i) {
        Entry& e = *entries_[i];
        if (!e.handle || e.cancelled) continue;
        auto& p = e.handle.promise();
        bool ready = false;
        if (fixedPass) {
            ready = p.wait == WaitKind::NextFixedStep && p.afterCount < time_.fixedStepCount;
        } else {
            switch (p.wait) {
                case WaitKind::NextFrame:
                    ready = p.afterCount < time_.frameCount;
                    break;
                case WaitKind::GameSeconds:
                    // The frame test makes even a wait of zero seconds last until a later frame.
                    ready = p.afterCount < time_.frameCount && time_.time >= p.until;
                    break;
                case WaitKind::RealSeconds:
                    ready = p.afterCount < time_.frameCount && time_.realtime >= p.until;
                    break;
                case WaitKind::Until:
                    // The predicate may read its owner: asked only while the owner is there.
                    ready = !e.OwnerLive() || (p.predicate && p.predicate());
                    break;
                default:
                    break;
            }
        }
        if (!ready) continue;
        // Owners stop their sequences as they go; one that somehow did not is never resumed.
        if (!e.OwnerLive()) {
            End(e);
            continue;
        }
        p.wait = WaitKind::None;
        Resume(e);
    }
    // Nested passes index the same list, so only the outermost one may compact it.
    if (--passDepth_ == 0) {
        for (auto& e : entries_)
            if (!e->handle) freeEntries_.push_back(std::move(e));
        std::erase_if(entries_, [](auto& e) { return !e; });
    }
}

namespace detail {
void BeginWait(Routine::promise_type& p, WaitKind kind, double seconds) {
    const TimeState& t = *runningClock;
    p.wait = kind;
    switch (kind) {
        case WaitKind::GameSeconds:
            // Inside a fixed step the wait counts from that step's time: 0.5 seconds begun at
            // fixed time 1.98 end at 2.48, even if the frame's time is already 2.0.
            p.until = (t.inFixedStep ? t.fixedTime : t.time) + seconds;
            p.afterCount = t.frameCount;
            break;
        case WaitKind::RealSeconds:
            p.until = t.realtime + seconds;
            p.afterCount = t.frameCount;
            break;
        case WaitKind::NextFrame:
            p.afterCount = t.frameCount;
            break;
        case WaitKind::NextFixedStep:
            p.afterCount = t.fixedStepCount;
            break;
        default:
            break;
    }
}
}  // namespace detail

}  // namespace engine
