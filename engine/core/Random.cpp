/*
 * Draws numbers from one generator shared by the whole program; the ranges and value() all go
 * through Next(), so the order of draws decides which caller gets which number.
 */
#include "engine/core/Random.h"

namespace engine {

std::mt19937& Random::Engine() {
    static std::mt19937 engine(1);
    return engine;
}

void Random::Seed(std::uint64_t seed) { Engine().seed(static_cast<std::mt19937::result_type>(seed ^ (seed >> 32))); }

std::uint32_t Random::Next() { return static_cast<std::uint32_t>(Engine()()); }

int Random::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    // Widened before subtracting, as a full int range overflows int. For min -2, maxExclusive 3
    // and draw 0x80000000, span is 5, pick 2 and the result 0.
    auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - min);
    // Multiply-shift maps 32 random bits onto [0, span) without a division.
    auto pick = (static_cast<std::uint64_t>(Next()) * span) >> 32;
    return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(pick));
}

float Random::value() { return static_cast<float>(static_cast<double>(Next()) / 4294967295.0); }

float Random::Range(float min, float max) { return min + (max - min) * value(); }

}  // namespace engine
