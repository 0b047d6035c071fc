/*
 * Shows a tapped monster's details and has it marked when the player chooses to fight. UserClick
 * closes the panel, filters the tapped object and hands a monster to ShowUnitInfo, which keeps it
 * in _hv for Fight to read later. The tutorial is told both when the panel opens and on Fight.
 */
#include "game/monsters/MonsterInfo.h"

#include <fmt/format.h>

#include "engine/anim/Skeleton.h"
#include "engine/content/Content.h"
#include "engine/content/Fields.h"
#include "engine/core/ComponentType.h"
#include "game/combat/Attack.h"
#include "game/combat/DamageTaker.h"
#include "game/combat/UnitAnimation.h"
#include "game/foundation/EventManager.h"
#include "game/heroes/UnitInfo.h"
#include "game/services/TutorController.h"

namespace game {

namespace {

constexpr const char* CastleName = "Castle";

void SetText(const engine::Ref<engine::Label>& label, std::string text) {
    if (label) label->SetText(std::move(text));
}

}  // namespace

void MonsterInfo::Messages(engine::MessageTable& m) {
    m.On("Fight", &MonsterInfo::Fight);
    m.On("HideUnitInfo", &MonsterInfo::HideUnitInfo);
}

void MonsterInfo::Describe(engine::Fields& f) {
    f("unitName", unitName);
    f("primaryIcon", primaryIcon);
    f("lvlText", lvlText);
    f("secondaryIcon", secondaryIcon);
    f("classText", classText);
    f("attr1", attr1);
    f("attr2", attr2);
}

void MonsterInfo::OnStart() {
    // Listening lasts until OnDestroy, not just while the panel is shown, because the tap that
    // opens it comes while it is hidden.
    EventManager::StartListening(EventNames::UserClick, this, &MonsterInfo::UserClick);
    HideUnitInfo();
}

void MonsterInfo::OnDestroy() { EventManager::StopListening(EventNames::UserClick, this, &MonsterInfo::UserClick); }

void MonsterInfo::UserClick(EventObject obj, const std::string*) {
    HideUnitInfo();
    if (!obj) return;
    // The two lookups go in opposite directions: UnitInfo is sought among the children,
    // MonsterView among the parents. Both must succeed, or the panel stays closed.
    engine::Ref<UnitInfo> info = obj->GetComponentInChildren<UnitInfo>();
    if (!info || info->unitName == CastleName) return;
    if (auto monster = obj->GetComponentInParent<MonsterView>()) ShowUnitInfo(monster);
}

void MonsterInfo::ShowUnitInfo(engine::Ref<MonsterView> monster) {
    if (!monster) return;
    if (TutorController::instance) TutorController::instance->ShowMonsterWindow();
    _hv = monster;
    // The previous picture goes first; otherwise each monster shown would add another copy under
    // primaryIcon.
    if (_armature) engine::Destroy(_armature);
    _armature = nullptr;
    if (monster->pictureTemplate && primaryIcon) {
        engine::GameObject& picture =
            engine::Instantiate(*monster->pictureTemplate, gameObject().scene(), &primaryIcon->transform());
        _armature = &picture;
        unit_anim::PlayDefault(picture.GetComponentInChildren<engine::ArmatureComponent>(true).Get(), "idle");
    }
    SetText(unitName, monster->unitName);
    SetText(classText, monster->СlassName);
    if (secondaryIcon) secondaryIcon->sprite = monster->back;
    const engine::GameObject& unit = monster->gameObject();
    if (auto attack = unit.GetComponentInChildren<Attack>(true)) SetText(attr1, fmt::format("{0}", attack->damage));
    if (auto taker = unit.GetComponentInChildren<DamageTaker>(true))
        SetText(attr2, fmt::format("{0}", taker->hitpoints));
    // The level shown is fixed at 1 and does not come from the monster's Lvl(), which returns 0.
    SetText(lvlText, fmt::format("{0}", 1));
    gameObject().SetActive(true);
}

void MonsterInfo::HideUnitInfo() { gameObject().SetActive(false); }

void MonsterInfo::Fight() {
    // A monster without a destroyHutView cannot be marked. The mark goes on the monster itself,
    // not on the hut's view, and since Set toggles, Fight on the marked monster unmarks it.
    if (_hv && _hv->destroyHutView && _markController) _markController->Set(_hv.Get());
    HideUnitInfo();
    if (TutorController::instance) TutorController::instance->ClickFight();
}

}  // namespace game
