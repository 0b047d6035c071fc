/*
 * Checks that reseeding replays the same numbers and that integer and float ranges keep to their
 * bounds.
 */
#include <gtest/gtest.h>

#include "engine/core/Random.h"

using engine::Random;

TEST(RandomTest, SameSeedSameNumbers) {
    Random::Seed(42);
    std::vector<int> a;
    for (int i = 0; i < 20; ++i) a.push_back(Random::Range(0, 20000));
    Random::Seed(42);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(Random::Range(0, 20000), a[i]);
}

TEST(RandomTest, IntegerRangeExcludesItsTopAndFloatRangeIncludesBothEnds) {
    Random::Seed(7);
    bool sawLow = false, sawHigh = false;
    for (int i = 0; i < 10000; ++i) {
        int v = Random::Range(0, 3);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 3);
        // Both 0 and 2 must turn up within the 10000 draws, so a range that misses either end
        // fails.
        sawLow |= v == 0;
        sawHigh |= v == 2;
        float f = Random::Range(-1.0f, 1.0f);
        ASSERT_GE(f, -1.0f);
        ASSERT_LE(f, 1.0f);
    }
    EXPECT_TRUE(sawLow && sawHigh);
    // An empty or reversed range gives back its first bound.
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(5, 2), 5);
}
