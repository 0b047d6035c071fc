/*
 * Reads the clock as local wall-clock ticks and packs ticks and kind into one 64-bit number for
 * the record files, and back.
 */
#include "engine/storage/DateTime.h"

#include <time.h>

#include <chrono>

namespace engine {

namespace {
// The low 62 bits, which leave two for the kind; MaxTicks fits well within them.
constexpr std::uint64_t kTicksMask = (std::uint64_t{1} << 62) - 1;
}  // namespace

DateTime DateTime::Now() {
    using namespace std::chrono;
    const auto sinceEpoch = duration_cast<nanoseconds>(system_clock::now().time_since_epoch()).count();
    const time_t seconds = static_cast<time_t>(sinceEpoch / 1'000'000'000);
    tm local{};
    localtime_r(&seconds, &local);
    // One second is 10,000,000 ticks. At Unix time 0 with an offset of one hour this gives
    // 621,355,968,000,000,000 + 36,000,000,000.
    return {UnixEpochTicks + sinceEpoch / 100 + static_cast<std::int64_t>(local.tm_gmtoff) * TicksPerSecond,
            DateTimeKind::Local};
}

std::int64_t DateTime::ToBinaryRaw() const {
    // Local is 2 and sets the top bit, so the raw form of a local time is negative.
    return static_cast<std::int64_t>((static_cast<std::uint64_t>(ticks) & kTicksMask) |
                                     (static_cast<std::uint64_t>(kind) << 62));
}

bool DateTime::FromBinaryRaw(std::int64_t raw, DateTime& out) {
    const auto bits = static_cast<std::uint64_t>(raw);
    const auto ticks = static_cast<std::int64_t>(bits & kTicksMask);
    // Checked before `out` is touched, so a refused number leaves the old date in place.
    if (ticks > MaxTicks) return false;
    const unsigned kind = static_cast<unsigned>(bits >> 62);
    out.ticks = ticks;
    out.kind = kind == 0 ? DateTimeKind::Unspecified : kind == 1 ? DateTimeKind::Utc : DateTimeKind::Local;
    return true;
}

void FieldCodec<DateTime>::Read(const FieldValue& in, DateTime& value) {
    std::int64_t raw = 0;
    in.Read(raw);
    if (!DateTime::FromBinaryRaw(raw, value)) in.Fail("a date after the year 9999");
}

void FieldCodec<DateTime>::Write(const DateTime& value, FieldOut& out) { out.Write(value.ToBinaryRaw()); }

}  // namespace engine
