#pragma once
// Heal homes: a hurt hero that walks into the trigger is taken off the map into a free home,
// heals a fortieth of its maximum every half second of game time (20 s from empty), and then
// patrols on. A hero that is not hurt, and any unit that is not a hero, passes unchanged.
// With every home taken a hurt hero passes on unhealed: it is never parked without a home.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/physics/Collider2D.h"
#include "engine/routine/Routine.h"

namespace game {

class HealHome : public engine::Component, public engine::TriggerReceiver {
   public:
    static constexpr float TickSeconds = 0.5f;
    static constexpr float HealPerSecondShare = 0.05f;  // of the maximum

    std::vector<engine::Ref<engine::GameObject>> homes;  // each with a HealHomeView
    std::vector<std::string> heads;                      // head sprite per hero position in Saver.heroes
    std::vector<bool> _homesInUse;

    void Describe(engine::Fields& f) override;
    void OnCreate() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

    int FindFreeHome() const;

   private:
    engine::Routine ShowAfter(engine::Ref<engine::GameObject> hero, int k, float delay);
};

}  // namespace game
