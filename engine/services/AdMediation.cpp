/*
 * Runs a clock of its own and a list of notices waiting on it. Post stamps a notice with its due
 * time, Advance moves the clock and runs what has come due, and AdDelivery drives Advance with
 * each frame's unscaled length.
 */
#include "engine/services/AdMediation.h"

#include <algorithm>
#include <cmath>

#include "engine/services/Services.h"

namespace engine::services {

void AdMediation::Post(double delaySeconds, std::function<void()> deliver) {
    if (!std::isfinite(delaySeconds) || delaySeconds < 0) delaySeconds = 0;
    pending_.push_back({now_ + delaySeconds, ++posted_, std::move(deliver)});
}

void AdMediation::Advance(double seconds) {
    if (std::isfinite(seconds) && seconds > 0) now_ += seconds;
    // Taken out before any handler runs: a handler may post more, which waits for the next call.
    std::vector<Notice> due;
    for (auto it = pending_.begin(); it != pending_.end();) {
        // The slack absorbs rounding: ten steps of 0.1 sum to just under 1, yet a notice due at 1
        // still goes out on the tenth.
        if (it->at <= now_ + 1e-9) {
            due.push_back(std::move(*it));
            it = pending_.erase(it);
        } else {
            ++it;
        }
    }
    // Due time comes first and posting order breaks ties.
    std::stable_sort(due.begin(), due.end(),
                     [](const Notice& a, const Notice& b) { return a.at != b.at ? a.at < b.at : a.order < b.order; });
    for (Notice& n : due) n.deliver();
}

AdDelivery& AdDelivery::Of(World& world) {
    if (auto* delivery = world.GetSystem<AdDelivery>()) return *delivery;
    return world.AddSystem<AdDelivery>(world);
}

void AdDelivery::BeforeUpdate() { Services::Ads().Advance(world_.time().unscaledDeltaTime); }

}  // namespace engine::services
