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
