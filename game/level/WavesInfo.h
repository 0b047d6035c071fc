#pragma once
// The waiting time before each wave of a level, in seconds of game time: read by the wave
// timer's display and by the level's wave spawners, so both count the same waves.
#include <vector>

#include "engine/core/Component.h"

namespace game {

class WavesInfo final : public engine::Component {
   public:
    std::vector<float> wavesTimeouts;

    void Describe(engine::Fields& f) override;
};

}  // namespace game
