#pragma once
// The timed sequences of one world. Each sequence has an owner, kept as a handle (its slot and
// generation), never as a pointer: ending a sequence touches only the scheduler's own memory,
// and one whose owner went without stopping it is ended at its next pass, never resumed.
//
// A pass resumes, in start order, every sequence whose wait is over; one started during a pass
// is first looked at by the next. The frame's pass handles the frame and time waits, the pass
// after each fixed step the fixed-step waits (see Routine.h).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/routine/Routine.h"

namespace engine {

class RoutineScheduler {
   public:
    // Waits take their target times from `time` and passes compare against it.
    explicit RoutineScheduler(const TimeState& time);
    ~RoutineScheduler();  // ends every sequence still there, running destructors
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Runs `routine` at once up to its first wait; `owner` must be alive.
    RoutineHandle Start(const Object& owner, Routine routine);
    // A sequence running now ends when it next suspends; any other at once.
    void Stop(RoutineHandle handle);
    void StopOwnedBy(const Object& owner);
    void StopAll();
    void Run(bool fixedPass);
    // Sequences not ended or asked to end.
    std::size_t Count() const;

   private:
    struct Entry {
        Routine::Handle handle;
        std::uint32_t ownerSlot = 0;
        std::uint32_t ownerGeneration = 0;
        std::uint64_t id = 0;
        bool running = false;
        bool cancelled = false;
        bool OwnerLive() const { return detail::SlotLive(ownerSlot, ownerGeneration); }
    };
    void Resume(Entry& e);
    void End(Entry& e);
    void Cancel(Entry& e);

    const TimeState& time_;
    // Entries stay where they are while a pass runs (a sequence may start another one).
    std::vector<std::unique_ptr<Entry>> entries_;
    std::vector<std::unique_ptr<Entry>> freeEntries_;  // reused: no allocation per sequence
    // Sequences alive by owner slot: an owner that has none is passed over without a search.
    std::vector<std::uint32_t> countBySlot_;
    std::uint64_t nextId_ = 1;
    int passDepth_ = 0;
};

}  // namespace engine
