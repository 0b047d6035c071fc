#pragma once
// Sells the ring's tower: an empty building place takes its spot.
#include "game/level/TowerAction.h"

namespace game {

class TowerActionSell final : public TowerAction {
   public:
    engine::Ref<engine::GameObject> emptyPlaceTemplate;

    void Clicked() override;
    void Describe(engine::Fields& f) override;
};

}  // namespace game
