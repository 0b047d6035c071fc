#pragma once
// The tooltip of one slot picture: while the pointer rests on the picture and the slot's item
// has a tooltip in use, it is shown over the canvas beside the slot, and it goes when the
// pointer leaves, the slot empties or a drag runs.
//
// The tooltip is a copy of the info's template, or a panel built from the info: its sprite and
// background colour behind one label per text ("text 0", "text 1", ... from the top), each no
// wider than maxWidth less ten times the horizontal padding. It stands on the side of the slot
// that the alignment options name (preDefined: right beside it; percentage: moved by that share
// of the slot's size; pixel: by that many pixels), and with autoReAlign it is kept on the screen:
// snapToSide pushes it in to snapMargin from the edge, switchSide puts it on the other side.
#include "engine/core/Component.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/inventory/ToolTipInfo.h"

namespace Kervan {

class InventoryUI;

class Tooltip : public engine::Component {
   public:
    engine::Ref<engine::Canvas> canvas;
    engine::Ref<InventoryUI> invUI;
    int slot = 0;

    void Describe(engine::Fields& f) override;
    void Update() override;
    void OnDisable() override;

    // The tooltip shown now, if any.
    engine::Ref<engine::GameObject> shown() const { return shown_; }
    // Where a tooltip of `size` (canvas units) stands beside a slot at `slotRect`, inside a
    // canvas of `canvasSize`, for `info`; `pixelsPerUnit` turns pixel offsets into canvas units.
    static engine::UiRect Place(const ToolTipInfo& info, const engine::UiRect& slotRect, engine::Vec2 size,
                                engine::Vec2 canvasSize, float pixelsPerUnit);

   private:
    void Show(const ToolTipInfo& info, const engine::UiRect& slotRect, float pixelsPerUnit);
    void Hide();
    engine::GameObject& Build(const ToolTipInfo& info, engine::Vec2& size);

    engine::Ref<engine::GameObject> shown_;
    engine::Ref<ToolTipInfo> shownInfo_;
};

}  // namespace Kervan
