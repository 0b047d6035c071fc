/*
 * Fills the hero panel from a clicked hero and keeps the saved game in step with that hero's
 * equipment. A click, or a browse button that imitates one, runs through UserClick to
 * ShowUnitInfo, which ties the panel to one saved record, draws it and rebuilds the two equipment
 * slots. From then on Add turns each swap with the hero inventory into changes of the record and
 * the owned-item list, and UpdateBonus redraws from the record. The order matters: swaps are
 * ignored while the slots are being rebuilt, and the record is changed before anything is drawn
 * from it.
 */
#include "game/heroes/ShowInfo.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/content/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/combat/Attack.h"
#include "game/combat/DamageTaker.h"
#include "game/combat/HealthBar.h"
#include "game/foundation/Data.h"
#include "game/foundation/EventManager.h"
#include "game/heroes/HeroArmature.h"
#include "game/heroes/HeroView.h"
#include "game/heroes/ItemBonus.h"
#include "game/heroes/ItemInfo.h"
#include "game/heroes/SpawnPoint.h"
#include "game/heroes/UnitInfo.h"
#include "game/inventory/HeroLevelGate.h"
#include "game/inventory/InventoryController.h"
#include "game/inventory/ItemGroup.h"
#include "game/services/TutorController.h"

namespace game {

using Kervan::BroadcastEventType;
using Kervan::InventoryController;
using Kervan::InventoryHandler;

// Static, so the level gate installed in OnCreate needs no panel to read it; it reads 0 until a
// hero has been shown.
int ShowInfo::minLevel = 0;

namespace {

// An object whose UnitInfo carries this unitName closes the panel but never opens it.
constexpr const char* CastleName = "Castle";
constexpr float PictureScale = 0.11f;
constexpr int WeaponSlot = 0;
constexpr int ArmorSlot = 1;

// A label left unset in content is skipped, so a panel without it still works.
void SetText(const engine::Ref<engine::Label>& label, std::string text) {
    if (label) label->SetText(std::move(text));
}

// One occurrence, the first.
void RemoveOne(std::vector<std::string>& names, const std::string& name) {
    // Owned items are plain names, and two equal items are two entries. Removing "axe" from axe,
    // bow, axe leaves bow, axe; a name that is not there changes nothing.
    if (auto it = std::find(names.begin(), names.end(), name); it != names.end()) names.erase(it);
}

}  // namespace

// Names what content sets up. The fields _armature, _hv, _heroData, _attack and _damageTaker are
// left out because ShowUnitInfo and UpdateBonus fill them at run time.
void ShowInfo::Describe(engine::Fields& f) {
    f("unitName", unitName);
    f("unitDesc", unitDesc);
    f("primaryIcon", primaryIcon);
    f("xpText", xpText);
    f("lvlText", lvlText);
    f("attr1", attr1);
    f("attr2", attr2);
    f("healthBar", healthBar);
    f("OnShow", OnShow);
    f("OnItemMoved", OnItemMoved);
    f("_inventory", _inventory);
    f("_bonusProvider", _bonusProvider);
    f("placeHolders", placeHolders);
    f("_buttonLeft", _buttonLeft);
    f("_buttonRight", _buttonRight);
    f("_names", _names);
    f("_stories", _stories);
    f("_itemInfo", _itemInfo);
}

// Senders reach these handlers by the strings, so a string changed here must also change in every
// call that sends it.
void ShowInfo::Messages(engine::MessageTable& m) {
    m.On("HideUnitInfo", &ShowInfo::HideUnitInfo);
    m.On("UpdateBonus", &ShowInfo::UpdateBonus);
}

void ShowInfo::OnCreate() {
    // Moves between inventories gate items by the level of the hero shown here.
    Kervan::HeroLevelGate::shownLevel = [] { return ShowInfo::minLevel; };
}

// The click listener stays connected while the panel is hidden, since a click is what opens it
// again. The item-use listener stays connected as well, which is why Use checks that the panel is
// active.
void ShowInfo::OnStart() {
    EventManager::StartListening(EventNames::UserClick, this, &ShowInfo::UserClick);
    HideUnitInfo();
    if (InventoryHandler::current) InventoryHandler::current->OnUseItem.Connect(this, &ShowInfo::Use);
    if (_buttonLeft) _buttonLeft->onClick.AddListener(*this, [this] { ChangeHero(-1); });
    if (_buttonRight) _buttonRight->onClick.AddListener(*this, [this] { ChangeHero(1); });
}

// Also drops the swap listener, which ShowUnitInfo connects and OnStart does not.
void ShowInfo::OnDestroy() {
    EventManager::StopListening(EventNames::UserClick, this, &ShowInfo::UserClick);
    if (InventoryHandler::current) {
        InventoryHandler::current->OnUseItem.Disconnect(this);
        InventoryHandler::current->OnSwapTrhuInventory.Disconnect(this);
    }
}

void ShowInfo::HideUnitInfo() { gameObject().SetActive(false); }

// Hides first and opens last, so every early way out, such as a null object, the castle or an
// object without a HeroView, leaves the panel closed.
void ShowInfo::UserClick(EventObject obj, const std::string* /*param*/) {
    HideUnitInfo();
    if (!obj) return;
    engine::Ref<UnitInfo> info = obj->GetComponentInChildren<UnitInfo>(true);
    engine::Log::Error(obj->name());
    // The hero button sends the hero's info child, the map and the heal homes the hero itself.
    engine::Ref<HeroView> hv;
    if (engine::Transform* parent = obj->transform().parent()) hv = parent->gameObject().GetComponent<HeroView>();
    if (!hv) hv = obj->GetComponent<HeroView>();
    if (info && info->unitName != CastleName && hv) ShowUnitInfo(*info, *hv);
}

// Goes through the click handler, so a browsed hero passes the same checks as a tapped one. With
// no heroes placed the object is null and the panel just closes.
void ShowInfo::ChangeHero(int dir) {
    if (!SpawnPoint::instance) return;
    UserClick(SpawnPoint::instance->GetHeroRound(dir), nullptr);
}

// The remainder picks the name and the quotient the round. With five names, position 11 gives 11 %
// 5 = 1 and 11 / 5 = 2, so the second name followed by 3. Round 0 gets no number.
std::string ShowInfo::DisplayName(int position) const {
    if (_names.empty() || position < 0) return {};
    const std::size_t count = _names.size();
    const std::size_t round = static_cast<std::size_t>(position) / count;
    const std::string& name = _names[static_cast<std::size_t>(position) % count];
    return round == 0 ? name : fmt::format("{0} {1}", name, round + 1);
}

// Wraps by the length of its own list, which need not match that of the names, and adds no round
// number: with five stories, positions 0 and 5 read the same.
std::string ShowInfo::Story(int position) const {
    if (_stories.empty() || position < 0) return {};
    return _stories[static_cast<std::size_t>(position) % _stories.size()];
}

// Binds the panel to the hero first, then fills the labels, activates the panel, redraws the look
// and rebuilds the slots. Everything after the record lookup works on _heroData, so a hero without
// a record stops there.
void ShowInfo::ShowUnitInfo(UnitInfo& /*unitInfo*/, HeroView& hv) {
    if (TutorController::instance) TutorController::instance->ShowHandItem();
    // With a single hero a step in either direction would lead back to the same one, so the
    // buttons are hidden.
    const bool browse = SpawnPoint::instance && SpawnPoint::instance->Count() > 1;
    if (_buttonLeft) _buttonLeft->gameObject().SetActive(browse);
    if (_buttonRight) _buttonRight->gameObject().SetActive(browse);
    _hv = &hv;
    minLevel = hv.Lvl();
    // Off until the slots have been refilled below; otherwise a swap raised by the refill would be
    // taken for a change of equipment and written to the record.
    ListenToSwaps(false);
    _damageTaker = hv.GetComponentInChildren<DamageTaker>(true);
    _attack = hv.GetComponentInChildren<Attack>(true);

    engine::Ref<Saver> saver = Game::Data::saver;
    // -1 stands for not found, and the loop ends at the first record with the name. The position
    // found also decides the display name, the story and the look.
    int position = -1;
    if (saver)
        for (std::size_t i = 0; i < saver->heroes.size() && position < 0; ++i)
            if (saver->heroes[i].name == hv.UnitName()) position = static_cast<int>(i);
    if (position < 0) {
        engine::Log::Error("ShowInfo: no saved hero named " + hv.UnitName());
        return;
    }
    _heroData = HeroRecord(saver, position);
    const HeroData& h = _heroData.get();

    SetText(unitName, DisplayName(position));
    SetText(unitDesc, Story(position));
    // The live controller is preferred to the saved values; without one the record supplies
    // experience and level, and the total reads 0.
    const HeroController* controller = hv.controller();
    SetText(xpText,
            fmt::format("XP: {0}/{1}", controller ? controller->Xp() : h.xp, controller ? controller->TotalXp() : 0));
    // Levels count from 0 in the data and from 1 on screen: level 0 reads as 1.
    SetText(lvlText, fmt::format("{0}", (controller ? controller->Lvl() : h.level) + 1));

    gameObject().SetActive(true);
    UpdateBonus();
    Raise(OnShow);

    // The hero inventory is shared by all heroes shown here, so what the last one wore is taken
    // out before this one's items go in.
    if (Kervan::Inventory* inv = _inventory.Get()) {
        for (int i = 0; i < inv->SlotAmount(); ++i)
            InventoryController::RemoveItemInSlot(_inventory, i, 1, true, nullptr, BroadcastEventType::RemoveItem);
        const std::pair<int, std::string> worn[] = {{WeaponSlot, h.weapon}, {ArmorSlot, h.armor}};
        for (const auto& [slot, name] : worn) {
            // An empty name means nothing is worn. An inventory with a single slot would take the
            // weapon and skip the armour.
            if (name.empty() || slot >= inv->SlotAmount()) continue;
            // The record holds only a name; the item itself is looked up in the group the slot
            // accepts. A slot without a group, or a name the group lacks, leaves the slot empty
            // and the record as it was.
            const Kervan::ItemGroup* group = (*inv)[slot].whitelist.Get();
            engine::Ref<Kervan::Item> item = group ? group->GetItemWithItemName(name) : nullptr;
            if (!item) {
                engine::Log::Error(
                    fmt::format("ShowInfo: the hero wears '{0}', which slot {1} does not take", name, slot));
                continue;
            }
            InventoryController::AddItem(_inventory, item, 1, nullptr, BroadcastEventType::AddItem, false, 0);
        }
    }
    ListenToSwaps(true);
}

// Disconnects in both cases, so switching on twice still leaves one connection and Add runs once
// for each swap.
void ShowInfo::ListenToSwaps(bool on) {
    if (!InventoryHandler::current) return;
    InventoryHandler::current->OnSwapTrhuInventory.Disconnect(this);
    if (on) InventoryHandler::current->OnSwapTrhuInventory.Connect(this, &ShowInfo::Add);
}

// Redraws all that depends on equipment, reading the record and not the slots. The record must
// therefore be up to date before the call, as Add sees to.
void ShowInfo::UpdateBonus() {
    if (!Game::Data::saver) return;
    const int position = _heroData.index();
    const HeroData& h = _heroData.get();
    // Index 1 is the look without an item: it switches the empty-slot picture on below, and it is
    // also what a missing provider falls back to.
    const int weaponIndex = _bonusProvider ? _bonusProvider->GetIndex(h.weapon) : 1;
    const int armorIndex = _bonusProvider ? _bonusProvider->GetIndex(h.armor) : 1;
    if (placeHolders.size() > 0 && placeHolders[0]) placeHolders[0]->SetActive(weaponIndex == 1);
    if (placeHolders.size() > 1 && placeHolders[1]) placeHolders[1]->SetActive(armorIndex == 1);
    // The old picture goes before a new one is made under primaryIcon, or the pictures would pile
    // up with each update.
    if (_armature) engine::Destroy(_armature);
    _armature = nullptr;

    // Places count from 0 and looks from 1, so the first saved hero uses look number 1. The map
    // hero and the panel picture share this one name and so match.
    const std::string armName = HeroArmatureName(position + 1, armorIndex, weaponIndex);
    if (_hv) {
        // Comes before the health bar and the two labels below, which read the hit points and
        // damage as they stand after this call.
        if (HeroController* controller = _hv->controller()) controller->UpdateParams();
        _hv->UpdateHero(armName);
    }
    // The casts keep the fraction: 50 of 200 fills 0.25, where whole-number division would give 0.
    // A maximum of 0 shows an empty bar instead of dividing by it.
    if (healthBar && healthBar->frontBar && _damageTaker)
        healthBar->frontBar->SetFillAmount(_damageTaker->hitpoints > 0
                                               ? static_cast<float>(_damageTaker->currentHitpoints) /
                                                     static_cast<float>(_damageTaker->hitpoints)
                                               : 0.0f);
    if (_attack) SetText(attr1, std::to_string(_attack->damage));
    if (_damageTaker) SetText(attr2, std::to_string(_damageTaker->hitpoints));

    if (primaryIcon) {
        engine::Scene& scene = primaryIcon->gameObject().scene();
        // Construction is deferred so that the armature has its name and scale before it is
        // finished; the animation is started only after that.
        engine::GameObject& picture = scene.CreateObjectDeferred(armName, &primaryIcon->transform());
        picture.transform().SetLocalScale({PictureScale, PictureScale, PictureScale});
        auto& armature = picture.AddComponent<engine::ArmatureComponent>();
        armature.armatureName = armName;
        scene.FinishConstruction(picture);
        armature.animation().Play("idle");
        _armature = &picture;
    }
}

// A missing inventory, an unset slot and a slot out of range all read as empty, so callers need to
// test only the returned name.
std::string ShowInfo::ItemNameIn(const Kervan::Inventory* inv, std::optional<std::int32_t> slot) {
    if (!inv || !slot || *slot < 0 || *slot >= inv->SlotAmount()) return {};
    const Kervan::Item* item = (*inv)[*slot].item.Get();
    return item ? item->itemName : std::string();
}

// Reads the slots as they stand after the swap. A worn item is named in the record and an unworn
// one in the owned list, so each move has to change both.
void ShowInfo::Add(engine::Ref<InventoryHandler> /*sender*/, const InventoryHandler::SwapItemsTrhuInvEventArgs* e) {
    Saver* saver = Game::Data::saver.Get();
    const Kervan::Inventory* hero = _inventory.Get();
    if (!e || !saver || !hero) return;
    HeroData& h = _heroData.get();
    if (e->targetInv.Get() == hero) {
        // Put on; what the hero wore there, if anything, came back in exchange.
        const std::string on = ItemNameIn(hero, e->targetSlot);
        // Example: the hero wears an axe and the list holds a sword. Once the sword is put on, the
        // weapon becomes sword, the list loses sword and then gains axe. An unset target slot
        // matches neither constant and leaves both fields alone.
        if (e->targetSlot == WeaponSlot) h.weapon = on;
        if (e->targetSlot == ArmorSlot) h.armor = on;
        RemoveOne(saver->inventory, on);
        engine::Log::Error(on);
        if (e->nativeSlot) {
            const std::string back = ItemNameIn(e->nativeInv.Get(), e->nativeSlot);
            if (!back.empty()) {
                saver->inventory.push_back(back);
                engine::Log::Error(back);
            }
        }
    } else if (e->nativeInv.Get() == hero) {
        // Taken off; an item put into the slot in exchange is worn from now on.
        const std::string now = ItemNameIn(hero, e->nativeSlot);
        // Slots other than weapon and armour have no field in the record, so for them only the
        // item taken off is handled.
        std::string* worn = e->nativeSlot == WeaponSlot ? &h.weapon : e->nativeSlot == ArmorSlot ? &h.armor : nullptr;
        if (worn) {
            *worn = now;
            if (!now.empty()) RemoveOne(saver->inventory, now);
        }
        // An axe moved to an empty slot has already cleared the weapon above, because the hero's
        // slot now reads as empty; here axe joins the owned list.
        const std::string off = ItemNameIn(e->targetInv.Get(), e->targetSlot);
        if (!off.empty()) {
            saver->inventory.push_back(off);
            engine::Log::Error(off);
        }
    } else {
        return;  // between two other inventories: nothing the hero wears changed
    }
    // Follows the changes to record and list, so the redraw uses the new equipment, and whatever
    // OnItemMoved calls finds everything already updated.
    UpdateBonus();
    Raise(OnItemMoved);
}

void ShowInfo::Use(engine::Ref<InventoryHandler> /*sender*/, const InventoryHandler::UseItemEventArgs* e) {
    // Only items tapped in the shown panel open its card.
    if (!e || !gameObject().activeInHierarchy()) return;
    // The last argument is true for an item in the hero inventory and false for one tapped in
    // another inventory.
    if (_itemInfo) _itemInfo->Show(_heroData.get(), *e, e->inv.Get() == _inventory.Get());
    if (TutorController::instance) TutorController::instance->ItemClick();
}

void ShowInfo::Raise(const std::vector<engine::PersistentCall>& event) {
    // Copied: a call may change the panel's own lists.
    const std::vector<engine::PersistentCall> calls = event;
    // A call whose target is unset is skipped. An empty argument is sent as an any without a
    // value, not as an empty string.
    for (const auto& call : calls)
        if (call.target)
            call.target->SendMessage(call.method, call.argument.empty() ? std::any{} : std::any(call.argument),
                                     engine::SendMessageOptions::DontRequireReceiver);
}

}  // namespace game
