#pragma once
// On the canvas: where a dragged stack goes when it is let go. Inside the dragging view's own
// drop area it is rearranged (by the drag handler, once the drag ends); over another shown
// view's drop area it moves into that view's nearest slot; anywhere else it is dropped into
// the world, which its inventory allows only with both Drop and Remove.
//
// It runs twice for each drag, on the drop and at the drag's end; only the first run finds a
// dragging view.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/PointerDrag.h"

namespace Kervan {

class ItemDropHandler : public engine::Component, public engine::IDropHandler {
   public:
    void OnDrop(engine::PointerEventData& e) override;
    // The drop resolution for the pointer at `screen`.
    static void Resolve(engine::Vec2 screen);
};

}  // namespace Kervan
