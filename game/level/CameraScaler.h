#pragma once
// Picks a fixed camera size by the shape of the screen, once, when created: tablets and
// square-ish screens get the largest view, very tall phones the smallest.
#include "engine/core/Component.h"

namespace game {

class CameraScaler : public engine::Component {
   public:
    static constexpr float TabletAspect = 0.7407407f;  // 20 / 27 and wider
    static constexpr float WideAspect = 0.5f;          // this tall and taller

    float _tabletSize = 8;
    float _wideSize = 6.1f;
    float _normalSize = 6.8f;

    void Describe(engine::Fields& f) override;
    void OnCreate() override;
};

}  // namespace game
