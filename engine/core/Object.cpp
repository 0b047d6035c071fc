#include "engine/core/Object.h"

#include <array>

namespace engine {

// ---------------------------------------------------------------- object pools

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooled = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kPooled = false;
#else
constexpr bool kPooled = true;
#endif
#else
constexpr bool kPooled = true;
#endif

// Sizes above kLargest (rare: no component is that big) and alignments above a cache line
// use the global heap. A pool carves blocks out of 64 KiB chunks, cache-line aligned, and
// keeps the blocks given back on a list; chunks are never returned (a scene that held many
// units once will again).
constexpr std::size_t kGranule = 16;
constexpr std::size_t kLargest = 2048;
constexpr std::size_t kChunk = 64 * 1024;
constexpr std::size_t kLine = 64;

struct FreeBlock {
    FreeBlock* next;
};

struct Pool {
    FreeBlock* free = nullptr;
    char* next = nullptr;  // the unused rest of the current chunk
    char* end = nullptr;
};

// Leaked on purpose: objects of static lifetime may be freed after every destructor ran.
std::array<Pool, kLargest / kGranule + 1>& Pools() {
    static auto* pools = new std::array<Pool, kLargest / kGranule + 1>();
    return *pools;
}

// Block size of a request; 0 when it is not pooled.
std::size_t BlockSize(std::size_t size, std::size_t align) {
    if (!kPooled || size > kLargest || align > kLine) return 0;
    std::size_t step = align > kGranule ? align : kGranule;  // a power of two
    std::size_t block = (size + step - 1) & ~(step - 1);
    return block > kLargest ? 0 : block;
}

void* Take(std::size_t block) {
    Pool& pool = Pools()[block / kGranule];
    if (FreeBlock* b = pool.free) {
        pool.free = b->next;
        return b;
    }
    if (pool.next == nullptr || static_cast<std::size_t>(pool.end - pool.next) < block) {
        // Chunks start on a cache line, and a block size is a multiple of its alignment.
        // From the global heap, so heap counters still see a pool growing.
        auto* chunk = static_cast<char*>(::operator new(kChunk, std::align_val_t{kLine}));
        pool.next = chunk;
        pool.end = chunk + kChunk;
    }
    void* p = pool.next;
    pool.next += block;
    return p;
}

void Give(void* p, std::size_t block) {
    Pool& pool = Pools()[block / kGranule];
    auto* b = static_cast<FreeBlock*>(p);
    b->next = pool.free;
    pool.free = b;
}

}  // namespace

void* Object::operator new(std::size_t size) {
    if (std::size_t block = BlockSize(size, alignof(std::max_align_t))) return Take(block);
    return ::operator new(size);
}

void* Object::operator new(std::size_t size, std::align_val_t align) {
    if (std::size_t block = BlockSize(size, static_cast<std::size_t>(align))) return Take(block);
    return ::operator new(size, align);
}

void Object::operator delete(void* p, std::size_t size) noexcept {
    if (!p) return;
    if (std::size_t block = BlockSize(size, alignof(std::max_align_t))) return Give(p, block);
    ::operator delete(p);
}

void Object::operator delete(void* p, std::size_t size, std::align_val_t align) noexcept {
    if (!p) return;
    if (std::size_t block = BlockSize(size, static_cast<std::size_t>(align))) return Give(p, block);
    ::operator delete(p, align);
}

// ---------------------------------------------------------------- slots

namespace detail {
namespace {
std::vector<std::uint32_t>& FreeSlots() {
    static std::vector<std::uint32_t> free;
    return free;
}
}  // namespace
}  // namespace detail

Object::Object() {
    auto& free = detail::FreeSlots();
    if (!free.empty()) {
        slot_ = free.back();
        free.pop_back();
    } else {
        slot_ = static_cast<std::uint32_t>(detail::slotGenerations.size());
        detail::slotGenerations.push_back(1);
        detail::slotObjects.push_back(nullptr);
    }
    detail::slotObjects[slot_] = this;
    generation_ = detail::slotGenerations[slot_];
}

Object::~Object() {
    detail::slotObjects[slot_] = nullptr;
    ++detail::slotGenerations[slot_];
    detail::FreeSlots().push_back(slot_);
}

}  // namespace engine
