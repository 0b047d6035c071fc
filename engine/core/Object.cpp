#include "engine/core/Object.h"

#include <array>
#include <cstdint>
#include <new>
#include <vector>

#include "engine/core/Sanitizers.h"

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace engine {

// ---------------------------------------------------------------- object pools

namespace {

constexpr bool kPooled = !detail::kAddressSanitizer;

// A hint: without it (or where it is refused) the region is made of small pages.
void AdviseHugePages([[maybe_unused]] void* p, [[maybe_unused]] std::size_t size) {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    madvise(p, size, MADV_HUGEPAGE);
#endif
}

// Sizes above kLargest (rare: no component is that big) and alignments above a cache line
// use the global heap. A pool carves blocks out of chunks and always hands out the free
// block that comes first (earliest chunk, lowest address): objects made together lie
// together, also after units have died and others were made in their place, and a scene
// built anew on emptied pools gets the made order back. Chunks are never returned (a scene
// that held many units once will again).
constexpr std::size_t kGranule = 16;
constexpr std::size_t kLargest = 2048;
constexpr std::size_t kChunk = 64 * 1024;  // also its alignment: a block finds its chunk by masking
constexpr std::size_t kLine = 64;
constexpr std::size_t kWords = kChunk / kGranule / 64;  // a free bit for the most blocks a chunk can hold

struct Chunk {
    std::uint64_t freeBits[kWords]{};  // set: the block is free
    std::uint32_t index = 0;           // in its pool's list
    std::uint32_t blocks = 0;
    std::uint32_t freeCount = 0;
    std::uint32_t block = 0;  // bytes
    char* first = nullptr;    // the first block, on a cache line after this header
};

struct Pool {
    std::vector<Chunk*> chunks;  // in the order made
    std::size_t firstFree = 0;   // no chunk before this one has a free block
};

constexpr std::size_t kHeader = (sizeof(Chunk) + kLine - 1) / kLine * kLine;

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

// Chunks are cut from regions of one huge page each (where the system gives them): a pass over
// many units reads a few cache lines in each of many chunks, and with small pages nearly
// every one of those reads also misses the address translation cache.
constexpr std::size_t kRegion = 2 * 1024 * 1024;

void* NewChunkMemory() {
    static char* next = nullptr;
    static char* end = nullptr;
    if (next == end) {
        // From the global heap, so heap counters still see a pool growing.
        next = static_cast<char*>(::operator new (kRegion, std::align_val_t{kRegion}));
        end = next + kRegion;
        AdviseHugePages(next, kRegion);
    }
    void* memory = next;
    next += kChunk;
    return memory;
}

Chunk* NewChunk(std::size_t block, std::size_t index) {
    // A block size is a multiple of its alignment, and the blocks start on a cache line.
    void* memory = NewChunkMemory();
    auto* c = new (memory) Chunk();
    c->index = static_cast<std::uint32_t>(index);
    c->block = static_cast<std::uint32_t>(block);
    c->first = static_cast<char*>(memory) + kHeader;
    c->blocks = static_cast<std::uint32_t>((kChunk - kHeader) / block);
    c->freeCount = c->blocks;
    for (std::uint32_t i = 0; i < c->blocks; ++i) c->freeBits[i / 64] |= std::uint64_t{1} << (i % 64);
    return c;
}

void* TakeFrom(Chunk& c) {
    for (std::size_t w = 0;; ++w) {
        if (c.freeBits[w] == 0) continue;  // freeCount > 0: a set bit lies ahead
        auto bit = static_cast<std::size_t>(__builtin_ctzll(c.freeBits[w]));
        c.freeBits[w] &= c.freeBits[w] - 1;
        --c.freeCount;
        return c.first + (w * 64 + bit) * c.block;
    }
}

void* Take(std::size_t block) {
    Pool& pool = Pools()[block / kGranule];
    for (; pool.firstFree < pool.chunks.size(); ++pool.firstFree)
        if (Chunk* c = pool.chunks[pool.firstFree]; c->freeCount > 0) return TakeFrom(*c);
    pool.chunks.push_back(NewChunk(block, pool.chunks.size()));
    return TakeFrom(*pool.chunks.back());
}

void Give(void* p, std::size_t block) {
    Pool& pool = Pools()[block / kGranule];
    auto* c = reinterpret_cast<Chunk*>(reinterpret_cast<std::uintptr_t>(p) & ~(kChunk - 1));
    auto i = static_cast<std::size_t>(static_cast<char*>(p) - c->first) / block;
    c->freeBits[i / 64] |= std::uint64_t{1} << (i % 64);
    ++c->freeCount;
    if (c->index < pool.firstFree) pool.firstFree = c->index;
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
// Leaked on purpose, like the pools: an object of static lifetime (an event of a class-level
// value) may go after every other destructor ran.
std::vector<std::uint32_t>& FreeSlots() {
    static auto* free = new std::vector<std::uint32_t>();
    return *free;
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
