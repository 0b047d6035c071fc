#include "game/services/DateTime.h"

#include <chrono>

namespace game {

namespace {
constexpr std::uint64_t kTicksMask = (std::uint64_t{1} << 62) - 1;
constexpr std::uint64_t kLocalKind = std::uint64_t{2} << 62;
}  // namespace

Ticks UtcNowTicks() {
    using namespace std::chrono;
    const auto sinceEpoch = duration_cast<nanoseconds>(system_clock::now().time_since_epoch()).count();
    return UnixEpochTicks + sinceEpoch / 100;
}

std::int64_t ToLocalBinary(Ticks utcTicks) {
    return static_cast<std::int64_t>((static_cast<std::uint64_t>(utcTicks) & kTicksMask) | kLocalKind);
}

Ticks FromLocalBinary(std::int64_t binary) {
    return static_cast<Ticks>(static_cast<std::uint64_t>(binary) & kTicksMask);
}

}  // namespace game
