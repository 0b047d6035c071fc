#pragma once
// What the level's interface shows: panels, pictures of action buttons and spell icons switched
// on and off (a missing one is simply not there), and the seconds a resting icon has left,
// rounded up.
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Label.h"

namespace game::icon_view {

inline void Show(const engine::Ref<engine::GameObject>& picture, bool shown) {
    if (picture) picture->SetActive(shown);
}

inline void ShowSeconds(const engine::Ref<engine::Label>& seconds, bool shown) {
    if (seconds) seconds->gameObject().SetActive(shown);
}

inline void SetSecondsLeft(const engine::Ref<engine::Label>& seconds, float left) {
    if (seconds) seconds->SetText(std::to_string(static_cast<long long>(std::ceil(left))));
}

}  // namespace game::icon_view
