#pragma once
// The level tests' interface elements: an image whose middle sits at a point of its canvas
// (anchored at the canvas's bottom-left corner, so canvas units are screen pixels there).
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace level_test {

inline engine::GameObject& MakePanel(engine::GameObject& go, engine::Vec2 centre, engine::Vec2 size) {
    auto& rt = go.AddComponent<engine::RectTransform>();
    rt.anchorMin = rt.anchorMax = {0, 0};
    rt.anchoredPosition = centre;
    rt.sizeDelta = size;
    go.AddComponent<engine::Image>();
    return go;
}

}  // namespace level_test
