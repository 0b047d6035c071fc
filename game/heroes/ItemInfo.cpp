/*
 * Fills the item card and carries out its two moves. Show has to come first: it stores the tapped
 * item's event in _e and chooses heroTargetSlot, which the moves rely on. Eqiup swaps the tapped
 * owned slot with the hero slot, and Remove swaps the hero slot back into the owned items. Both
 * close the card, also when they could not move anything.
 */
#include "game/heroes/ItemInfo.h"

#include "engine/content/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "game/castle/BonusParamInfo.h"
#include "game/heroes/ItemBonus.h"
#include "game/inventory/InventoryController.h"

namespace game {

using Kervan::BroadcastEventType;
using Kervan::InventoryController;

namespace {
constexpr int WeaponSlot = 0;
constexpr int ArmorSlot = 1;

void Show(const engine::Ref<engine::GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}
}  // namespace

void ItemInfo::Describe(engine::Fields& f) {
    f("_itemBonusProvider", _itemBonusProvider);
    f("_icon", _icon);
    f("_normal", _normal);
    f("_block", _block);
    f("_caption", _caption);
    f("_equipText", _equipText);
    f("_minLevelText", _minLevelText);
    f("_equipButton", _equipButton);
    f("_removeButton", _removeButton);
    f("_bonusParamWeapon", _bonusParamWeapon);
    f("_bonusParamArmor", _bonusParamArmor);
    f("_inventoryAll", _inventoryAll);
    f("_inventoryHero", _inventoryHero);
}

void ItemInfo::Messages(engine::MessageTable& m) {
    // Messages are matched by text, so this spelling must agree with the sender's.
    m.On("Eqiup", &ItemInfo::Eqiup);
    m.On("Remove", &ItemInfo::Remove);
    m.On("Hide", &ItemInfo::Hide);
}

void ItemInfo::OnCreate() {
    if (_equipButton)
        if (auto button = _equipButton->GetComponent<engine::Button>())
            button->onClick.AddListener(this, &ItemInfo::Eqiup);
    if (_removeButton)
        if (auto button = _removeButton->GetComponent<engine::Button>())
            button->onClick.AddListener(this, &ItemInfo::Remove);
}

void ItemInfo::Show(const HeroData& hero, const Kervan::InventoryHandler::UseItemEventArgs& e, bool isOn) {
    const Kervan::Item* item = e.item.Get();
    if (!item) return;
    _e = e;
    // The level shown to the player, level + 1, must reach the item's requirement.
    const bool blocked = hero.level < item->minLevel - 1;
    // For an item with minLevel 3, a hero stored at level 1 (shown as 2) is blocked because 1 < 2,
    // while one stored at level 2 is allowed.
    if (_equipButton) {
        if (auto button = _equipButton->GetComponent<engine::Button>()) button->interactable = !blocked;
        if (auto image = _equipButton->GetComponent<engine::Image>()) image->sprite = blocked ? _block : _normal;
    }
    const ItemBonus* bonus = _itemBonusProvider ? _itemBonusProvider->Get(item) : nullptr;
    const bool armour = bonus && bonus->heroBonusType == HeroBonusType::Armor;
    // An item without a bonus row is treated as a weapon and gets slot 0.
    heroTargetSlot = armour ? ArmorSlot : WeaponSlot;
    // The bonus of what the hero wears in that same slot, or 0 when the slot is empty.
    const int worn = _itemBonusProvider ? _itemBonusProvider->GetValue(armour ? hero.armor : hero.weapon) : 0;

    if (_icon) _icon->sprite = item->sprite;
    if (_caption) _caption->SetText(item->itemName);
    // Qualified because a plain Show would find the member function of that name.
    game::Show(_equipButton, !isOn);
    game::Show(_removeButton, isOn);
    if (_equipText) _equipText->gameObject().SetActive(isOn);
    if (_minLevelText) {
        _minLevelText->SetText(std::to_string(item->minLevel));
        _minLevelText->color = blocked ? Blocked : Allowed;
    }

    gameObject().SetActive(true);
    // Both are hidden first, so the previous item's bonus cannot linger when this item uses the
    // other widget or has no row.
    if (_bonusParamWeapon) _bonusParamWeapon->gameObject().SetActive(false);
    if (_bonusParamArmor) _bonusParamArmor->gameObject().SetActive(false);
    if (!bonus) return;
    const engine::Ref<BonusParamInfo>& widget = armour ? _bonusParamArmor : _bonusParamWeapon;
    if (!widget) return;
    widget->gameObject().SetActive(true);
    // The second argument is the direction of the change: 5 against a worn 3 gives 1, 3 against 5
    // gives -1, and equal values give 0.
    widget->Init(bonus->value, bonus->value > worn ? 1 : bonus->value < worn ? -1 : 0);
}

void ItemInfo::Eqiup() {
    // _e is empty until Show has run with an item.
    if (!_e || !_inventoryAll || !_inventoryHero) {
        engine::Log::Error("ItemInfo: nothing to equip, or no inventories to move it between");
        Hide();
        return;
    }
    // The slot number dates from when the card was opened, so it is checked against the
    // inventory's present size; out of range, nothing moves.
    if (_e->slot >= 0 && _e->slot < _inventoryAll->SlotAmount() && heroTargetSlot < _inventoryHero->SlotAmount())
        InventoryController::SwapItemThruInventoriesSlotToSlot(_inventoryAll, _inventoryHero, _e->slot, heroTargetSlot,
                                                               1, BroadcastEventType::SwapTrhuInventory, false);
    Hide();
}

void ItemInfo::Remove() {
    // An owned inventory without slots is refused here, because the search below starts from
    // target 0 and that slot must exist.
    if (!_inventoryAll || !_inventoryHero || _inventoryAll->SlotAmount() == 0) {
        engine::Log::Error("ItemInfo: no inventories to move the item between");
        Hide();
        return;
    }
    int target = 0;
    // Takes the first empty slot: with slot 0 filled and slots 1 and 2 empty, the target is 1.
    for (int i = 0; i < _inventoryAll->SlotAmount(); ++i) {
        if (!(*_inventoryAll)[i].item) {
            target = i;
            break;
        }
    }
    if (heroTargetSlot < _inventoryHero->SlotAmount())
        InventoryController::SwapItemThruInventoriesSlotToSlot(_inventoryHero, _inventoryAll, heroTargetSlot, target, 1,
                                                               BroadcastEventType::SwapTrhuInventory, false);
    Hide();
}

void ItemInfo::Hide() { gameObject().SetActive(false); }

}  // namespace game
