#pragma once
// The behaviour state machine of a fighting unit: holds the unit's states, keeps exactly one
// of them (the current one) enabled, and passes sensor contacts to it.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Layout.h"
#include "game/combat/AiState.h"

namespace game {

class NavAgent;

class AiBehavior final : public engine::Component {
   public:
    engine::Ref<AiState> currentState;
    // While set, contacts reach no state; changes asked for by the states themselves still happen.
    bool blockChange = false;
    engine::Ref<NavAgent> navAgent;
    engine::Ref<AiState> defaultState;
    std::vector<engine::Ref<AiState>> aiStates;
    engine::Ref<AiState> previousState;

    void Describe(engine::Fields& f) override;
    void OnCreate() override;
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;

    void ChangeState(engine::Ref<AiState> state);
    void GoToDefaultState();
    void OnTrigger(AiState::Trigger trigger, engine::Collider2D& my, engine::Collider2D& other);

   private:
    // Exit notification, every state off, the current one on, enter notification.
    void SwitchTo(engine::Ref<AiState> state);
};

HEARTHOLD_LAYOUT_BEGIN
// What every contact reads of the behaviour (the current state, the block, the agent) lies
// together at the front, within one line's worth.
static_assert(offsetof(AiBehavior, currentState) == sizeof(engine::Component) &&
              offsetof(AiBehavior, currentState) < offsetof(AiBehavior, blockChange) &&
              offsetof(AiBehavior, blockChange) < offsetof(AiBehavior, navAgent));
static_assert(offsetof(AiBehavior, navAgent) + sizeof(engine::Ref<NavAgent>) - offsetof(AiBehavior, currentState) <=
              engine::kCacheLine);
HEARTHOLD_LAYOUT_END

}  // namespace game
