/*
 * Stops the unit on entry and plays its idle animation, then counts frame time and raises Alone
 * whenever the interval has passed.
 */
#include "game/combat/AiStateIdle.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/combat/AiBehavior.h"
#include "game/combat/NavAgent.h"
#include "game/combat/UnitAnimation.h"

namespace game {

void AiStateIdle::OnStateEnter(engine::Ref<AiState>, engine::Ref<AiState>) {
    _duration = 0;
    // The child lookup is used only when there is no behaviour at all.
    auto agent = aiBehavior ? aiBehavior->navAgent : GetComponentInChildren<NavAgent>();
    if (agent) {
        agent->move = false;
        agent->turn = false;
    }
    if (unit_anim::PlayDefault(_armature(), "idle")) engine::Log::Info("idle");
    unit_anim::SetTriggerIfClip(anim.Get(), "Idle", "idle");
}

void AiStateIdle::Update() {
    _duration += engine::Time::deltaTime();
    if (_duration > AloneInterval) {
        OnTrigger(Trigger::Alone, nullptr, nullptr);
        // The excess is dropped: a frame that takes the count from 2.9 to 3.1 raises Alone and
        // restarts at 0, not at 0.1.
        _duration = 0;
    }
}

}  // namespace game
