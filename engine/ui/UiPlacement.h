#pragma once
// Where one interface object stands, asked of that object alone (the walk goes up its parents
// to the canvas and back down, not over the whole interface), and interface overlays: elements
// made at run time that stand over everything else of their canvas and follow the pointer
// (a dragged item, a tooltip).
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

struct UiPlacement {
    UiRect rect;          // canvas units
    float scale = 1;      // of the objects above and this one, as the interface walk has it
    float pixelsPerUnit;  // the canvas's scale factor
    Canvas* canvas;       // the root canvas of the object's tree

    Vec2 ScreenCenter() const { return rect.center() * pixelsPerUnit; }
    bool ContainsScreen(Vec2 screen) const { return rect.Contains(screen / pixelsPerUnit); }
};

// The object's rectangle as the interface draws it this frame; none when it is not shown (not
// active in the hierarchy, or not below an enabled canvas).
std::optional<UiPlacement> FindUiPlacement(const GameObject& object);

// The object is shown and the screen point lies inside its rectangle.
bool ScreenPointInside(const GameObject& object, Vec2 screen);

// Makes `element` an overlay of the root canvas of `canvas`: a direct child of it, after every
// other child so it is drawn (and hit) over them, standing on `rect` (canvas units). Its
// RectTransform (added when missing) is anchored at the canvas's bottom-left corner with its
// pivot in the middle, so its anchored position is its centre in canvas units.
void PlaceOverlay(GameObject& element, Canvas& canvas, const UiRect& rect);

// Moves an overlay by a pointer movement in screen pixels.
void MoveOverlay(GameObject& element, Vec2 screenDelta);

}  // namespace engine
