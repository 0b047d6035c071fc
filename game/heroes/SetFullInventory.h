#pragma once
// The owned-items view: the items of Saver.inventory of one category at a time, chosen by its
// tabs. The view is rebuilt from the saved list whenever a tab is chosen or UpdateInventory is
// called (the hero panel does after each equipment change); in between it shows what the
// inventory views make of the owned-items inventory.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Image.h"
#include "game/inventory/Inventory.h"
#include "game/inventory/InventoryUI.h"
#include "game/inventory/ItemGroup.h"

namespace game {

class SetFullInventory : public engine::Component {
   public:
    std::vector<engine::Ref<Kervan::ItemGroup>> _itemGroups;  // one category per tab
    engine::Ref<Kervan::Inventory> _inventory;
    engine::Ref<Kervan::InventoryUI> _inventoryUI;
    std::vector<engine::Ref<engine::Image>> _buttons;  // the tabs; a button beside each image chooses it
    std::string _on;
    std::string _off;
    int _index = 0;

    void Describe(engine::Fields& f) override;
    static void Messages(engine::MessageTable& m);
    void OnCreate() override;

    void Set(int index);
    void UpdateInventory() { Set(_index); }
};

}  // namespace game
