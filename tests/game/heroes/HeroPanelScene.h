/*
 * Builds the panel test world in two stages. The constructor fills plain members with items,
 * groups, bonus rows, hero looks and two inventories. Start then saves the heroes, enables the
 * inventories and calls BuildScene, which comes back through the BuildMoreScene override to wire
 * panel, views and card to those members. Tests tap a hero and then a slot, and read the outcome
 * from the widgets, the inventories and the saver. The static registries are shared with the game
 * code, so they are cleared both before and after a test.
 */
#pragma once
// The hero panel on top of the hero scene: the broadcaster, the hero inventory (weapon slot 0,
// armour slot 1, each with its item group), the owned-items inventory and its view with tabs, the
// panel with its labels, picture, health bar, placeholders and browse buttons, and the item card
// with its two bonus widgets. The hero and owned views are inventory views on a canvas, so taps go
// through the slots' buttons as a player's would.
#include <memory>
#include <string>
#include <vector>

#include "HeroScene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/castle/BonusParamInfo.h"
#include "game/combat/HealthBar.h"
#include "game/heroes/HeroArmature.h"
#include "game/heroes/HeroPanelTypes.h"
#include "game/heroes/ItemInfo.h"
#include "game/heroes/SetFullInventory.h"
#include "game/heroes/ShowInfo.h"
#include "game/inventory/HeroLevelGate.h"
#include "game/inventory/Inventory.h"
#include "game/inventory/InventoryController.h"
#include "game/inventory/InventoryHandler.h"
#include "game/inventory/InventoryUI.h"
#include "game/inventory/ItemGroup.h"

namespace heroes_test {

using Kervan::Inventory;
using Kervan::InventoryController;
using Kervan::Item;
using Kervan::ItemGroup;
using Kervan::Slot;

class HeroPanelTest : public HeroSceneTest {
   protected:
    static constexpr int OwnedSlots = 6;

    HeroPanelTest() {
        game::RegisterHeroPanelTypes();
        // The registries are static and would carry over whatever an earlier test in the same
        // process put there, so they are emptied before anything here is set up.
        ResetStatics();
        Gear(sword, "Sword", 1, "items/sword");
        Gear(mail, "Mail", 1, "items/mail");
        Gear(axe, "Axe", 2, "items/axe");
        Gear(plate, "Plate", 1, "items/plate");
        Gear(potion, "Potion", 1, "items/potion");
        // Has to follow Gear, which sets maxAmount to 1.
        potion.stackable = true;
        potion.maxAmount = 10;
        // The base class already holds rows for the sword (value 7, look 2) and the mail (value
        // 15, look 3). With these two the axe beats the sword 12 to 7 and the plate loses to the
        // mail 8 to 15, so a comparison can be tested in either direction.
        bonuses.itemsList.push_back({&axe, game::HeroBonusType::Weapon, 12, 3});
        bonuses.itemsList.push_back({&plate, game::HeroBonusType::Armor, 8, 2});
        // The base class covers armour looks 1 and 3 and weapon looks 1 and 2. The axe uses look 3
        // and the plate look 2, so the grid is widened here to 3 by 3 for the first two places, 18
        // armatures in all. A test that puts an axe or a plate on a hero in a third place needs a
        // larger bound.
        for (int position = 1; position <= 2; ++position)
            for (int armor : {1, 2, 3})
                for (int weapon : {1, 2, 3}) {
                    engine::ArmatureData a;
                    a.name = game::HeroArmatureName(position, armor, weapon);
                    a.animations = {{"death", DeathSeconds, 1}, {"run", 0.4f, 0}, {"idle", 1.0f, 0}};
                    skeleton.armatures.push_back(a);
                }
        Group(weapons, "Weapons", {&sword, &axe});
        Group(armours, "Armours", {&mail, &plate});
        Group(potions, "Potions", {&potion});
        hero.SetName("HeroInventory");
        // The slots have to exist before their whitelists are set. Replacing the vector later
        // would drop the whitelists that keep weapons in slot 0 and armours in slot 1.
        hero.inventorySlots = {Slot(), Slot()};
        hero.inventorySlots[0].whitelist = &weapons;
        hero.inventorySlots[1].whitelist = &armours;
        hero._interactiable = Kervan::InventoryProtection::InventoryToInventory |
                              Kervan::InventoryProtection::SlotToSlot | Kervan::InventoryProtection::Add |
                              Kervan::InventoryProtection::Remove | Kervan::InventoryProtection::Use;
        owned.SetName("OwnedItems");
        owned.inventorySlots.assign(OwnedSlots, Slot());
        owned._interactiable = hero._interactiable;
        drag = &templates->CreateObject("Drag");
        drag->AddComponent<engine::RectTransform>();
        templates->CreateObject("Icon", &drag->transform()).AddComponent<engine::Image>();
    }
    // The destructor body runs before the members are destroyed, so the static registries are
    // emptied while hero and owned still exist.
    ~HeroPanelTest() override { ResetStatics(); }

