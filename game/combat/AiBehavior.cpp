/*
 * Drives one unit's states: OnStart gathers them from the object and enters the default, and later
 * changes pass through ChangeState into SwitchTo. ChangeState accepts only gathered states and
 * falls back to the default for others. Sensor contacts go to the current state, whose own
 * transitions call back into ChangeState, so a switch can start inside a contact or an enter
 * handler.
 */
#include "game/combat/AiBehavior.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/combat/NavAgent.h"

namespace game {

void AiBehavior::Describe(engine::Fields& f) {
    f("navAgent", navAgent);
    f("defaultState", defaultState);
    f("blockChange", blockChange);
}

void AiBehavior::OnCreate() {
    if (!navAgent) navAgent = GetComponentInChildren<NavAgent>();
}

void AiBehavior::OnStart() {
    aiStates = GetComponents<AiState>();
    if (aiStates.empty()) {
        engine::Log::Error("No AI states found");
        return;
    }
    if (!defaultState) {
        engine::Log::Error("AI have no default state");
        return;
    }
    previousState = defaultState;
    currentState = defaultState;
    // Both fields already hold the default, so it receives OnStateExit before its first
    // OnStateEnter. Exit handlers must cope with a state that was never entered.
    ChangeState(defaultState);
}

void AiBehavior::OnEnable() {
    if (currentState && !currentState->enabled()) currentState->SetEnabled(true);
}

void AiBehavior::OnDisable() {
    // currentState is left as it was, so OnEnable can resume it without a new OnStateEnter.
    for (auto& s : aiStates)
        if (s) s->SetEnabled(false);
}

void AiBehavior::ChangeState(engine::Ref<AiState> state) {
    if (!state) return;
    if (std::find(aiStates.begin(), aiStates.end(), state) != aiStates.end()) {
        SwitchTo(state);
        return;
    }
    engine::Log::Info("No such state " + state->DisplayText());
    GoToDefaultState();
    engine::Log::Info("Go to default state " + (defaultState ? defaultState->DisplayText() : std::string("null")));
}

void AiBehavior::GoToDefaultState() { SwitchTo(defaultState); }

void AiBehavior::SwitchTo(engine::Ref<AiState> state) {
    previousState = currentState;
    currentState = state;
    // Local copies keep the pair stable: OnStateEnter may change state again, as AiStatePatrol
    // does, and that nested call overwrites both fields. Enter comes last so the inner switch
    // stands.
    engine::Ref<AiState> previous = previousState;
    engine::Ref<AiState> current = currentState;
    if (previous) previous->OnStateExit(previous, current);
    for (auto& s : aiStates)
        if (s) s->SetEnabled(false);
    if (current) {
        current->SetEnabled(true);
        current->OnStateEnter(previous, current);
    }
}

void AiBehavior::OnTrigger(AiState::Trigger trigger, engine::Collider2D& my, engine::Collider2D& other) {
    // A behaviour switched off (a stunned unit) hears no contacts: its state would still strike.
    if (blockChange || !isActiveAndEnabled()) return;
    AiState* state = currentState.Get();
    if (!state) {
        engine::Log::Info("Current sate is null");
        return;
    }
    state->OnTrigger(trigger, &my, &other);
}

}  // namespace game
