#pragma once
// The hero button: each press shows the next hero of the hero container in the hero panel (by
// raising "UserClick" with the hero's UnitInfo object). It becomes clickable with the first
// spawned hero.
#include "engine/core/Object.h"
#include "engine/ui/Button.h"

namespace game {

class SpawnPoint;

class HeroListController : public engine::Object {
   public:
    HeroListController(engine::Ref<engine::Button> button, engine::Ref<SpawnPoint> spawnPoint);

    void EnableButton();
    void Click();

   private:
    engine::Ref<engine::Button> _button;
    engine::Ref<SpawnPoint> _spawnPoint;
};

}  // namespace game
