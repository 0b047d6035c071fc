#pragma once
// A date and time as the record files keep it: 100-nanosecond ticks since 0001-01-01 00:00
// with a kind. A local time keeps its local wall-clock ticks (not UTC) and says so in its
// kind; the 64-bit raw form puts the kind in the top two bits above the ticks.
#include <cstdint>

#include "engine/content/Fields.h"

namespace engine {

enum class DateTimeKind : std::uint8_t { Unspecified = 0, Utc = 1, Local = 2 };

struct DateTime {
    static constexpr std::int64_t TicksPerSecond = 10'000'000;
    static constexpr std::int64_t MaxTicks = 3'155'378'975'999'999'999;  // 9999-12-31 23:59:59.9999999
    static constexpr std::int64_t UnixEpochTicks = 621'355'968'000'000'000;

    std::int64_t ticks = 0;  // the smallest date by default
    DateTimeKind kind = DateTimeKind::Unspecified;

    // The device's local wall-clock time, of local kind.
    static DateTime Now();

    std::int64_t ToBinaryRaw() const;
    // False for ticks out of range. Kind bits 3 (a local time in the hour a clock change
    // repeats) read as local.
    static bool FromBinaryRaw(std::int64_t raw, DateTime& out);

    bool operator==(const DateTime&) const = default;
};

// In JSON: the raw form as a whole number.
template <>
struct FieldCodec<DateTime> {
    static void Read(const FieldValue& in, DateTime& value);
    static void Write(const DateTime& value, FieldOut& out);
};

}  // namespace engine
