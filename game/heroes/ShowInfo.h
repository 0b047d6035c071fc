#pragma once
// The hero panel. It opens for a hero tapped on the map, in a heal home or through the hero
// button (a "UserClick" whose object leads to a HeroView), never for the castle; every other
// click closes it. It shows the hero's display name and story, experience and level, damage and
// maximum hit points, a picture of the hero's current look, and the hero's two equipment slots
// through the hero inventory (slot 0 the weapon, slot 1 the armour).
//
// Every move between the hero inventory and another one is written to the shown hero's saved
// record and to the owned-item list (Saver.inventory) at once; then the hero's numbers are
// worked out again, the hero on the map takes its new look and the panel redraws.
//
// Display names and stories go by the hero's place in Saver.heroes. There are five of each; a
// hero placed beyond them takes the name and story of its place modulo five, the name followed
// by the round it is in ("Aldric 2" for the sixth hero), so no two heroes read alike.
//
// The panel publishes the 0-based level of the hero it showed last (minLevel); moves between
// inventories read it as their level gate.
#include <string>
#include <vector>

#include "engine/anim/Skeleton.h"
#include "engine/core/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/foundation/MyEvent.h"
#include "game/heroes/HeroController.h"
#include "game/inventory/Inventory.h"
#include "game/inventory/InventoryHandler.h"

namespace game {

class Attack;
class DamageTaker;
class HealthBar;
class HeroView;
class ItemBonusProvider;
class ItemInfo;
class UnitInfo;

class ShowInfo : public engine::Component {
   public:
    static constexpr int NameCount = 5;

    engine::Ref<engine::Label> unitName;
    engine::Ref<engine::Label> unitDesc;
    engine::Ref<engine::Image> primaryIcon;  // the hero picture is placed under it
    engine::Ref<engine::Label> xpText;
    engine::Ref<engine::Label> lvlText;
    engine::Ref<engine::Label> attr1;  // damage per hit
    engine::Ref<engine::Label> attr2;  // maximum hit points
    engine::Ref<HealthBar> healthBar;
    // Raised after the panel was filled, and after each equipment change: calls configured in
    // content (an object and the name of a method its components handle).
    std::vector<engine::PersistentCall> OnShow;
    std::vector<engine::PersistentCall> OnItemMoved;
    engine::Ref<Kervan::Inventory> _inventory;  // the hero inventory
    engine::Ref<ItemBonusProvider> _bonusProvider;
    std::vector<engine::Ref<engine::GameObject>> placeHolders;  // empty-slot pictures: weapon, armour
    engine::Ref<engine::Button> _buttonLeft;
    engine::Ref<engine::Button> _buttonRight;
    std::vector<std::string> _names;
    std::vector<std::string> _stories;
    engine::Ref<ItemInfo> _itemInfo;
    engine::Ref<engine::GameObject> _armature;  // the hero picture shown now
    engine::Ref<HeroView> _hv;
    HeroRecord _heroData;
    engine::Ref<Attack> _attack;
    engine::Ref<DamageTaker> _damageTaker;

    static int minLevel;

    void Describe(engine::Fields& f) override;
    static void Messages(engine::MessageTable& m);
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

    void UserClick(EventObject obj, const std::string* param);
    void ChangeHero(int dir);
    void ShowUnitInfo(UnitInfo& unitInfo, HeroView& hv);
    void UpdateBonus();
    void Use(engine::Ref<Kervan::InventoryHandler> sender, const Kervan::InventoryHandler::UseItemEventArgs* e);
    void Add(engine::Ref<Kervan::InventoryHandler> sender,
             const Kervan::InventoryHandler::SwapItemsTrhuInvEventArgs* e);
    void HideUnitInfo();

    // The display name and story for a place in Saver.heroes (see the rule above).
    std::string DisplayName(int position) const;
    std::string Story(int position) const;

   private:
    void Raise(const std::vector<engine::PersistentCall>& event);
    void ListenToSwaps(bool on);
    // The name of the item a slot of `inv` holds now; empty for an empty slot.
    static std::string ItemNameIn(const Kervan::Inventory* inv, std::optional<std::int32_t> slot);
};

}  // namespace game
