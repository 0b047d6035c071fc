#pragma once
// On each slot picture: a drag of the picture drags the stack of the interface slot nearest to
// it (the whole stack with the primary button, half of it, rounded to even, with the
// secondary) as the view's floating copy, and on release lets the canvas's drop handler decide
// where it goes; a rearrangement inside the same view is carried out here.
#include "engine/core/Component.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerDrag.h"
#include "engine/ui/RectTransform.h"

namespace Kervan {

class InventoryUI;

class ItemDragHandler : public engine::Component, public engine::IDragHandler {
   public:
    engine::Ref<engine::Canvas> canvas;
    engine::Ref<engine::RectTransform> rectTransform;
    engine::Ref<InventoryUI> invUI;
    engine::Ref<engine::Component> scrollRect;  // a scroll view that also hears the drag (a drag handler)
    int index = 0;                              // the slot under drag

    void Describe(engine::Fields& f) override;
    void OnCreate() override;

    void OnBeginDrag(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;
    void OnEndDrag(engine::PointerEventData& e) override;

    // The slot number in the parent's name (the interface slots are named by their index);
    // `index` when the name is not a number.
    int ParentSlotNumber() const;

   private:
    engine::IDragHandler* Scroll() const;
    static bool Secondary(const engine::PointerEventData& e) { return e.button == 1; }
};

}  // namespace Kervan
