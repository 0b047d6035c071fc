#include "engine/core/Object.h"

namespace engine {
namespace detail {
namespace {
std::vector<std::uint32_t>& FreeSlots() {
    static std::vector<std::uint32_t> free;
    return free;
}
}  // namespace
}  // namespace detail

Object::Object() {
    auto& slots = detail::Slots();
    auto& free = detail::FreeSlots();
    if (!free.empty()) {
        slot_ = free.back();
        free.pop_back();
    } else {
        slot_ = static_cast<std::uint32_t>(slots.size());
        slots.emplace_back();
    }
    slots[slot_].object = this;
    generation_ = slots[slot_].generation;
}

Object::~Object() {
    auto& slot = detail::Slots()[slot_];
    slot.object = nullptr;
    ++slot.generation;
    detail::FreeSlots().push_back(slot_);
}

}  // namespace engine
