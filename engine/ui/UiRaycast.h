#pragma once
// Walking the interface of the current world in drawing order, and the pointer ray cast.
#include <functional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

struct UiNode {
    GameObject* object;
    const Canvas* canvas;
    UiRect rect;          // canvas units
    float scale;          // of the objects above and this one: what a length in canvas units becomes
    float pixelsPerUnit;  // the canvas's scale factor: screen pixels per canvas unit
};

// Every object active in the hierarchy below each enabled canvas of the current world, in
// drawing order: canvases by sortingOrder (then the order they were enabled), each tree
// depth first, a parent before its children, siblings in order. A canvas below another
// canvas is part of that canvas's tree.
void ForEachUiNode(const std::function<void(const UiNode&)>& visit);

// Whether the object takes part in hits: it carries an enabled Image, Label or Button.
bool IsUiHitTarget(const GameObject& object);

// Every interface element under a screen point (pixels from the bottom-left), the topmost
// first: the reverse of drawing order. Each element's tag is its object's.
std::vector<Ref<GameObject>> UiRaycastAll(Vec2 screen);

}  // namespace engine
