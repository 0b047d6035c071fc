#pragma once
// The play-time timer's clock: the device's date and time in UTC. Tests give the timer one
// that they move by hand.
#include "game/services/DateTime.h"

namespace game::Controllers::Global::Analytics {

class TimeCheatPrevention {
   public:
    virtual ~TimeCheatPrevention() = default;
    virtual Ticks GetDateTimeUTC() const { return UtcNowTicks(); }
};

}  // namespace game::Controllers::Global::Analytics
