#pragma once
// InventoryUI: one inventory shown as interface slots. Interface slot i shows inventory slot i;
// every frame each slot's picture children (the children that carry a picture and an
// ItemDragHandler) and text children are refreshed from the live slot, so the view never
// holds state of its own about what the slots contain. Tapping a slot uses its item (with
// useOnClick). The view hosts dragging: the handlers on the slot pictures move a floating copy
// of the stack (this view's copy of dragObj, with a DragSlot), and the canvas's ItemDropHandler
// decides on release where the stack goes.
//
// Slots are placed in content (`slots`), or made from slotTemplate under generatedUIParent once
// the inventory is known (generated slots are named by their index and stand where the
// template stands: the parent's layout, if any, places them).
//
// A view takes part in drops (InventoryController::inventoriesUI) while it is enabled after its
// set-up, also after it was hidden and shown again.
//
// Crafting views mirror their grid into `pattern` and `amount`; the product preview and the
// craft button belong to the crafting recipes.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Connection.h"
#include "engine/core/Math.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "game/inventory/Inventory.h"
#include "game/inventory/Item.h"

namespace Kervan {

class DragSlot;

struct Vector2Int {
    std::int32_t x = 0;
    std::int32_t y = 0;
    void Describe(engine::Fields& f);
};

class InventoryUI : public engine::Component {
   public:
    bool generateUIFromSlotTemplate = false;
    engine::Ref<engine::GameObject> generatedUIParent;
    engine::Ref<engine::GameObject> slotTemplate;
    engine::Ref<engine::Canvas> canvas;
    engine::Ref<engine::GameObject> DontDropItemRect;  // its rectangle is this view's drop area
    std::vector<engine::Ref<engine::GameObject>> slots;
    bool showAmount = true;
    engine::Ref<engine::GameObject> dragObj;  // the template; this view's own copy once set up
    bool hideDragObj = false;
    bool useOnClick = false;
    engine::Color outlineColor{};
    float outlineSize = 0;
    bool hideInventory = false;
    engine::Key toggleKey = engine::Key::None;
    engine::Ref<engine::GameObject> togglableObject;
    bool dropOnCloseCrafting = false;
    engine::Vec3 dropPos{};
    engine::Vec3 randomFactor{};
    engine::Ref<Inventory> inv;
    bool isCraftInventory = false;
    Vector2Int gridSize;
    bool allowsPatternCrafting = false;
    std::vector<std::int32_t> productSlotsIndex;

    // Run time.
    bool isDraging = false;
    std::optional<int> dragSlotNumber;
    bool shouldSwap = false;
    std::vector<engine::Ref<Item>> pattern;
    std::vector<std::int32_t> amount;
    bool hasGenerated = false;

    void Describe(engine::Fields& f) override;
    void OnCreate() override;
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void SetInventory(engine::Ref<Inventory> inventory) { inv = inventory; }
    engine::Ref<Inventory> GetInventory() const { return inv; }
    // Makes `slotAmount` slots from slotTemplate; they become `slots`.
    std::vector<engine::Ref<engine::GameObject>> GenerateUI(int slotAmount);

    // The picture for a durability: see the rule in the source. The item must have pictures.
    static std::string GetNearestSprite(const Inventory& inventory, int durability, int slot);
    static std::string GetNearestSprite(const Item& item, int durability);

    // The drag copy's record; none before the view is set up.
    DragSlot* dragSlot() const;
    // The shown interface slot whose centre is nearest to a screen point (the later one on a
    // tie); -1 when none is shown.
    int NearestSlot(engine::Vec2 screen) const;
    // Shown: its togglable object (or, without one, the view itself) is active.
    bool Shown() const;
    // Its drop area is shown and holds the screen point.
    bool DropAreaContains(engine::Vec2 screen) const;
    // Puts `object` as a picture child of slot `slot`: it gets a drag handler and a tooltip.
    void EquipPicture(engine::GameObject& picture, int slot);

   private:
    void SetUp();
    void MakeDragCopy();
    void Register();
    void Unregister();
    void Toggle();
    void Refresh(int index);
    void EnsureTap(engine::GameObject& slotObject, int index);
    void Tap(int index);

    bool setUp_ = false;
    struct SlotTap {
        engine::Ref<engine::Component> button;
        engine::Connection connection;
    };
    std::vector<SlotTap> taps_;
};

}  // namespace Kervan
