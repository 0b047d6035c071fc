#include "engine/routine/Routine.h"

#include <exception>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Sanitizers.h"

namespace engine {

namespace detail {
namespace {
constexpr std::size_t kFrameClass = 64;
constexpr std::size_t kFrameClasses = 16;  // frames up to 1 KiB are pooled

// Under AddressSanitizer frames go straight to the heap, so a use after the end is still caught.
constexpr bool kPoolFrames = !detail::kAddressSanitizer;

// The frames kept for reuse, by size class. Freed when the program ends, so a leak checker sees
// none of them; a frame freed after that (a sequence held by an object of static lifetime)
// goes straight back to the heap.
struct FramePool {
    std::vector<void*> classes[kFrameClasses];
    ~FramePool();
};
constinit bool framePoolClosed = false;  // trivially destroyed: still readable after the pool went

FramePool::~FramePool() {
    framePoolClosed = true;
    for (auto& frames : classes)
        for (void* frame : frames) ::operator delete(frame);
}

std::vector<void*>& FramesOfClass(std::size_t cls) {
    static FramePool pool;
    return pool.classes[cls];
}

// The pool's list for a frame of `size` bytes; null when such a frame is not pooled.
std::vector<void*>* PoolFor(std::size_t size) {
    if (!kPoolFrames || framePoolClosed) return nullptr;
    std::size_t cls = (size + kFrameClass - 1) / kFrameClass;
    if (cls == 0 || cls > kFrameClasses) return nullptr;
    return &FramesOfClass(cls - 1);
}
}  // namespace

void* AllocateFrame(std::size_t size) {
    std::vector<void*>* pool = PoolFor(size);
    if (!pool) return ::operator new(size);
    if (pool->empty()) return ::operator new((size + kFrameClass - 1) / kFrameClass * kFrameClass);
    void* frame = pool->back();
    pool->pop_back();
    return frame;
}

void FreeFrame(void* frame, std::size_t size) noexcept {
    std::vector<void*>* pool = PoolFor(size);
    if (!pool) {
        ::operator delete(frame);
        return;
    }
    try {
        pool->push_back(frame);
    } catch (...) {
        ::operator delete(frame);
    }
}
}  // namespace detail

void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("Sequence ended by an exception: ") + e.what());
    } catch (...) {
        Log::Error("Sequence ended by an unknown exception");
    }
}

}  // namespace engine
