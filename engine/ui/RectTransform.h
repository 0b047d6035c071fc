#pragma once
// The rectangle of an interface object inside its parent's rectangle (the canvas's at the top):
// the anchors pick a point or a span of the parent (0..1 each way), sizeDelta is what the
// rectangle adds to that span, anchoredPosition moves its pivot from the anchors' reference
// point, and the pivot (0..1 of its own size) is the point that stands there. The transform's
// local scale scales the rectangle about its pivot, and everything below it.
//
// On an object outside any canvas (a bar over a unit), the rectangle is sizeDelta in world
// units around the object's position, placed by the pivot; the anchors do not apply.
//
// An interface object without a RectTransform fills its parent's rectangle.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

struct UiRect {
    Vec2 min{};
    Vec2 size{};
    Vec2 max() const { return min + size; }
    Vec2 center() const { return min + size * 0.5f; }
    bool Contains(Vec2 p) const {
        return p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x && p.y <= min.y + size.y;
    }
};

class RectTransform final : public Component {
   public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 anchoredPosition{};
    Vec2 sizeDelta{100, 100};
    Vec2 pivot{0.5f, 0.5f};

    void Describe(Fields& f) override;

    // Where this rectangle lands in `parent`, whose objects are scaled by `parentScale`
    // (canvas units for interface objects), with this object's own `scale`.
    UiRect Place(const UiRect& parent, float parentScale, Vec2 scale) const;
};

// Stacks the active children of its object in a column, each placed by its own RectTransform
// and then moved down by the heights of the ones before it and `spacing` (canvas units)
// between them: a list whose entries are made at run time.
class VerticalLayoutGroup final : public Component {
   public:
    float spacing = 0;

    void Describe(Fields& f) override;
};

}  // namespace engine
