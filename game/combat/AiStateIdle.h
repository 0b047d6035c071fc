#pragma once
// Standing still. Every 3 seconds idle the state raises Alone on itself, so a configured
// transition can send the unit on; this bypasses the behaviour's blockChange.
#include "game/combat/AiState.h"

namespace game {

class AiStateIdle final : public AiState {
   public:
    static constexpr float AloneInterval = 3;

    float _duration = 0;  // seconds idle since entering or the last Alone

    void OnStateEnter(engine::Ref<AiState> previousState, engine::Ref<AiState> newState) override;
    void Update() override;
};

}  // namespace game
