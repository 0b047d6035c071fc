/*
 * Gives the NavAgent a point on entry and lets it do the walking, while FixedUpdate only watches
 * for arrival. Exit clears the agent's move and turn flags again, so the next state starts with a
 * halted unit.
 */
#include "game/combat/AiStateMove.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/combat/AiBehavior.h"
#include "game/combat/NavAgent.h"
#include "game/combat/UnitAnimation.h"

namespace game {

void AiStateMove::Describe(engine::Fields& f) {
    AiState::Describe(f);
    f("passiveAiState", passiveAiState);
    f("destination", destination);
}

void AiStateMove::OnCreate() {
    AiState::OnCreate();
    // The behaviour's agent field may still be empty at this moment, hence the own lookup.
    navAgent_ = aiBehavior && aiBehavior->navAgent ? aiBehavior->navAgent : GetComponentInChildren<NavAgent>();
}

void AiStateMove::OnStateEnter(engine::Ref<AiState>, engine::Ref<AiState>) {
    if (navAgent_) {
        // The point is handed over only here, so destination must be set before the state is
        // entered.
        if (destination) navAgent_->destination = destination->position().xy();
        navAgent_->move = true;
        navAgent_->turn = true;
    }
    unit_anim::PlayDefault(_armature(), "run");
    engine::Log::Info("Monstrun");
    unit_anim::SetTriggerIfClip(anim.Get(), "Move", "move");
}

void AiStateMove::OnStateExit(engine::Ref<AiState>, engine::Ref<AiState>) {
    if (navAgent_) {
        navAgent_->move = false;
        navAgent_->turn = false;
    }
}

void AiStateMove::FixedUpdate() {
    if (!destination) return;
    engine::Vec2 d = destination->position().xy() - transform().position().xy();
    // The limit is on the squared length: 1e-10 means within 0.00001 units, practically on the
    // marker.
    if (d.SqrLength() >= 1e-10f) return;
    if (navAgent_) navAgent_->SetSpriteDirection(destination->right().xy());
    // With no passive state this call does nothing, and the arrival check runs again on the next
    // step.
    if (aiBehavior) aiBehavior->ChangeState(passiveAiState);
}

}  // namespace game
