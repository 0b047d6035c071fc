#pragma once
// One seedable generator for the whole game, so a run is reproducible from its seed.
// The ranges are our own arithmetic over the raw generator, not the standard
// distributions, so the same seed gives the same numbers with every standard library.
#include <cstdint>
#include <random>

namespace engine {

class Random {
   public:
    static void Seed(std::uint64_t seed);
    // Whole number in [min, maxExclusive); min when the range is empty.
    static int Range(int min, int maxExclusive);
    // Float in [min, max], both ends included.
    static float Range(float min, float max);
    // Float in [0, 1], both ends included.
    static float value();
    static std::uint32_t Next();

   private:
    static std::mt19937& Engine();
};

}  // namespace engine