    static void ResetStatics() {
        InventoryController::inventories.clear();
        InventoryController::inventoriesUI.clear();
        Kervan::InventoryHandler::current = nullptr;
        Kervan::HeroLevelGate::shownLevel = nullptr;
        game::ShowInfo::minLevel = 0;
        game::SpawnPoint::instance = nullptr;
    }
    // minLevel counts from 1 while a saved hero's level counts from 0: the axe with 2 is open to a
    // hero whose level is 1.
    static void Gear(Item& item, const std::string& name, int minLevel, const std::string& sprite) {
        item.SetName(name);
        item.itemName = name;
        item.maxAmount = 1;
        item.minLevel = minLevel;
        item.sprite = sprite;
    }
    static void Group(ItemGroup& group, const std::string& name, std::vector<Item*> items) {
        group.SetName(name);
        group.strId = name;
        for (Item* i : items) group.itemsList.emplace_back(i);
    }

    // The scene with `heroes` saved and as many hero places, started and every hero placed.
    void Start(std::vector<game::HeroData> heroes) {
        // Read before the move below, which leaves the vector without a dependable size.
        const int places = static_cast<int>(heroes.size());
        saver.heroes = std::move(heroes);
        // Both inventories are members of the fixture rather than components of the scene, so they
        // are enabled by hand, and before the scene that uses them is built.
        hero.OnEnable();
        owned.OnEnable();
        BuildScene(places);
        // Heroes are placed one a frame, so this runs one frame per hero plus two spare: a single
        // hero gets 3 frames.
        Frames(places + 2);
    }

    // Called by BuildScene before any root is finished, so the fields below are set before the
    // objects are completed. Only Inventories is a root of its own and has to be returned; the
    // panel, the owned view and the card hang under ui and are finished with it.
    std::vector<engine::GameObject*> BuildMoreScene(engine::GameObject& ui) override {
        engine::GameObject& handlerGo = scene.CreateObjectDeferred("Inventories");
        handler = &handlerGo.AddComponent<Kervan::InventoryHandler>();
        ui.AddComponent<engine::Canvas>();

        engine::GameObject& panelGo = Make("HeroPanel", ui);
        panel = &panelGo.AddComponent<game::ShowInfo>();
        panel->unitName = &Make("Name", panelGo).AddComponent<engine::Label>();
        panel->unitDesc = &Make("Story", panelGo).AddComponent<engine::Label>();
        panel->primaryIcon = &Make("Picture", panelGo).AddComponent<engine::Image>();
        panel->xpText = &Make("Xp", panelGo).AddComponent<engine::Label>();
        panel->lvlText = &Make("Level", panelGo).AddComponent<engine::Label>();
        panel->attr1 = &Make("Damage", panelGo).AddComponent<engine::Label>();
        panel->attr2 = &Make("Hp", panelGo).AddComponent<engine::Label>();
        engine::GameObject& bar = Make("HealthBar", panelGo);
        panel->healthBar = &bar.AddComponent<game::HealthBar>();
        panel->healthBar->frontBar = &Make("Front", bar).AddComponent<engine::Image>();
        panel->_inventory = &hero;
        panel->_bonusProvider = &bonuses;
        panel->placeHolders = {&Make("WeaponEmpty", panelGo), &Make("ArmorEmpty", panelGo)};
        panel->_buttonLeft = &Make("Left", panelGo).AddComponent<engine::Button>();
        panel->_buttonRight = &Make("Right", panelGo).AddComponent<engine::Button>();
        panel->_names = {"Aldric", "Brenna", "Corin", "Dagna", "Edric"};
        panel->_stories = {"story 1", "story 2", "story 3", "story 4", "story 5"};
        heroView = &View("Equipment", panelGo, hero, 2);
        heroView->useOnClick = true;

        engine::GameObject& ownedGo = Make("Owned", panelGo);
        ownedView = &View("Slots", ownedGo, owned, OwnedSlots);
        ownedView->useOnClick = true;
        full = &ownedGo.AddComponent<game::SetFullInventory>();
        // The order gives the tab numbers: Set(0) is weapons, Set(1) armours, Set(2) potions. The
        // tab pictures added in the loop below have to follow the same order.
        full->_itemGroups = {&weapons, &armours, &potions};
        full->_inventory = &owned;
        full->_inventoryUI = ownedView;
        full->_on = "ui/tab_on";
        full->_off = "ui/tab_off";
        for (const char* tab : {"TabWeapons", "TabArmours", "TabPotions"}) {
            engine::GameObject& t = Make(tab, ownedGo);
            full->_buttons.emplace_back(&t.AddComponent<engine::Image>());
            t.AddComponent<engine::Button>();
        }
        // An entry names a target object and a method as a string, which the compiler does not
        // check. Both events call the owned object, so its list is updated after a move and when
        // the panel is shown.
        panel->OnItemMoved = {{&ownedGo, "UpdateInventory", ""}};
        panel->OnShow = {{&ownedGo, "UpdateInventory", ""}};

        engine::GameObject& cardGo = Make("Card", panelGo);
        cardGo.SetActive(false);
        card = &cardGo.AddComponent<game::ItemInfo>();
        card->_itemBonusProvider = &bonuses;
        card->_icon = &Make("Icon", cardGo).AddComponent<engine::Image>();
        card->_normal = "ui/equip";
        card->_block = "ui/equip_blocked";
        card->_caption = &Make("Caption", cardGo).AddComponent<engine::Label>();
        card->_equipText = &Make("Worn", cardGo).AddComponent<engine::Label>();
        card->_minLevelText = &Make("MinLevel", cardGo).AddComponent<engine::Label>();
        engine::GameObject& equip = Make("Equip", cardGo);
        equip.AddComponent<engine::Image>();
        equip.AddComponent<engine::Button>();
        card->_equipButton = &equip;
        engine::GameObject& remove = Make("Remove", cardGo);
        remove.AddComponent<engine::Button>();
        card->_removeButton = &remove;
        card->_bonusParamWeapon = &Widget("BonusWeapon", cardGo);
        card->_bonusParamArmor = &Widget("BonusArmor", cardGo);
        card->_inventoryAll = &owned;
        card->_inventoryHero = &hero;
        panel->_itemInfo = card;
        return {&handlerGo};
    }

