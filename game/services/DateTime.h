#pragma once
// Dates and times as the stored values keep them: 100-nanosecond ticks since 0001-01-01
// 00:00:00 UTC, written as 64-bit decimal text.
#include <cstdint>

namespace game {

using Ticks = std::int64_t;

inline constexpr Ticks TicksPerSecond = 10'000'000;
inline constexpr Ticks TicksPerMinute = 60 * TicksPerSecond;
inline constexpr Ticks TicksPerDay = 1440 * TicksPerMinute;
// 1970-01-01 00:00:00 UTC.
inline constexpr Ticks UnixEpochTicks = 621'355'968'000'000'000;

// The device's clock, now, in UTC.
Ticks UtcNowTicks();

// The device's calendar clock and time zone, as the game reads local times from them. The
// system's by default; a test puts a hand-set one in place with a DeviceClock::Scope.
class DeviceClock {
   public:
    virtual ~DeviceClock() = default;
    virtual Ticks UtcNow() const { return UtcNowTicks(); }
    // Local time minus UTC at that moment, by the device's time zone (summer time included).
    virtual Ticks UtcOffset(Ticks utc) const;

    static const DeviceClock& Current();

    class Scope {
       public:
        explicit Scope(const DeviceClock& clock);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

       private:
        const DeviceClock* previous_;
    };
};

// The device's wall-clock reading at a UTC moment, and now.
Ticks ToLocalTicks(Ticks utc);
Ticks LocalNowTicks();

// The binary form of a local time: the UTC ticks in the low 62 bits, the top two bits 10
// to mark the time as local (so the number is negative).
std::int64_t ToLocalBinary(Ticks utcTicks);
// The UTC ticks back from that form (any other form: the low 62 bits as they are).
Ticks FromLocalBinary(std::int64_t binary);

}  // namespace game
