#pragma once
// What a drag carries: put on a view's drag copy when the view is set up, filled when a drag
// begins.
#include <cstdint>

#include "engine/core/Component.h"
#include "game/inventory/Inventory.h"
#include "game/inventory/Item.h"

namespace Kervan {

class InventoryUI;

class DragSlot : public engine::Component {
   public:
    std::int32_t GetAmount() const { return amount; }
    void SetAmount(std::int32_t value) { amount = value; }
    std::int32_t GetDurability() const { return durability; }
    void SetDurability(std::int32_t value) { durability = value; }
    engine::Ref<Item> GetItem() const { return item; }
    void SetItem(engine::Ref<Item> value) { item = value; }
    std::int32_t GetSlotNumber() const { return slotNumber; }
    void SetSlotNumber(std::int32_t value) { slotNumber = value; }
    engine::Ref<InventoryUI> GetInvUI() const { return invUI; }
    void SetInvUI(engine::Ref<InventoryUI> value) { invUI = value; }
    engine::Ref<Inventory> GetInv() const { return inv; }
    void SetInv(engine::Ref<Inventory> value) { inv = value; }

   private:
    std::int32_t amount = 0;
    std::int32_t durability = 0;
    engine::Ref<Item> item;  // the template
    std::int32_t slotNumber = 0;
    engine::Ref<InventoryUI> invUI;
    engine::Ref<Inventory> inv;
};

}  // namespace Kervan
