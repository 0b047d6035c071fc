/*
 * Drives the building panel from a click in the world to a purchase request. UserClick opens it
 * through ShowUnitInfo, UpdateUpgrades rebuilds the entries from the castle's offers and clicks
 * one of them, and that entry's callback lands in ShowUpgradeView, which fills in the details. The
 * same call stores _current and _level, the pair UpgradeClick raises later, so the request names
 * the offer last shown. _lastUpgradeCastle outlives a rebuild and carries the selection over.
 */
#include "game/castle/ShowBuildingInfo.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/content/Content.h"
#include "engine/content/Fields.h"
#include "game/castle/BuildingParamInfo.h"
#include "game/castle/CastleView.h"
#include "game/castle/UpgradeButton.h"
#include "game/foundation/Data.h"
#include "game/foundation/EventManager.h"
#include "game/heroes/HeroCounter.h"
#include "game/heroes/SpawnPoint.h"
#include "game/heroes/UnitInfo.h"

namespace game {

namespace {

constexpr const char* CastleName = "Castle";

void Show(const engine::Ref<BuildingParamInfo>& box, bool on) {
    if (box) box->gameObject().SetActive(on);
}
void Show(const engine::Ref<engine::GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}
void SetText(const engine::Ref<engine::Label>& label, std::string text) {
    if (label) label->SetText(std::move(text));
}

// Coins per second of the castle's generator, to the nearest whole number (halves to even).
long long CoinsPerSecond(const CastleView& castle) {
    // With halves going to even, 45 coins over 10 seconds are 4.5 and give 4, while 55 coins are
    // 5.5 and give 6.
    const float perSecond = static_cast<float>(castle.GenerateCoins()) / castle.Duration();
    // A cycle reduced to 0 seconds makes the division yield infinity or NaN, which llrint cannot
    // turn into a meaningful number, so the rate reads 0.
    if (!std::isfinite(perSecond)) return 0;
    return std::llrint(static_cast<double>(perSecond));
}

}  // namespace

void ShowBuildingInfo::Messages(engine::MessageTable& m) {
    m.On("ShowUnitInfo", &ShowBuildingInfo::ShowUnitInfo);
    m.On("HideUnitInfo", &ShowBuildingInfo::HideUnitInfo);
}

void ShowBuildingInfo::Describe(engine::Fields& f) {
    f("primaryIcon", primaryIcon);
    f("_castle", _castle);
    f("_mill", _mill);
    f("_house", _house);
    f("_warrior", _warrior);
    f("_castleBonus", _castleBonus);
    f("_millBonus", _millBonus);
    f("_houseBonus", _houseBonus);
    f("_warriorBonus", _warriorBonus);
    f("_info2", _info2);
    f("_buttonText", _buttonText);
    f("_buyUpgrade", _buyUpgrade);
    f("_price", _price);
    f("_levelText", _levelText);
    f("_name", _name);
    f("_desc", _desc);
    f("_upgradePanel", _upgradePanel);
    f("_noMoney", _noMoney);
    f("_HasMoney", _HasMoney);
    f("_buttonCompleted", _buttonCompleted);
    f("_buttonNeedCastle", _buttonNeedCastle);
    f("UpgradeButtonTemplate", UpgradeButtonTemplate);
    f("UpgradeButtonParent", UpgradeButtonParent);
}

void ShowBuildingInfo::OnCreate() {
    UpgradeButtons.clear();
    if (_buyUpgrade) _buyUpgrade->onClick.AddListener(this, &ShowBuildingInfo::UpgradeClick);
}

void ShowBuildingInfo::OnStart() {
    // The subscription lasts until OnDestroy, not until the panel is hidden, so a click on the
    // castle still reaches a closed panel.
    EventManager::StartListening(EventNames::UserClick, this, &ShowBuildingInfo::UserClick);
    HideUnitInfo();
}

void ShowBuildingInfo::OnDestroy() {
    EventManager::StopListening(EventNames::UserClick, this, &ShowBuildingInfo::UserClick);
}

void ShowBuildingInfo::ShowUnitInfo() {
    // The list is refilled before the panel becomes visible, so offers and prices are current each
    // time it opens.
    UpdateUpgrades();
    gameObject().SetActive(true);
}

void ShowBuildingInfo::HideUnitInfo() { gameObject().SetActive(false); }

void ShowBuildingInfo::UpgradeClick() {
    if (OnUpgradeClick.Count() > 0) OnUpgradeClick.Raise(_current, _level);
}

void ShowBuildingInfo::UserClick(EventObject obj, const std::string* /*param*/) {
    // Every click in the world closes the panel; a click on the castle opens it again.
    HideUnitInfo();
    // A click that hit no object ends here, with the panel already closed.
    if (!obj) return;
    engine::Ref<UnitInfo> info = obj->GetComponentInChildren<UnitInfo>();
    if (info && info->unitName == CastleName) ShowUnitInfo();
}

std::string ShowBuildingInfo::GenerateBonusText(const UpgradeLevel& upgrade) {
    // One bonus is named per level, the first that applies in the order People, Money, Time: a
    // level with People 1 and Money 5 gives the +1 text and leaves the coins out. With none of
    // them the text is empty.
    if (upgrade.People > 0) return fmt::format("+{0} <sprite=2>", upgrade.People);
    if (upgrade.Money > 0) return fmt::format("+{0} <sprite=0>", upgrade.Money);
    if (upgrade.Time != 0) return fmt::format("-{0} <sprite=3>s", upgrade.Time);
    return {};
}

void ShowBuildingInfo::UpdateUpgrades() {
    const Saver* saver = Game::Data::saver.Get();
    // Without a saved slot for the castle the label keeps the text it had.
    if (saver)
        if (const SavedSlot* castle = FindByName(saver->savedSlots, CastleName))
            SetText(_info2, fmt::format("    {0}", castle->level));

    for (auto& entry : UpgradeButtons)
        if (entry) engine::Destroy(entry->gameObject());
    UpgradeButtons.clear();

    if (CastleView::instance && UpgradeButtonTemplate) {
        // The callback holds an engine ref instead of a bare this and tests it, so a click that
        // comes after the panel is gone does nothing.
        const engine::Ref<ShowBuildingInfo> self(this);
        for (const UpgradeOffer& offer : CastleView::instance->GetUpgrades()) {
            engine::GameObject& copy = engine::Instantiate(UpgradeButtonTemplate->gameObject(), gameObject().scene(),
                                                           UpgradeButtonParent.Get());
            engine::Ref<UpgradeButton> entry = copy.GetComponent<UpgradeButton>();
            if (!entry) continue;
            entry->Init(offer.building, offer.level, [self](UpgradeCastleRef building, int level) {
                if (self) self->ShowUpgradeView(building, level);
            });
            UpgradeButtons.push_back(entry);
        }
    }

    if (!UpgradeButtons.empty()) {
        // The first offer is the fallback when nothing was selected before or the selected
        // building has no offer now. The comparison works across rebuilds because the ref holds
        // the castle and an index, not the destroyed entry.
        engine::Ref<UpgradeButton> chosen = UpgradeButtons.front();
        if (_lastUpgradeCastle) {
            for (auto& entry : UpgradeButtons) {
                if (entry && entry->UpgradeCastle() == _lastUpgradeCastle) {
                    chosen = entry;
                    break;
                }
            }
        }
        // Going through Click, as a tap does, both fills in the details and marks the entry.
        if (chosen) chosen->Click();
    }
    // With no offer left ShowUpgradeView is not run and the details keep their old content, so the
    // whole part is hidden.
    Show(_upgradePanel, !UpgradeButtons.empty());
}

void ShowBuildingInfo::ShowUpgradeView(UpgradeCastleRef upgradeCastle, int level) {
    const UpgradeCastle* building = upgradeCastle.Get();
    if (!building) return;
    const Saver* saver = Game::Data::saver.Get();
    const SavedSlot* castleSlot = saver ? FindByName(saver->savedSlots, CastleName) : nullptr;
    // Before the castle is built it stands below every level.
    const int castleLevel = castleSlot ? castleSlot->level : -1;

    SetText(_buttonText, level > 0 ? "Upgrade" : "Build");
    _lastUpgradeCastle = upgradeCastle;

    if (primaryIcon) primaryIcon->sprite = building->Icon;
    _current = upgradeCastle;
    _level = level;

    // The level is the index of the level on offer, so one past the last means nothing is left:
    // with three levels, 0 to 2 are on offer and 3 is complete.
    const bool completed = level >= building->LevelCount();
    Show(_buttonCompleted, completed);
    // With the castle at level 1, an offer of level 1 shows no notice and level 2 does. An unbuilt
    // castle counts as -1, so even level 0 gets the notice. The castle is exempt because its own
    // next level is above its current one.
    Show(_buttonNeedCastle, building->Name != CastleName && castleLevel < level);

    // All four bonus boxes go off first, since the branches below turn on just the one that fits
    // the name; a completed building shows none.
    Show(_castleBonus, false);
    Show(_millBonus, false);
    Show(_houseBonus, false);
    Show(_warriorBonus, false);
    if (completed) {
        SetText(_levelText, "Max level");
        SetText(_price, "Completed");
    } else if (level >= 0) {
        // The completed test and the check for level >= 0 together keep this index inside Levels.
        const UpgradeLevel& next = building->Levels[static_cast<std::size_t>(level)];
        SetText(_price, fmt::format("{0} <sprite=0>", next.Price));
        // Coins equal to the price count as enough, and without a saver the balance is taken as 0.
        // This picks the button's picture; it does not disable the button.
        if (_buyUpgrade)
            if (auto image = _buyUpgrade->GetComponent<engine::Image>())
                image->sprite = (saver ? saver->soft : 0) < next.Price ? _noMoney : _HasMoney;
        if (building->Name == "Castle") {
            Show(_castleBonus, true);
            if (_castleBonus) {
                // A castle level that adds no hero places hides this line instead of showing +0.
                if (_castleBonus->param2) _castleBonus->param2->gameObject().SetActive(next.People > 0);
                SetText(_castleBonus->param2, fmt::format("<sprite=2> +{0}", next.People));
            }
        } else if (building->Name == "Mill") {
            Show(_millBonus, true);
            if (_millBonus) {
                SetText(_millBonus->param1, fmt::format("<sprite=0> +{0}s", next.Money));
                SetText(_millBonus->param2, fmt::format("+{0}", next.MoneySafe));
            }
        } else if (building->Name == "House") {
            Show(_houseBonus, true);
            if (_houseBonus) {
                SetText(_houseBonus->param1, fmt::format("+{0}", next.advDmg));
                SetText(_houseBonus->param2, fmt::format("+{0}", next.advHp));
            }
        } else if (building->Name == "Barracks") {
            Show(_warriorBonus, true);
        }
        // Indexes start at 0 and shown levels at 1, so offer 0 reads Level 1.
        SetText(_levelText, fmt::format("Level {0}", level + 1));
    }

    SetText(_name, building->NameToShow);
    SetText(_desc, building->Desc);

    // The marks of all entries are cleared here; the clicked one sets its own once this method has
    // returned to Click.
    for (auto& entry : UpgradeButtons)
        if (entry) entry->Selected(false);

    Show(_castle, false);
    Show(_mill, false);
    Show(_house, false);
    Show(_warrior, false);
    // The boxes below show present totals, read from the castle, the hero counter and the
    // adventurer class instead of the offered level, so a completed building fills them too.
    const CastleView* castle = CastleView::instance.Get();
    if (building->Name == "Castle") {
        Show(_castle, true);
        if (_castle) {
            if (castle) SetText(_castle->param1, fmt::format("<sprite=0> {0}/s", CoinsPerSecond(*castle)));
            const int places = HeroCounter::instance ? HeroCounter::instance->MaxSpawns : 0;
            SetText(_castle->param2, fmt::format("<sprite=2> {0}", places));
        }
    } else if (building->Name == "Mill") {
        Show(_mill, true);
        if (_mill && castle) {
            SetText(_mill->param1, fmt::format("<sprite=0> {0}s", CoinsPerSecond(*castle)));
            SetText(_mill->param2, fmt::format("{0}", castle->CoinsSafe()));
        }
    } else if (building->Name == "House") {
        Show(_house, true);
        if (_house) {
            SetText(_house->param1, fmt::format("{0}", SpawnPoint::AdventurerParams.Class_Dmg()));
            SetText(_house->param2, fmt::format("{0}", SpawnPoint::AdventurerParams.Class_Hp()));
        }
    } else if (building->Name == "Barracks") {
        Show(_warrior, true);
    }
}

}  // namespace game
