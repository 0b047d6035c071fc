#include "game/foundation/MyEvent.h"

#include <algorithm>

namespace game {

std::vector<Listener>& MyEvent::Writable() {
    // A raise in progress holds the current list; give the writer its own copy.
    if (listeners_.use_count() > 1) listeners_ = std::make_shared<std::vector<Listener>>(*listeners_);
    return *listeners_;
}

void MyEvent::RemoveListener(const Listener& listener) {
    const auto& current = *listeners_;
    if (std::none_of(current.begin(), current.end(), [&](const Listener& l) { return l.Matches(listener); })) return;
    auto& list = Writable();
    std::erase_if(list, [&](const Listener& l) { return l.Matches(listener); });
}

void MyEvent::Invoke(EventObject obj, const std::string* param) const {
    // Holding our own reference keeps this raise's list whole whatever the handlers change.
    const std::shared_ptr<const std::vector<Listener>> snapshot = listeners_;
    for (const Listener& l : *snapshot)
        if (l.Alive()) l(obj, param);
}

}  // namespace game
