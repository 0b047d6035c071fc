/*
 * Converts between UTC ticks, local ticks and the stored binary form. Local readings go through
 * one shared clock pointer, which a Scope replaces and puts back; with none in place the system
 * clock answers.
 */
#include "game/services/DateTime.h"

#include <chrono>
#include <ctime>

namespace game {

namespace {
constexpr std::uint64_t kTicksMask = (std::uint64_t{1} << 62) - 1;
constexpr std::uint64_t kLocalKind = std::uint64_t{2} << 62;

const DeviceClock& SystemClock() {
    static const DeviceClock clock;
    return clock;
}
const DeviceClock* current = nullptr;
}  // namespace

Ticks DeviceClock::UtcOffset(Ticks utc) const {
    // Whole seconds since 1970, rounded down also before it.
    Ticks since = utc - UnixEpochTicks;
    // Division rounds toward zero, so a negative remainder takes one more off: one tick before
    // 1970 gives 0 - 1 = -1 second, not 0.
    Ticks seconds = since / TicksPerSecond - (since % TicksPerSecond < 0 ? 1 : 0);
    std::time_t t = static_cast<std::time_t>(seconds);
    std::tm tm{};
    if (!localtime_r(&t, &tm)) return 0;
    return static_cast<Ticks>(tm.tm_gmtoff) * TicksPerSecond;
}

const DeviceClock& DeviceClock::Current() { return current ? *current : SystemClock(); }

// Only the address is kept, so the clock must outlive its scope, and nested scopes must end in
// reverse order.
DeviceClock::Scope::Scope(const DeviceClock& clock) : previous_(current) { current = &clock; }

DeviceClock::Scope::~Scope() { current = previous_; }

Ticks ToLocalTicks(Ticks utc) { return utc + DeviceClock::Current().UtcOffset(utc); }

Ticks LocalNowTicks() { return ToLocalTicks(DeviceClock::Current().UtcNow()); }

Ticks UtcNowTicks() {
    using namespace std::chrono;
    const auto sinceEpoch = duration_cast<nanoseconds>(system_clock::now().time_since_epoch()).count();
    // A tick is 100 ns, so one second, 1,000,000,000 ns, adds 10,000,000 ticks.
    return UnixEpochTicks + sinceEpoch / 100;
}

std::int64_t ToLocalBinary(Ticks utcTicks) {
    return static_cast<std::int64_t>((static_cast<std::uint64_t>(utcTicks) & kTicksMask) | kLocalKind);
}

Ticks FromLocalBinary(std::int64_t binary) {
    return static_cast<Ticks>(static_cast<std::uint64_t>(binary) & kTicksMask);
}

}  // namespace game
