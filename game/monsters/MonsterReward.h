#pragma once
// Loot a killed monster left on the ground: coins and an item, paid when the player taps it.
// The tap's dispatch pays CoinsCount through the coin signal, then calls GetReward: the item
// goes to the saved game, flies as an icon to the hero button, the loot plays its animation
// "3", can no longer be tapped, and goes one second later.
//
// Loot still lying on the ground when the game pauses or quits is paid as a tap would pay it
// (ShowDamage settles it), so closing the game loses nothing.
#include <string>

#include "engine/anim/Skeleton.h"
#include "engine/core/Component.h"

namespace game {

class MonsterReward final : public engine::Component {
   public:
    static constexpr const char* CollectAnimation = "3";
    static constexpr float DestroyDelay = 1;  // seconds of game time after the tap

    engine::Ref<engine::ArmatureComponent> _armature;
    int CoinsCount = 0;
    std::string ItemReward;

    void GetReward();
    // Called by name, a second after GetReward.
    void Destroy();
    // Gives the item as GetReward does, without the show, and removes the loot at once; the
    // caller pays the coins. For loot nobody tapped when the game goes.
    void Settle();
    // Its reward was taken: a tap or a settle.
    bool collected() const { return collected_; }

    static void Messages(engine::MessageTable& m);
    void Describe(engine::Fields& f) override;

   private:
    // The item into the saved game, and the tutorial told. False when there is none.
    bool GiveItem();
    bool collected_ = false;
};

}  // namespace game
