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
//
// After the canvases' elements come the buttons outside every canvas (a coin over a building),
// which the world draws under the interface, the one made last first. Such a button is hit
// in the world through the main camera: its box is its RectTransform's sizeDelta in world
// units placed by its pivot, or one unit square around its position without one, scaled with
// the object. Other widgets outside the canvases (bars over units) take no hits.
std::vector<Ref<GameObject>> UiRaycastAll(Vec2 screen);

// Where a press on an interface object lands, in screen pixels: the middle of its rectangle on
// its canvas, or for a button outside the canvases its box's middle through the main camera.
// False when the object is not shown on an enabled canvas, or is outside them without a
// button or a camera to see it.
bool UiScreenPoint(const GameObject& object, Vec2& screen);

}  // namespace engine
