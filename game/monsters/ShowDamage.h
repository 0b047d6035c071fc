#pragma once
// The scene's floating feedback: the damage number over a hit monster, and what a killed
// monster pays. A monster without an item pays its coins at once, shown by a coin label that
// vanishes 1.2 s later; one with an item leaves loot to tap (MonsterReward), whose item then
// flies to the hero button. Everything it makes is placed under its own transform.
//
// Combat reaches it through CombatSeams::showDamage, set to the single instance when it is
// created. Before the game state is written on a pause or a quit it pays every loot still on
// the ground, as a tap would (coins and item, the loot goes, nothing flies).
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/di/Container.h"
#include "engine/routine/Routine.h"
#include "game/castle/CoinsController.h"
#include "game/combat/CombatSeams.h"
#include "game/combat/DamageText.h"
#include "game/foundation/IBeforeSave.h"
#include "game/monsters/FlyObjectPet.h"
#include "game/monsters/MonsterReward.h"

namespace game {

class ShowDamage final : public engine::Component,
                         public IDamageFeedback,
                         public IBeforeSave,
                         public engine::di::Injectable {
   public:
    static constexpr float CoinsLabelLift = 0.5f;  // above the body
    static constexpr float CoinsLabelLife = 1.2f;  // seconds of game time
    static constexpr const char* SwordItem = "Sword2";

    static engine::Ref<ShowDamage> instance;

    engine::Ref<CoinsController> _coinsController;  // from the scene's container
    engine::Ref<DamageText> _textTemplate;
    engine::Ref<MonsterReward> _mobRewardTemplate;
    engine::Ref<engine::GameObject> _coinsFlyTemplate;  // holds a rich-text label
    engine::Ref<FlyObjectPet> _flySprite;               // with a sprite renderer
    engine::Ref<engine::Transform> _heroButton;         // where item icons fly to
    engine::Ref<engine::Transform> _curvePosition;      // control point of their flight
    std::string _sword;                                 // sprite of the item "Sword2"
    std::string _armor;                                 // sprite of every other item

    void Show(engine::Vec3 position, int damage) override;
    void ShowReward(engine::Vec3 position, int reward, const std::string& itemReward) override;
    engine::Routine ShowCoinsRoutine(engine::Ref<engine::GameObject> label);
    void FlyObject(engine::Vec3 position, const std::string& itemReward);
    void BeforeSave() override;

    void Describe(engine::Fields& f) override;
    void Inject(engine::di::Container& c) override { c.Fill(_coinsController); }
    void OnCreate() override;
    void OnDestroy() override;

   private:
    void PayCoins(int coins);
    engine::GameObject* Place(const engine::GameObject& original, engine::Vec3 position);
};

}  // namespace game
