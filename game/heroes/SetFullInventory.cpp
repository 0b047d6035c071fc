#include "game/heroes/SetFullInventory.h"

#include <algorithm>
#include <map>

#include "engine/content/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "game/foundation/Data.h"
#include "game/inventory/InventoryController.h"
#include "game/inventory/Recipe.h"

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
    f("_craftInventory", _craftInventory);
}

void SetFullInventory::Messages(engine::MessageTable& m) {
    m.On("UpdateInventory", &SetFullInventory::UpdateInventory);
    m.On("Set", &SetFullInventory::Set);
}

void SetFullInventory::OnCreate() {
    for (std::size_t i = 0; i < _buttons.size(); ++i) {
        if (!_buttons[i]) continue;
        if (auto button = _buttons[i]->GetComponent<engine::Button>()) {
            const int index = static_cast<int>(i);
            button->onClick.AddListener(*this, [this, index] { Set(index); });
        }
    }
}

void SetFullInventory::OnStart() { ListenToCrafts(); }

void SetFullInventory::ListenToCrafts() {
    // The broadcaster may come up after this view has started.
    if (crafts_.connected() || !Kervan::InventoryHandler::current) return;
    crafts_ = Kervan::InventoryHandler::current->OnCraftItem.Connect(this, &SetFullInventory::Crafted);
}

void SetFullInventory::OnDestroy() {
    if (Kervan::InventoryHandler::current) Kervan::InventoryHandler::current->OnCraftItem.Disconnect(this);
}

void SetFullInventory::Crafted(engine::Ref<Kervan::InventoryHandler>,
                               const Kervan::InventoryHandler::CraftItemEventArgs* e) {
    // Previews and crafts that made nothing change nothing owned.
    Saver* saver = Game::Data::saver.Get();
    if (!e || !e->wasCrafted || !saver || e->inv != _craftInventory || !e->result || !e->grid.items || !e->grid.amounts)
        return;
    auto& names = saver->inventory;
    auto useUp = [&names](const Kervan::Item* item, int amount) {
        for (int i = 0; i < amount && item; ++i)
            if (auto it = std::find(names.begin(), names.end(), item->itemName); it != names.end()) names.erase(it);
    };
    const auto& cells = *e->grid.items;
    if (const Kervan::PatternRecipe* shape = e->patternRecipe.Get()) {
        for (std::size_t j = 0; j < cells.size() && j < shape->amountPattern.size(); ++j)
            useUp(cells[j].Get(), shape->amountPattern[j]);
    } else if (const Kervan::Recipe* recipe = e->recipe.Get()) {
        // The cells took their factors as crafting matched them: the first of their kind not taken.
        std::vector<bool> taken(recipe->factors.size(), false);
        for (const auto& cell : cells) {
            if (!cell) continue;
            const std::size_t count = std::min({recipe->factors.size(), recipe->amountFactors.size(),
                                                static_cast<std::size_t>(std::max(recipe->numberOfFactors, 0))});
            for (std::size_t f = 0; f < count; ++f)
                if (!taken[f] && recipe->factors[f] == cell) {
                    taken[f] = true;
                    useUp(cell.Get(), recipe->amountFactors[f]);
                    break;
                }
        }
    }
    for (std::size_t k = 0; k < e->result.items->size() && k < e->result.amounts->size(); ++k)
        for (int i = 0; i < (*e->result.amounts)[k] && (*e->result.items)[k]; ++i)
            names.push_back((*e->result.items)[k]->itemName);
}

void SetFullInventory::Set(int index) {
    if (index < 0 || index >= static_cast<int>(_itemGroups.size())) {
        engine::Log::Error("SetFullInventory: there is no tab " + std::to_string(index));
        return;
    }
    for (std::size_t i = 0; i < _buttons.size(); ++i)
        if (_buttons[i]) _buttons[i]->sprite = static_cast<int>(i) == index ? _on : _off;
    _index = index;
    ListenToCrafts();
    if (!_inventory) return;
    // Whole stacks go: a stack left behind would be added to again below.
    for (int i = 0; i < _inventory->SlotAmount(); ++i)
        if (const int amount = (*_inventory)[i].amount; (*_inventory)[i].item && amount > 0)
            InventoryController::RemoveItemInSlot(_inventory, i, amount, true, nullptr, BroadcastEventType::RemoveItem);
    const Saver* saver = Game::Data::saver.Get();
    const Kervan::ItemGroup* group = _itemGroups[static_cast<std::size_t>(index)].Get();
    if (!saver || !group) return;
    // What lies in the crafting inventory is owned but shown there.
    std::map<std::string, int, std::less<>> elsewhere;
    if (const Kervan::Inventory* craft = _craftInventory.Get())
        for (const Kervan::Slot& s : craft->slots)
            if (s.item) elsewhere[s.item->itemName] += s.amount;
    for (const std::string& name : saver->inventory) {
        if (auto it = elsewhere.find(name); it != elsewhere.end() && it->second > 0) {
            --it->second;
            continue;
        }
        if (engine::Ref<Kervan::Item> item = group->GetItemWithItemName(name))
            InventoryController::AddItem(_inventory, item, 1, nullptr, BroadcastEventType::AddItem);
    }
}

}  // namespace game
