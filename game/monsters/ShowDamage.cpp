/*
 * Each effect is a copy of a template placed under this object and then filled in: Show makes a
 * number, ShowReward a coin label or a loot, FlyObject an icon. In this class coins take a single
 * path, PayCoins, whether they are due at a death or come from loot still lying when BeforeSave
 * runs. An item reward is written on the loot copy and waits there until the loot is collected or
 * settled. FlyObject only draws the flight and changes no inventory.
 */
#include "game/monsters/ShowDamage.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/content/Content.h"
#include "engine/content/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Label.h"
#include "game/foundation/Data.h"
#include "game/monsters/DamageFormat.h"

namespace game {

engine::Ref<ShowDamage> ShowDamage::instance;

void ShowDamage::Describe(engine::Fields& f) {
    f("_textTemplate", _textTemplate);
    f("_mobRewardTemplate", _mobRewardTemplate);
    f("_coinsFlyTemplate", _coinsFlyTemplate);
    f("_flySprite", _flySprite);
    f("_heroButton", _heroButton);
    f("_curvePosition", _curvePosition);
    f("_sword", _sword);
    f("_armor", _armor);
}

void ShowDamage::OnCreate() {
    instance = this;
    CombatSeams::showDamage = this;
}

void ShowDamage::OnDestroy() {
    // A later instance may already have taken over both pointers. Only the current holder clears
    // them, so the newer one stays reachable for combat.
    if (instance.Get() != this) return;
    instance = nullptr;
    CombatSeams::showDamage = nullptr;
}

engine::GameObject* ShowDamage::Place(const engine::GameObject& original, engine::Vec3 position) {
    return &engine::Instantiate(original, position, engine::Quat{}, &transform());
}

void ShowDamage::Show(engine::Vec3 position, int damage) {
    if (!_textTemplate) return;
    engine::GameObject* copy = Place(_textTemplate->gameObject(), position);
    if (auto text = copy->GetComponent<DamageText>()) text->Set(FormatDamage(static_cast<float>(damage)));
}

void ShowDamage::PayCoins(int coins) {
    // Exactly one of the two paths pays: with a controller the method returns before it touches
    // saver->soft.
    if (_coinsController) {
        _coinsController->Add(coins);
        return;
    }
    // No purse in this scene: the coins still reach the save, only no label shows them.
    Saver* saver = Game::Data::saver.Get();
    if (!saver) {
        engine::Log::Error("No game state: " + std::to_string(coins) + " coins of a reward cannot be paid");
        return;
    }
    // The sum is made in 64 bits because two int values can overflow 32. With soft at 2147483600
    // and 100 coins it is 2147483700, which the clamp stores as 2147483647.
    const std::int64_t sum = std::int64_t{saver->soft} + coins;
    saver->soft = static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, std::numeric_limits<std::int32_t>::min(),
                                                                     std::numeric_limits<std::int32_t>::max()));
}

void ShowDamage::ShowReward(engine::Vec3 position, int reward, const std::string& itemReward) {
    if (itemReward.empty()) {
        engine::GameObject* label =
            _coinsFlyTemplate ? Place(*_coinsFlyTemplate, position + engine::Vec3{0, CoinsLabelLift, 0}) : nullptr;
        // Paid at the moment of death, before the label shows it.
        PayCoins(reward);
        // Without a label template only the display is lost, since the coins have been paid by
        // now.
        if (!label) return;
        if (auto text = label->GetComponentInChildren<engine::Label>()) text->SetText(std::to_string(reward));
        StartRoutine(ShowCoinsRoutine(label));
        return;
    }
    if (!_mobRewardTemplate) {
        // Without a loot to leave, the reward is paid at once rather than lost.
        engine::Log::Warning("ShowDamage has no loot template: the reward is paid at once");
        PayCoins(reward);
        if (Saver* saver = Game::Data::saver.Get()) saver->inventory.push_back(itemReward);
        return;
    }
    engine::GameObject* loot = Place(_mobRewardTemplate->gameObject(), position);
    // Nothing is paid here. Coins and item travel on the loot copy, and BeforeSave reads
    // CoinsCount from it if nobody has collected it by then.
    if (auto waiting = loot->GetComponent<MonsterReward>()) {
        waiting->CoinsCount = reward;
        waiting->ItemReward = itemReward;
    }
}

engine::Routine ShowDamage::ShowCoinsRoutine(engine::Ref<engine::GameObject> label) {
    co_await engine::Seconds(CoinsLabelLife);
    // Checked again after the wait, because something else may have destroyed the label in the
    // meantime.
    if (label) engine::Destroy(label);
}

void ShowDamage::FlyObject(engine::Vec3 position, const std::string& itemReward) {
    if (!_flySprite) return;
    engine::GameObject* icon = Place(_flySprite->gameObject(), position);
    auto fly = icon->GetComponent<FlyObjectPet>();
    if (!fly) return;
    fly->StartPosition = position;
    // Without a hero button the flight ends where it began, so EndPosition still gets a definite
    // value before Fly is called.
    fly->EndPosition = _heroButton ? _heroButton->position() : position;
    fly->CurvePosition = _curvePosition;
    fly->Fly();
    if (auto sprite = icon->GetComponentInChildren<engine::SpriteRenderer>())
        sprite->sprite = itemReward == SwordItem ? _sword : _armor;
}

void ShowDamage::BeforeSave() {
    auto* world = engine::World::CurrentOrNull();
    if (!world) return;
    for (auto& loot : world->FindObjectsOfType<MonsterReward>(true)) {
        // Loot that was collected but is still in the world is passed over, or its coins would be
        // paid twice.
        if (!loot || loot->collected()) continue;
        PayCoins(loot->CoinsCount);
        // Called after the coins are paid, while CoinsCount can still be read; it ends the loot
        // without the flight that a tap would start.
        loot->Settle();
    }
}

}  // namespace game
