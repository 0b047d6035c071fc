/*
 * Turns pointer drags on a slot picture into a floating copy of the stack and, on release, into a
 * swap inside the view. OnBeginDrag picks the nearest slot and loads the view's DragSlot with its
 * item, amount and durability; OnDrag moves that copy and marks the view as dragging; OnEndDrag
 * runs the drop resolution and then acts on its answer. The handlers share state through the view:
 * isDraging tells the drop side that a drag is under way, and shouldSwap carries its decision
 * back. Each event is first passed on to the scroll view, if there is one.
 */
#include "game/inventory/ItemDragHandler.h"

#include <cmath>
#include <string>

#include "engine/content/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiPlacement.h"
#include "game/inventory/DragSlot.h"
#include "game/inventory/InventoryController.h"
#include "game/inventory/InventoryHandler.h"
#include "game/inventory/InventoryUI.h"
#include "game/inventory/ItemDropHandler.h"

namespace Kervan {

using engine::GameObject;

namespace {

// Half a stack, to the nearest whole number, halves to the even one: 5 gives 2, 3 gives 2.
int HalfToEven(int amount) { return static_cast<int>(std::nearbyint(static_cast<double>(amount) / 2.0)); }

// The copy's children take the places and the text look of the slot's children, pairwise.
void Mirror(GameObject& copy, const GameObject& slot) {
    // Children are paired by position and only one level deep; when the counts differ, the surplus
    // children are left as they are.
    const auto& from = slot.transform().children();
    const auto& to = copy.transform().children();
    for (std::size_t i = 0; i < from.size() && i < to.size(); ++i) {
        const GameObject& source = from[i]->gameObject();
        GameObject& target = to[i]->gameObject();
        if (auto s = source.GetComponent<engine::RectTransform>()) {
            auto t = target.GetComponent<engine::RectTransform>();
            // A child without a RectTransform gets one, so the slot's layout has somewhere to go.
            engine::RectTransform& rt = t ? *t : target.AddComponent<engine::RectTransform>();
            rt.anchorMin = s->anchorMin;
            rt.anchorMax = s->anchorMax;
            rt.pivot = s->pivot;
            rt.anchoredPosition = s->anchoredPosition;
            rt.sizeDelta = s->sizeDelta;
        }
        target.transform().SetLocalPosition(source.transform().localPosition());
        auto sourceLabel = source.GetComponent<engine::Label>();
        auto targetLabel = target.GetComponent<engine::Label>();
        if (sourceLabel && targetLabel) {
            targetLabel->fontSize = sourceLabel->fontSize;
            targetLabel->color = sourceLabel->color;
            targetLabel->alignment = sourceLabel->alignment;
        }
    }
}

}  // namespace

void ItemDragHandler::Describe(engine::Fields& f) {
    f("canvas", canvas);
    f("rectTransform", rectTransform);
    f("invUI", invUI);
    f("scrollRect", scrollRect);
}

void ItemDragHandler::OnCreate() {
    if (!rectTransform) rectTransform = GetComponent<engine::RectTransform>();
}

engine::IDragHandler* ItemDragHandler::Scroll() const {
    engine::Component* c = scrollRect.Get();
    // A reference to this very handler is refused, because forwarding to itself would recurse
    // without end.
    if (!c || c == this || c->destroyed() || !c->isActiveAndEnabled()) return nullptr;
    return engine::ComponentAs<engine::IDragHandler>(c);
}

int ItemDragHandler::ParentSlotNumber() const {
    const engine::Transform* parent = transform().parent();
    if (!parent) return index;
    const std::string& name = parent->gameObject().name();
    try {
        std::size_t used = 0;
        const int number = std::stoi(name, &used);
        // The whole name must be a number: "12" gives 12, while "12b" stops after two characters
        // and gives index. Names with no number or one too large for int make stoi throw
        // invalid_argument or out_of_range, both logic_errors, and also give index.
        return used == name.size() ? number : index;
    } catch (const std::logic_error&) {
        return index;
    }
}

void ItemDragHandler::OnBeginDrag(engine::PointerEventData& e) {
    if (engine::IDragHandler* scroll = Scroll()) scroll->OnBeginDrag(e);
    InventoryUI* view = invUI.Get();
    if (!view || !view->inv) return;
    // A swap decided for an earlier drag must not carry over to this one.
    view->shouldSwap = false;
    std::optional<engine::UiPlacement> here = engine::FindUiPlacement(gameObject());
    if (!here) return;
    // The slot is found from the centre of this picture, not from the pointer position.
    const int slotIndex = view->NearestSlot(here->ScreenCenter());
    if (slotIndex < 0 || slotIndex >= view->inv->SlotAmount()) return;
    // Stored before the checks for an empty slot, so that OnDrag looks at this slot and not at the
    // one from an earlier drag.
    index = slotIndex;
    view->dragSlotNumber = slotIndex;
    const Slot& s = (*view->inv)[slotIndex];
    if (!s.item) return;
    // A single item has no half to take: 1 / 2 is 0, so a secondary drag of it does not start.
    if (Secondary(e) && s.amount / 2 < 1) return;
    DragSlot* drag = view->dragSlot();
    GameObject* slotObject = view->slots[static_cast<std::size_t>(slotIndex)].Get();
    engine::Canvas* onCanvas = canvas ? canvas.Get() : here->canvas;
    if (!drag || !slotObject || !onCanvas) return;

    GameObject& copy = drag->gameObject();
    copy.SetActive(true);
    std::optional<engine::UiPlacement> slotAt = engine::FindUiPlacement(*slotObject);
    // The copy takes the slot's size but is centred on the picture: with centre (100, 100) and
    // size 40 by 40, its corner lies at (80, 80). The picture's own size serves when the slot has
    // no placement.
    const engine::Vec2 size = slotAt ? slotAt->rect.size : here->rect.size;
    engine::PlaceOverlay(copy, *onCanvas, engine::UiRect{here->rect.center() - size * 0.5f, size});
    Mirror(copy, *slotObject);

    const Item& templ = *s.item;
    // The slot itself is not reduced here; the amount is only noted on the copy until the drop is
    // resolved. A secondary drag of 7 notes 4, since 3.5 rounds to the even neighbour.
    drag->SetAmount(Secondary(e) ? HalfToEven(s.amount) : s.amount);
    drag->SetInv(view->inv);
    drag->SetInvUI(view);
    drag->SetItem(s.item);
    drag->SetSlotNumber(slotIndex);
    drag->SetDurability(s.durability());

    const bool pictures = templ.hasDurability && !templ.durabilityImages().empty();
    // Reads the durability back from the copy, so SetDurability has to come before this.
    const std::string sprite = pictures ? InventoryUI::GetNearestSprite(templ, drag->GetDurability()) : templ.sprite;
    for (auto& image : copy.GetComponentsInChildren<engine::Image>(true)) {
        image->sprite = sprite;
        image->color = {1, 1, 1, 1};
    }
    const bool amounts = view->showAmount && templ.showAmount;
    for (auto& label : copy.GetComponentsInChildren<engine::Label>(true))
        label->text = amounts ? std::to_string(drag->GetAmount()) : std::string();
}

void ItemDragHandler::OnDrag(engine::PointerEventData& e) {
    if (engine::IDragHandler* scroll = Scroll()) scroll->OnDrag(e);
    InventoryUI* view = invUI.Get();
    DragSlot* drag = view ? view->dragSlot() : nullptr;
    if (!view || !view->inv || !drag) return;
    // A view hidden in the middle of a drag also hides its floating copy.
    if (!view->Shown()) {
        drag->gameObject().SetActive(false);
        return;
    }
    // The slot is checked again on each move, since the inventory may have changed since the drag
    // began.
    if (index < 0 || index >= view->inv->SlotAmount()) return;
    const Slot& s = (*view->inv)[index];
    if (view->inv->interactiable == InventoryProtection::Locked || !s.item || s.amount < 1) return;
    if (Secondary(e) && s.amount / 2 < 1) return;
    engine::MoveOverlay(drag->gameObject(), e.delta);

    engine::Vec3 at{};
    if (rectTransform) at = {rectTransform->anchoredPosition.x, rectTransform->anchoredPosition.y, 0};
    const int number = ParentSlotNumber();
    engine::Ref<GameObject> slotObject;
    // The number comes from an object name and may lie outside the list; the event then carries no
    // slot object.
    if (number >= 0 && number < static_cast<int>(view->slots.size()))
        slotObject = view->slots[static_cast<std::size_t>(number)];
    if (InventoryHandler::current) {
        const InventoryHandler::OnDragItemEventArgs dragged(view->inv, at, slotObject);
        InventoryHandler::current->BroadcastUIEvent(BroadcastEventType::ItemDragged, nullptr, &dragged);
    }
    // Set only after all the checks above, so a drag that never passed them leaves nothing for the
    // drop resolution to find.
    view->isDraging = true;
}

void ItemDragHandler::OnEndDrag(engine::PointerEventData& e) {
    if (engine::IDragHandler* scroll = Scroll()) scroll->OnEndDrag(e);
    // Must run before shouldSwap is read. If the drop event already resolved this drag, the call
    // finds no dragging view and leaves the earlier decision standing.
    ItemDropHandler::Resolve(e.position);
    InventoryUI* view = invUI.Get();
    DragSlot* drag = view ? view->dragSlot() : nullptr;
    if (!view || !drag) return;
    GameObject& copy = drag->gameObject();
    if (view->shouldSwap && view->inv && drag->GetAmount() >= 0) {
        std::optional<engine::UiPlacement> copyAt = engine::FindUiPlacement(copy);
        // The target is the slot nearest to the centre of the floating copy; -1 stands for a copy
        // without a placement and fails the range check below.
        const int target = copyAt ? view->NearestSlot(copyAt->ScreenCenter()) : -1;
        if (target >= 0 && target < view->inv->SlotAmount())
            InventoryController::SwapItemsInCertainAmountInSlots(
                view->inv, ParentSlotNumber(), target, drag->GetAmount(), BroadcastEventType::SwapItem, false);
    }
    // Both flags are cleared and the copy hidden whether or not a swap took place, so the next
    // drag starts fresh.
    view->shouldSwap = false;
    view->isDraging = false;
    copy.SetActive(false);
}

}  // namespace Kervan
