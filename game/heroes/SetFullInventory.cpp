/*
 * Shows the owned items of one tab at a time. Each button calls Set with its own position; Set
 * marks that button, empties the inventory and refills it with the saved names that the tab's item
 * group knows. The contents are rebuilt from the saved list on each switch, so the inventory is a
 * filtered view of that list.
 */
#include "game/heroes/SetFullInventory.h"

#include "engine/content/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "game/foundation/Data.h"
#include "game/inventory/InventoryController.h"

namespace game {

using Kervan::BroadcastEventType;
using Kervan::InventoryController;

void SetFullInventory::Describe(engine::Fields& f) {
    f("_itemGroups", _itemGroups);
    f("_inventory", _inventory);
    f("_inventoryUI", _inventoryUI);
    f("_buttons", _buttons);
    f("_on", _on);
    f("_off", _off);
    f("_index", _index);
}

void SetFullInventory::Messages(engine::MessageTable& m) {
    m.On("UpdateInventory", &SetFullInventory::UpdateInventory);
    m.On("Set", &SetFullInventory::Set);
}

void SetFullInventory::OnCreate() {
    for (std::size_t i = 0; i < _buttons.size(); ++i) {
        if (!_buttons[i]) continue;
        if (auto button = _buttons[i]->GetComponent<engine::Button>()) {
            // A copy for each button, because the handler runs long after the loop variable is
            // gone.
            const int index = static_cast<int>(i);
            button->onClick.AddListener(*this, [this, index] { Set(index); });
        }
    }
}

void SetFullInventory::Set(int index) {
    if (index < 0 || index >= static_cast<int>(_itemGroups.size())) {
        engine::Log::Error("SetFullInventory: there is no tab " + std::to_string(index));
        return;
    }
    for (std::size_t i = 0; i < _buttons.size(); ++i)
        if (_buttons[i]) _buttons[i]->sprite = static_cast<int>(i) == index ? _on : _off;
    // Remembered even when there is no inventory to fill.
    _index = index;
    if (!_inventory) return;
    // Whole stacks go: a stack left behind would be added to again below.
    for (int i = 0; i < _inventory->SlotAmount(); ++i)
        if (const int amount = (*_inventory)[i].amount; (*_inventory)[i].item && amount > 0)
            InventoryController::RemoveItemInSlot(_inventory, i, amount, true, nullptr, BroadcastEventType::RemoveItem);
    // Without a saver or a group, the inventory stays as emptied above.
    const Saver* saver = Game::Data::saver.Get();
    const Kervan::ItemGroup* group = _itemGroups[static_cast<std::size_t>(index)].Get();
    if (!saver || !group) return;
    // Names are added one by one, so duplicates count: for sword, helmet, sword and a group that
    // holds only the sword, AddItem runs twice and the helmet is skipped.
    for (const std::string& name : saver->inventory)
        if (engine::Ref<Kervan::Item> item = group->GetItemWithItemName(name))
            InventoryController::AddItem(_inventory, item, 1, nullptr, BroadcastEventType::AddItem);
}

}  // namespace game
