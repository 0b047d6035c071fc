// Objects come from the engine's own pools: every block must be aligned as its type asks and
// no two live objects may share memory, whatever the mix of sizes made and freed.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Sanitizers.h"

namespace {

template <std::size_t Bytes>
struct Blob final : engine::Object {
    explicit Blob(std::uint8_t fill) {
        for (auto& b : bytes) b = fill;
    }
    bool Holds(std::uint8_t fill) const {
        for (auto b : bytes)
            if (b != fill) return false;
        return true;
    }
    std::uint8_t bytes[Bytes];
};

struct alignas(64) Lined final : engine::Object {
    std::uint8_t bytes[40]{};
};

struct Huge final : engine::Object {
    std::uint8_t bytes[5000]{};  // past the largest pooled size
};

TEST(ObjectMemoryTest, BlocksKeepTheirAlignment) {
    std::vector<std::unique_ptr<engine::Object>> keep;
    for (int i = 0; i < 300; ++i) {
        keep.push_back(std::make_unique<Blob<3>>(1));  // odd sizes in between shift nothing
        auto lined = std::make_unique<Lined>();
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(lined.get()) % 64, 0u) << i;
        keep.push_back(std::move(lined));
        auto blob = std::make_unique<Blob<40>>(2);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(blob.get()) % alignof(std::max_align_t), 0u) << i;
        keep.push_back(std::move(blob));
    }
    auto huge = std::make_unique<Huge>();
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(huge.get()) % alignof(Huge), 0u);
}

TEST(ObjectMemoryTest, LiveObjectsNeverShareMemoryAcrossFreesAndReuse) {
    // Thousands of objects of a few sizes, freed in a scattered order and made again: each
    // keeps its own fill, so no block was handed out twice or overlaps a neighbour.
    std::vector<std::unique_ptr<Blob<24>>> small;
    std::vector<std::unique_ptr<Blob<200>>> large;
    for (int i = 0; i < 3000; ++i) {
        small.push_back(std::make_unique<Blob<24>>(static_cast<std::uint8_t>(i)));
        large.push_back(std::make_unique<Blob<200>>(static_cast<std::uint8_t>(i + 7)));
    }
    for (std::size_t i = 0; i < small.size(); i += 3) small[i].reset();
    for (std::size_t i = 1; i < large.size(); i += 2) large[i].reset();
    for (std::size_t i = 0; i < small.size(); ++i)
        if (!small[i]) small[i] = std::make_unique<Blob<24>>(static_cast<std::uint8_t>(i));
    for (std::size_t i = 0; i < large.size(); ++i)
        if (!large[i]) large[i] = std::make_unique<Blob<200>>(static_cast<std::uint8_t>(i + 7));
    for (std::size_t i = 0; i < small.size(); ++i) {
        ASSERT_TRUE(small[i]->Holds(static_cast<std::uint8_t>(i))) << "small " << i;
        ASSERT_TRUE(large[i]->Holds(static_cast<std::uint8_t>(i + 7))) << "large " << i;
    }
}

TEST(ObjectMemoryTest, FreedBlocksComeBackInMadeOrderWhateverTheOrderTheyWereFreedIn) {
    if (engine::detail::kAddressSanitizer) GTEST_SKIP() << "sanitizer builds take objects from the global heap";
    // A size of its own, so no other test's objects share the pool; more than one chunk full.
    using Odd = Blob<1000>;
    std::vector<std::unique_ptr<Odd>> made;
    for (int i = 0; i < 200; ++i) made.push_back(std::make_unique<Odd>(0));
    const std::size_t gone[] = {150, 3, 77, 10};
    std::map<std::size_t, const void*> blockOf;
    for (std::size_t i : gone) {
        blockOf[i] = made[i].get();
        made[i].reset();
    }
    for (auto [index, block] : blockOf) {  // by made index: 3, 10, 77, 150
        auto again = std::make_unique<Odd>(1);
        EXPECT_EQ(again.get(), block) << "made " << index;
        made.push_back(std::move(again));
    }
}

}  // namespace
