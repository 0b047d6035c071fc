/*
 * Draws one inventory into interface slots and gives those slots their drag, tooltip and tap
 * handling. Set-up runs once, at start or in the first update that finds an inventory; it settles
 * the canvas, makes the drag copy and joins the list of views shared through InventoryController.
 * Update then initializes the inventory if needed, generates slots once, handles the toggle key
 * and copies each live slot into its pictures and labels. Dragging state (isDraging and the
 * DragSlot on the drag copy) is read during the refresh, so the source slot shows what is left
 * behind.
 */
#include "game/inventory/InventoryUI.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>

#include "engine/content/Content.h"
#include "engine/content/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/input/KeyField.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/PointerDrag.h"
#include "engine/ui/UiPlacement.h"
#include "game/inventory/DragSlot.h"
#include "game/inventory/InventoryController.h"
#include "game/inventory/ItemDragHandler.h"
#include "game/inventory/ItemDropHandler.h"
#include "game/inventory/Tooltip.h"

namespace Kervan {

using engine::GameObject;
using engine::Ref;

namespace {

constexpr engine::Color White{1, 1, 1, 1};
// White with zero alpha: an empty slot's picture stays in place but is invisible, and needs just
// its colour set back to White when an item arrives.
constexpr engine::Color Clear{1, 1, 1, 0};
constexpr SlotProtection ProductSlotProtection = SlotProtection::Remove | SlotProtection::Swap;

// Guards the durability lookup: GetNearestSprite returns an empty string for an item without
// pictures, so such items must use their plain sprite.
bool HasPictures(const Item& item) { return item.hasDurability && !item.durabilityImages().empty(); }

}  // namespace

void Vector2Int::Describe(engine::Fields& f) {
    f("x", x);
    f("y", y);
}

// Lists the configurable fields under their names. Run-time members such as isDraging, pattern,
// amount and hasGenerated are left out, since set-up and Update produce them.
void InventoryUI::Describe(engine::Fields& f) {
    f("generateUIFromSlotTemplate", generateUIFromSlotTemplate);
    f("generatedUIParent", generatedUIParent);
    f("slotTemplate", slotTemplate);
    f("canvas", canvas);
    f("DontDropItemRect", DontDropItemRect);
    f("slots", slots);
    f("showAmount", showAmount);
    f("dragObj", dragObj);
    f("hideDragObj", hideDragObj);
    f("useOnClick", useOnClick);
    f("outlineColor", outlineColor);
    f("outlineSize", outlineSize);
    f("hideInventory", hideInventory);
    f("toggleKey", toggleKey);
    f("togglableObject", togglableObject);
    f("dropOnCloseCrafting", dropOnCloseCrafting);
    f("dropPos", dropPos);
    f("randomFactor", randomFactor);
    f("inv", inv);
    f("isCraftInventory", isCraftInventory);
    f("gridSize", gridSize);
    f("allowsPatternCrafting", allowsPatternCrafting);
    f("productSlotsIndex", productSlotsIndex);
}

void InventoryUI::OnCreate() {
    // Drags need the world's pointer drag; the view is what asks for it.
    if (engine::World* world = scene().world()) engine::PointerDrag::Of(*world);
}

// Without an inventory nothing is set up here; Update does it once SetInventory has supplied one.
void InventoryUI::OnStart() {
    if (inv) SetUp();
}

void InventoryUI::OnEnable() {
    // Hidden and shown again, a set-up view takes drops again.
    if (setUp_) Register();
}

void InventoryUI::OnDisable() { Unregister(); }

void InventoryUI::SetUp() {
    // Set first and never cleared, so set-up happens once per view. MakeDragCopy depends on that:
    // it overwrites dragObj, and a second run would copy the copy.
    setUp_ = true;
    // A view in a template cannot name the scene's canvas: the one it stands on will do.
    if (!canvas) canvas = GetComponentInParent<engine::Canvas>();
    // Comes after the canvas is settled, because the copy is parented to it; the pictures equipped
    // below are handed the same canvas.
    MakeDragCopy();
    Register();
    if (!generateUIFromSlotTemplate) {
        for (std::size_t i = 0; i < slots.size(); ++i) {
            GameObject* slot = slots[i].Get();
            if (!slot) continue;
            // Placed slots are named by index just as generated ones are. Empty entries are
            // skipped but keep their index, so the slots after them still match their inventory
            // slots.
            slot->SetName(std::to_string(i));
            for (engine::Transform* child : slot->transform().children())
                if (child->gameObject().GetComponent<engine::Image>())
                    EquipPicture(child->gameObject(), static_cast<int>(i));
        }
    }
    // Views can share a canvas, so the drop handler is added just when the canvas has none yet.
    if (canvas && !canvas->GetComponent<ItemDropHandler>()) canvas->gameObject().AddComponent<ItemDropHandler>();
    if (isCraftInventory) {
        // Negative sides count as 0 before the conversion to an unsigned size. A 3 by 3 grid gives
        // 9 cells, a grid of -1 by 3 gives none.
        const std::size_t cells = static_cast<std::size_t>(std::max(0, gridSize.x) * std::max(0, gridSize.y));
        pattern.assign(cells, nullptr);
        amount.assign(cells, 0);
        for (int index : productSlotsIndex) {
            if (index < 0 || index >= inv->SlotAmount()) continue;
            Slot& s = (*inv)[index];
            // Product slots are protected against Remove and Swap; the slot's own whitelist is
            // passed back in so that it stays as it was. Indices outside the inventory were
            // skipped above.
            Slot::SetSlotProperties(s, true, ProductSlotProtection, s.whitelist);
        }
    }
}

void InventoryUI::MakeDragCopy() {
    if (!dragObj || !canvas) {
        engine::Log::Warning("InventoryUI '" + gameObject().name() + "': no drag object or canvas, nothing drags");
        return;
    }
    GameObject& copy = engine::Instantiate(*dragObj, canvas->gameObject().scene(), &canvas->transform());
    const auto number = static_cast<std::int32_t>(engine::Random::Next());
    copy.SetName(fmt::format("DRAGITEMOBJ_{0}_{1}", gameObject().name(), number));
    copy.AddComponent<DragSlot>();
    copy.SetActive(false);
    // From here on dragObj means this view's inactive copy, not the template, and dragSlot() finds
    // the DragSlot added above on it.
    dragObj = &copy;
}

void InventoryUI::Register() {
    auto& views = InventoryController::inventoriesUI;
    const Ref<InventoryUI> self(this);
    // Both SetUp and OnEnable call this, so the search keeps a view from being listed twice.
    if (std::find(views.begin(), views.end(), self) == views.end()) views.push_back(self);
}

void InventoryUI::Unregister() {
    auto& views = InventoryController::inventoriesUI;
    // Also sweeps out references to views that no longer exist. For a view that was never listed,
    // it removes nothing of its own.
    std::erase_if(views, [this](const Ref<InventoryUI>& v) { return !v || v.Get() == this; });
}

// Reuses a handler or tooltip already on the picture, so equipping twice adds no duplicates. The
// ItemDragHandler also marks the child as a slot picture: Refresh leaves images without one alone.
void InventoryUI::EquipPicture(GameObject& picture, int slot) {
    auto handler = picture.GetComponent<ItemDragHandler>();
    ItemDragHandler& h = handler ? *handler : picture.AddComponent<ItemDragHandler>();
    h.canvas = canvas;
    h.invUI = this;
    auto tooltip = picture.GetComponent<Tooltip>();
    Tooltip& t = tooltip ? *tooltip : picture.AddComponent<Tooltip>();
    t.canvas = canvas;
    t.invUI = this;
    t.slot = slot;
}

// Without a template it logs an error and returns an empty list, leaving slots untouched;
// otherwise slots is replaced by the new ones.
std::vector<Ref<GameObject>> InventoryUI::GenerateUI(int slotAmount) {
    std::vector<Ref<GameObject>> made;
    if (!slotTemplate) {
        engine::Log::Error("InventoryUI '" + gameObject().name() + "': no slot template to generate slots from");
        return made;
    }
    engine::Transform* parent = generatedUIParent ? &generatedUIParent->transform() : &transform();
    for (int i = 0; i < slotAmount; ++i) {
        GameObject& slot = engine::Instantiate(*slotTemplate, parent->gameObject().scene(), parent);
        slot.transform().SetLocalScale({1, 1, 1});
        slot.SetName(std::to_string(i));
        // Reaches handlers nested deeper in the template too, whereas the loop after it equips
        // direct children that have an Image.
        for (auto& handler : slot.GetComponentsInChildren<ItemDragHandler>(true)) {
            handler->invUI = this;
            handler->canvas = canvas;
        }
        for (engine::Transform* child : slot.transform().children())
            if (child->gameObject().GetComponent<engine::Image>()) EquipPicture(child->gameObject(), i);
        made.emplace_back(&slot);
    }
    slots = made;
    return made;
}

std::string InventoryUI::GetNearestSprite(const Inventory& inventory, int durability, int slot) {
    const Slot& s = inventory[slot];
    const Item* item = s.ItemInstance();
    return item ? GetNearestSprite(*item, durability) : std::string();
}

// Relies on the thresholds being stored in ascending order. With 25, 50 and 100 and a durability
// of 40, 100 leaves a gap of 60, 50 a gap of 10, and 25 ends the loop, so the picture for 50 is
// chosen. A durability of 120 ends it at once and gives the picture for 25.
std::string InventoryUI::GetNearestSprite(const Item& item, int durability) {
    // From the highest threshold down to the first one below the durability: the nearest of
    // those at or above it. Past every threshold the first picture stands.
    const auto& images = item.durabilityImages();
    if (images.empty()) return {};
    const DurabilityImage* best = nullptr;
    long long bestGap = std::numeric_limits<long long>::max();
    for (std::size_t i = images.size(); i-- > 0;) {
        if (images[i].durability < durability) break;
        // Widened before subtracting, so a large threshold minus a negative durability cannot
        // overflow int.
        const long long gap = static_cast<long long>(images[i].durability) - durability;
        if (gap < bestGap) {
            bestGap = gap;
            best = &images[i];
        }
    }
    return best ? best->sprite : images.front().sprite;
}

DragSlot* InventoryUI::dragSlot() const {
    // Before set-up dragObj is still the template, whose components must not be taken for this
    // view's drag record.
    if (!setUp_ || !dragObj) return nullptr;
    return dragObj->GetComponent<DragSlot>().Get();
}

int InventoryUI::NearestSlot(engine::Vec2 screen) const {
    int nearest = -1;
    float best = std::numeric_limits<float>::max();
    for (std::size_t i = 0; i < slots.size(); ++i) {
        const GameObject* slot = slots[i].Get();
        if (!slot) continue;
        std::optional<engine::UiPlacement> placed = engine::FindUiPlacement(*slot);
        if (!placed) continue;
        const float d = engine::Vec2::Distance(placed->ScreenCenter(), screen);
        // With distances 12, 5 and 5 the result is index 2, as an equal distance replaces the
        // earlier find.
        if (d <= best) {
            best = d;
            nearest = static_cast<int>(i);
        }
    }
    return nearest;
}

bool InventoryUI::Shown() const {
    const GameObject* shown = togglableObject ? togglableObject.Get() : &gameObject();
    // Checks the whole hierarchy, so a view under a hidden parent counts as not shown even if its
    // own flag is on.
    return shown->activeInHierarchy();
}

bool InventoryUI::DropAreaContains(engine::Vec2 screen) const {
    return DontDropItemRect && engine::ScreenPointInside(*DontDropItemRect, screen);
}

void InventoryUI::Update() {
    if (!inv) return;
    if (!setUp_) SetUp();  // the inventory came after the start
    if (!inv->HasInitialized()) inv->Initialize(true, BroadcastEventType::InitializeInventory);
    if (generateUIFromSlotTemplate && !hasGenerated) {
        GenerateUI(inv->SlotAmount());
        // Set whether or not slots were made, so a missing template logs its error once and not
        // every frame.
        hasGenerated = true;
    }
    // The key is ignored during a drag, so the view is not hidden while a stack is being moved.
    if (hideInventory && toggleKey != engine::Key::None && engine::Input::GetKeyDown(toggleKey) && !isDraging) Toggle();
    // The two counts can differ; the smaller one keeps both index accesses in range.
    const int count = std::min(inv->SlotAmount(), static_cast<int>(slots.size()));
    for (int i = 0; i < count; ++i) Refresh(i);
}

void InventoryUI::Toggle() {
    if (isCraftInventory && dropOnCloseCrafting) {
        for (int i = 0; i < inv->SlotAmount(); ++i) {
            const Slot& s = (*inv)[i];
            if (!s.item) continue;
            // Each axis is spread separately: a randomFactor.x of 0.5 shifts x by -0.5 to 0.5. The
            // sum with dropPos is passed on without adding the view's own position.
            const engine::Vec3 spread{engine::Random::Range(-randomFactor.x, randomFactor.x),
                                      engine::Random::Range(-randomFactor.y, randomFactor.y),
                                      engine::Random::Range(-randomFactor.z, randomFactor.z)};
            InventoryController::DropItem(inv, s.amount, dropPos + spread, i, BroadcastEventType::DropItem, true);
        }
    }
    if (togglableObject) togglableObject->SetActive(!togglableObject->activeSelf());
}

void InventoryUI::Refresh(int index) {
    GameObject* ui = slots[static_cast<std::size_t>(index)].Get();
    if (!ui) return;
    const Slot& s = (*inv)[index];
    // Slots past the grid are not mirrored: with 9 cells, just indices 0 to 8 are. The values come
    // from the live slot, so a drag in progress does not reduce them.
    if (isCraftInventory && index < static_cast<int>(pattern.size())) {
        pattern[static_cast<std::size_t>(index)] = s.item;
        amount[static_cast<std::size_t>(index)] = s.amount;
    }
    const DragSlot* drag = isDraging ? dragSlot() : nullptr;
    const bool dragged = drag && drag->GetSlotNumber() == index;
    // Dragging 4 of 10 keeps the picture and labels the slot 6; dragging all 10 makes the slot
    // look empty although the inventory still holds the stack.
    const bool wholeStack = dragged && drag->GetAmount() >= s.amount;
    const Item* shown = s.item && !wholeStack ? s.ItemInstance() : nullptr;
    for (engine::Transform* t : ui->transform().children()) {
        GameObject& child = t->gameObject();
        // A bar or other addition under the slot is not one of its pictures.
        if (auto image = child.GetComponent<engine::Image>(); image && child.GetComponent<ItemDragHandler>()) {
            if (!shown) {
                image->sprite.clear();
                image->color = Clear;
            } else {
                image->sprite = HasPictures(*shown) ? GetNearestSprite(*shown, s.durability()) : shown->sprite;
                image->color = White;
            }
        }
        if (auto label = child.GetComponent<engine::Label>()) {
            if (!shown)
                label->text.clear();
            else if (dragged)
                label->text = std::to_string(s.amount - drag->GetAmount());
            else
                label->text = showAmount && shown->showAmount ? std::to_string(s.amount) : std::string();
        }
    }
    // Crafting slots get no tap handler, so tapping them uses nothing.
    if (!isCraftInventory) EnsureTap(*ui, index);
}

void InventoryUI::EnsureTap(GameObject& slotObject, int index) {
    auto button = slotObject.GetComponent<engine::Button>();
    if (!button) return;
    // Grows on demand: index 5 makes room for six records, and existing records are kept.
    if (taps_.size() <= static_cast<std::size_t>(index)) taps_.resize(static_cast<std::size_t>(index) + 1);
    SlotTap& tap = taps_[static_cast<std::size_t>(index)];
    // Runs every frame for each refreshed slot, so it stops early while the same button still
    // holds a live connection. A replaced button or a lost connection gets a new listener.
    if (tap.button == Ref<engine::Component>(button.Get()) && tap.connection.connected()) return;
    // Exactly one handler: whatever else was put on the slot's button goes.
    button->onClick.RemoveAllListeners();
    tap.button = button.Get();
    tap.connection = button->onClick.AddListener(*this, [this, index] { Tap(index); });
}

void InventoryUI::Tap(int index) {
    // The inventory is checked again at tap time, since SetInventory may have put in a smaller
    // one, or none, after the listener was added.
    if (!useOnClick || !inv || index >= inv->SlotAmount()) return;
    InventoryController::UseItemInSlot(inv, index, BroadcastEventType::UseItem, false);
}

}  // namespace Kervan
