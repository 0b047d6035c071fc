/*
 * Gives a loot's item once, either with the collecting show (GetReward) or without it (Settle).
 * Both raise collected_ before GiveItem, so loot that was tapped and is still waiting out its
 * delay gives nothing more when Settle reaches it.
 */
#include "game/monsters/MonsterReward.h"

#include "engine/content/Fields.h"
#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "game/foundation/Data.h"
#include "game/monsters/ShowDamage.h"
#include "game/services/TutorController.h"

namespace game {

// Invoke in GetReward refers to the method by this string, so the two must change together.
void MonsterReward::Messages(engine::MessageTable& m) { m.On("Destroy", &MonsterReward::Destroy); }

void MonsterReward::Describe(engine::Fields& f) {
    f("_armature", _armature);
    f("CoinsCount", CoinsCount);
    f("ItemReward", ItemReward);
}

bool MonsterReward::GiveItem() {
    if (ItemReward.empty()) return false;
    // Items are appended without a check for duplicates: the same item won twice makes two
    // entries.
    if (Saver* saver = Game::Data::saver.Get())
        saver->inventory.push_back(ItemReward);
    else
        engine::Log::Error("No game state: the item '" + ItemReward + "' of a loot cannot be kept");
    if (TutorController::instance) TutorController::instance->NewItem();
    return true;
}

void MonsterReward::GetReward() {
    // Its collider goes off below, so a tap reaches it once; a second call by code gives nothing.
    if (collected_) return;
    collected_ = true;
    // Loot without an item skips the flight, yet still plays its animation and goes after the
    // delay.
    if (GiveItem() && ShowDamage::instance) ShowDamage::instance->FlyObject(transform().position(), ItemReward);
    if (_armature) _armature->animation().Play(CollectAnimation);
    Invoke("Destroy", DestroyDelay);
    if (auto box = GetComponentInChildren<engine::BoxCollider2D>()) box->SetEnabled(false);
}

void MonsterReward::Settle() {
    if (collected_) return;
    collected_ = true;
    GiveItem();
    engine::Destroy(gameObject());
}

void MonsterReward::Destroy() { engine::Destroy(gameObject()); }

}  // namespace game
