#pragma once
// Spins its object about its own vertical axis (a coin's turn on a flat picture).
#include "engine/core/Component.h"

namespace game {

class Rotator final : public engine::Component {
   public:
    float speed = 50;  // degrees per second

    void Describe(engine::Fields& f) override;
    void Update() override;
};

}  // namespace game
