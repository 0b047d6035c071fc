#pragma once
// The item card: opened by a tap on an item of the hero panel, it shows the item's picture,
// name and level requirement, and its bonus against what the hero wears in the same slot.
// Equip (for an owned item) and Remove (for a worn one) move the item between the owned items
// and the hero inventory; an item above the hero's level cannot be equipped: the button shows
// the blocked picture, cannot be pressed, and the level reads red.
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/foundation/Saver.h"
#include "game/inventory/Inventory.h"
#include "game/inventory/InventoryHandler.h"

namespace game {

class BonusParamInfo;
class ItemBonusProvider;

class ItemInfo : public engine::Component {
   public:
    static constexpr engine::Color Blocked{1, 0, 0, 1};
    static constexpr engine::Color Allowed{1, 1, 1, 1};

    engine::Ref<ItemBonusProvider> _itemBonusProvider;
    engine::Ref<engine::Image> _icon;
    std::string _normal;  // the Equip button's pictures: allowed, level too low
    std::string _block;
    engine::Ref<engine::Label> _caption;
    engine::Ref<engine::Label> _equipText;
    engine::Ref<engine::Label> _minLevelText;
    engine::Ref<engine::GameObject> _equipButton;
    engine::Ref<engine::GameObject> _removeButton;
    engine::Ref<BonusParamInfo> _bonusParamWeapon;
    engine::Ref<BonusParamInfo> _bonusParamArmor;
    engine::Ref<Kervan::Inventory> _inventoryAll;   // the owned items
    engine::Ref<Kervan::Inventory> _inventoryHero;  // the hero's equipment
    std::optional<Kervan::InventoryHandler::UseItemEventArgs> _e;
    int heroTargetSlot = 0;  // 0 weapon, 1 armour

    void Describe(engine::Fields& f) override;
    static void Messages(engine::MessageTable& m);
    void OnCreate() override;

    void Show(const HeroData& hero, const Kervan::InventoryHandler::UseItemEventArgs& e, bool isOn);
    void Eqiup();
    void Remove();
    void Hide();
};

}  // namespace game
