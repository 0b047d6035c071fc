/*
 * Decides where a released stack goes. Resolve finds the view marked as dragging, then tries that
 * view's own drop area, the other shown views and finally the world, stopping at the first that
 * applies. Only the first case is left to the drag handler, by way of shouldSwap.
 */
#include "game/inventory/ItemDropHandler.h"

#include "engine/camera/Camera.h"
#include "game/inventory/DragSlot.h"
#include "game/inventory/InventoryController.h"
#include "game/inventory/InventoryUI.h"

namespace Kervan {

void ItemDropHandler::OnDrop(engine::PointerEventData& e) { Resolve(e.position); }

void ItemDropHandler::Resolve(engine::Vec2 screen) {
    InventoryUI* dragging = nullptr;
    for (const engine::Ref<InventoryUI>& view : InventoryController::inventoriesUI) {
        if (view && view->isDraging) {
            dragging = view.Get();
            break;
        }
    }
    if (!dragging) return;
    // Cleared ahead of every outcome, so a second run for the same release cannot move the stack
    // twice.
    dragging->isDraging = false;

    const engine::Camera* camera = engine::Camera::main();
    engine::Vec3 point =
        camera ? camera->ScreenToWorldPoint({screen.x, screen.y, 0}) : engine::Vec3{screen.x, screen.y, 0};
    // The point is used only for a drop into the world and is flattened onto the plane z = 0.
    point.z = 0;

    if (dragging->DropAreaContains(screen)) {
        dragging->shouldSwap = true;
        return;
    }
    dragging->shouldSwap = false;
    const DragSlot* drag = dragging->dragSlot();
    if (!drag || !dragging->dragSlotNumber) return;
    const int native = *dragging->dragSlotNumber;

    // Moves may change the list of views (a listener may show or hide one): walk a copy.
    const std::vector<engine::Ref<InventoryUI>> views = InventoryController::inventoriesUI;
    for (const engine::Ref<InventoryUI>& view : views) {
        if (!view || !view->Shown() || !view->DropAreaContains(screen)) continue;
        const int target = view->NearestSlot(screen);
        // Over a view without a usable slot the stack stays where it was; it does not fall through
        // to a world drop.
        if (target < 0 || !view->inv || target >= view->inv->SlotAmount()) return;
        InventoryController::SwapItemThruInventoriesSlotToSlot(
            dragging->inv, view->inv, native, target, drag->GetAmount(), BroadcastEventType::SwapTrhuInventory, false);
        return;
    }
    if (engine::Ref<Item> item = drag->GetItem())
        item->OnDrop(dragging->inv, true, native, drag->GetAmount(), true, point);
}

}  // namespace Kervan
