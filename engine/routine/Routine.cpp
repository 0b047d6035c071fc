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
std::vector<void*>& FramePool(std::size_t cls) {
    static std::vector<void*> pools[kFrameClasses];
    return pools[cls];
}
}  // namespace

// Under AddressSanitizer frames go straight to the heap, so a use after the end is still caught.
constexpr bool kPoolFrames = !detail::kAddressSanitizer;

void* AllocateFrame(std::size_t size) {
    if (!kPoolFrames) return ::operator new(size);
    std::size_t cls = (size + kFrameClass - 1) / kFrameClass;
    if (cls == 0 || cls > kFrameClasses) return ::operator new(size);
    auto& pool = FramePool(cls - 1);
    if (pool.empty()) return ::operator new(cls* kFrameClass);
    void* frame = pool.back();
    pool.pop_back();
    return frame;
}

void FreeFrame(void* frame, std::size_t size) noexcept {
    if (!kPoolFrames) {
        ::operator delete(frame);
        return;
    }
    std::size_t cls = (size + kFrameClass - 1) / kFrameClass;
    if (cls == 0 || cls > kFrameClasses) {
        ::operator delete(frame);
        return;
    }
    auto& pool = FramePool(cls - 1);
    try {
        pool.push_back(frame);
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
