/*
 * Gives a hut's monster full health when it is created, and shows or hides its target marker.
 */
#include "game/monsters/MonsterView.h"

#include "engine/content/Fields.h"
#include "game/combat/DamageTaker.h"

namespace game {

void MonsterView::Describe(engine::Fields& f) {
    f("pictureTemplate", pictureTemplate);
    f("target", target);
    f("back", back);
    f("unitName", unitName);
    f("СlassName", СlassName);
    f("destroyHutView", destroyHutView);
}

void MonsterView::OnCreate() {
    if (auto taker = GetComponentInChildren<DamageTaker>()) taker->SetCurrentHp(taker->hitpoints);
}

// The marker object's active state is the only record, so a monster without a target always reads
// as unmarked.
bool MonsterView::Mark() const { return target && target->activeSelf(); }

void MonsterView::SetMark(bool flag) {
    if (target) target->SetActive(flag);
}

}  // namespace game