    engine::GameObject& Make(const std::string& name, engine::GameObject& parent) {
        return scene.CreateObjectDeferred(name, &parent.transform());
    }
    game::BonusParamInfo& Widget(const std::string& name, engine::GameObject& parent) {
        engine::GameObject& go = Make(name, parent);
        auto& info = go.AddComponent<game::BonusParamInfo>();
        info._up = &Make("Up", go);
        info._down = &Make("Down", go);
        info._value = &Make("Value", go).AddComponent<engine::Label>();
        return info;
    }
    // An inventory view of `count` slots, each a button with a picture child.
    Kervan::InventoryUI& View(const std::string& name, engine::GameObject& parent, Inventory& inv, int count) {
        // Callers pass the same count as the inventory has slots, 2 for hero and OwnedSlots for
        // owned, so position i in view.slots stands for inventory slot i.
        engine::GameObject& go = Make(name, parent);
        auto& view = go.AddComponent<Kervan::InventoryUI>();
        view.inv = &inv;
        view.dragObj = drag;
        for (int i = 0; i < count; ++i) {
            engine::GameObject& slot = Make("Slot", go);
            slot.AddComponent<engine::Button>();
            Make("Icon", slot).AddComponent<engine::Image>();
            view.slots.emplace_back(&slot);
        }
        return view;
    }

    // Taps, as the player does: a hero object (or anything) in the world, a slot of a view.
    void TapWorld(engine::GameObject* object) { game::EventManager::TriggerEvent(game::EventNames::UserClick, object); }
    // The click goes through the slot's Button, as a real tap would. The index is not range
    // checked and must be below the view's slot count.
    void TapSlot(Kervan::InventoryUI& view, int slot) {
        view.slots[static_cast<std::size_t>(slot)]->GetComponent<engine::Button>()->Click();
    }
    bool Shown(const engine::Component& c) const { return c.gameObject().activeInHierarchy(); }
    std::string Text(const engine::Ref<engine::Label>& label) const { return label->text; }
    // Gives a dash for an empty slot, so tests can compare one string whether or not an item is
    // there.
    std::string SlotItem(const Inventory& inv, int slot) const {
        const Item* item = inv[slot].item.Get();
        return item ? item->itemName : "-";
    }
    // The object must carry a HeroView. A view whose armature is not set yields an empty string.
    std::string MapLook(engine::GameObject* heroObject) const {
        auto a = ViewOf(heroObject)->armature();
        return a ? a->armatureName : "";
    }
    std::string PanelLook() const {
        return panel->_armature ? panel->_armature->GetComponent<engine::ArmatureComponent>()->armatureName : "";
    }

    TestItem axe, plate, potion;
    ItemGroup weapons, armours, potions;
    Inventory hero, owned;
    engine::GameObject* drag = nullptr;
    Kervan::InventoryHandler* handler = nullptr;
    game::ShowInfo* panel = nullptr;
    game::ItemInfo* card = nullptr;
    game::SetFullInventory* full = nullptr;
    Kervan::InventoryUI* heroView = nullptr;
    Kervan::InventoryUI* ownedView = nullptr;
};

}  // namespace heroes_test
