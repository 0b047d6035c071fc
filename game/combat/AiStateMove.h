#pragma once
// Walks the unit straight to `destination` with its NavAgent; on arrival the unit faces along
// the destination marker's rightward axis and changes to its passive state.
#include "engine/core/Transform.h"
#include "game/combat/AiState.h"

namespace game {

class NavAgent;

class AiStateMove final : public AiState {
   public:
    engine::Ref<AiState> passiveAiState;
    engine::Ref<engine::Transform> destination;  // set by the hut for each monster

    void Describe(engine::Fields& f) override;
    void OnCreate() override;
    void OnStateEnter(engine::Ref<AiState> previousState, engine::Ref<AiState> newState) override;
    void OnStateExit(engine::Ref<AiState> previousState, engine::Ref<AiState> newState) override;
    void FixedUpdate() override;

   private:
    engine::Ref<NavAgent> navAgent_;
};

}  // namespace game
