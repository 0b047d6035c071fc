/*
 * Turns sensor contacts into strikes in two stages. While there is no target, stay contacts only
 * add candidates, and FixedUpdate picks one of them; from then on, stay contacts of that unit turn
 * the agent and call TryAttack. Losing the target starts the search again, and a search that finds
 * nobody ends in a change to patrol or to the passive state. The physics contacts and the fixed
 * step share target, the two unit lists and myLastAttack.
 */
#include "game/combat/AiStateAttack.h"

#include <algorithm>
#include <limits>

#include "engine/content/Fields.h"
#include "game/combat/AiBehavior.h"
#include "game/combat/AiStatePatrol.h"
#include "game/combat/AttackMelee.h"
#include "game/combat/AttackRanged.h"
#include "game/combat/DamageTaker.h"
#include "game/combat/NavAgent.h"
#include "game/combat/NavigationProvider.h"
#include "game/foundation/Tags.h"

namespace game {

void AiStateAttack::Describe(engine::Fields& f) {
    AiState::Describe(f);
    f("useTargetPriority", useTargetPriority);
    f("attackAll", attackAll);
    f("passiveAiState", passiveAiState);
}

void AiStateAttack::OnCreate() {
    AiState::OnCreate();
    meleeAttack = GetComponentInChildren<AttackMelee>();
    rangedAttack = GetComponentInChildren<AttackRanged>();
}

void AiStateAttack::OnStateEnter(engine::Ref<AiState>, engine::Ref<AiState>) {
    if (aiBehavior && aiBehavior->navAgent) aiBehavior->navAgent->move = false;
}

// Leaving forgets the target and the last attack, so the next fight starts with a fresh choice and
// a fresh waiting step.
void AiStateAttack::OnStateExit(engine::Ref<AiState>, engine::Ref<AiState>) { LoseTarget(); }

void AiStateAttack::LoseTarget() {
    target = nullptr;
    targetless = false;
    myLastAttack = nullptr;
}

bool AiStateAttack::OnTrigger(Trigger trigger, engine::Collider2D* my, engine::Collider2D* other) {
    // A configured transition wins over fighting. Past this point false is returned even when the
    // contact led to a strike.
    if (AiState::OnTrigger(trigger, my, other)) return true;
    if (!my || !other) return false;
    if (trigger == Trigger::TriggerStay)
        TriggerStay(*my, *other);
    else if (trigger == Trigger::TriggerExit)
        TriggerExit(*my, *other);
    return false;
}

void AiStateAttack::FixedUpdate() {
    if (!target && !targetsList.empty()) target = GetTopmostTarget();
    if (target) return;
    if (!targetless) {
        // After LoseTarget, the first step without a target only sets this flag and the next one
        // leaves. Contacts arriving between the two can still offer a candidate and keep the unit
        // fighting.
        targetless = true;
        return;
    }
    if (!aiBehavior) return;
    auto taker = GetComponent<DamageTaker>();
    auto patrol = GetComponent<AiStatePatrol>();
    if (gameObject().CompareTag(TagNames::Enemy) && taker && taker->NeedHeal() && patrol) {
        // A wounded hero walks home to be healed.
        patrol->destination =
            NavigationProvider::instance ? NavigationProvider::instance->Home : engine::Ref<Waypoint>{};
        // The destination has to be set before this call, because patrol's OnStateEnter runs
        // inside it and reads the field. A null destination makes patrol look for a slot or patrol
        // point instead.
        aiBehavior->ChangeState(patrol);
        return;
    }
    aiBehavior->ChangeState(passiveAiState);
}

engine::Ref<engine::GameObject> AiStateAttack::GetTopmostTarget() {
    engine::Ref<engine::GameObject> best;
    if (useTargetPriority) {
        // Units that are not following a path rank behind every unit that is.
        float bestPath = std::numeric_limits<float>::infinity();
        for (auto& candidate : targetsList) {
            if (!candidate) continue;
            auto patrol = candidate->GetComponent<AiStatePatrol>();
            float remaining = patrol ? patrol->GetRemainingPath() : std::numeric_limits<float>::infinity();
            // The !best test lets the first live candidate win even at infinity. With remaining
            // paths of infinity, 7 and 3 the choice moves to the 7 and then to the 3; on a tie the
            // earlier candidate stays.
            if (!best || remaining < bestPath) {
                best = candidate;
                bestPath = remaining;
            }
        }
    } else if (!targetsList.empty()) {
        best = targetsList.front();
    }
    // Candidates serve one choice only. The list fills again from stay contacts once the target is
    // gone.
    targetsList.clear();
    return best;
}

bool AiStateAttack::IsDying(engine::GameObject& unit) {
    auto taker = unit.GetComponent<DamageTaker>();
    // A unit without a DamageTaker counts as not dying.
    return taker && taker->die;
}

void AiStateAttack::TriggerExit(engine::Collider2D&, engine::Collider2D& other) {
    // Leaving one sensor is enough to drop the target, even if the other still touches it. This
    // also clears myLastAttack, which reopens the ranged attack.
    if (target && &other.gameObject() == target.Get()) LoseTarget();
}

void AiStateAttack::TriggerStay(engine::Collider2D& my, engine::Collider2D& other) {
    engine::GameObject* unit = &other.gameObject();
    // Stay contacts repeat while a unit remains inside, so it is added only when its pointer is
    // not in the list yet.
    if (std::find_if(targetsToAttack.begin(), targetsToAttack.end(), [unit](auto& r) { return r.Get() == unit; }) ==
        targetsToAttack.end())
        targetsToAttack.emplace_back(unit);
    engine::GameObject* current = target.Get();
    if (!current) {
        targetsList.emplace_back(unit);
        return;
    }
    if (unit != current) return;
    AiBehavior* behavior = aiBehavior.Get();
    NavAgent* agent = behavior ? behavior->navAgent.Get() : nullptr;
    // As views: a length test and a fixed-size compare, no strlen, on every contact.
    std::string_view sensor = my.gameObject().name();
    if (sensor == std::string_view(MeleeSensorName)) {
        Attack* melee = meleeAttack.Get();
        if (!melee) return;
        if (agent) agent->LookAt(other.transform());
        // From here the ranged branch stays shut for this target until LoseTarget, so a unit
        // touching both sensors is not shot at once melee has taken over.
        myLastAttack = meleeAttack;
        if (attackAll) {
            // Gone units must be removed first, since the loop below dereferences each entry
            // without a check.
            std::erase_if(targetsToAttack, [](auto& r) { return !r || r->destroyed(); });
            strikeTargets_.clear();
            for (auto& r : targetsToAttack)
                if (!IsDying(*r)) strikeTargets_.emplace_back(&r->transform());
            melee->TryAttack(std::span<const engine::Ref<engine::Transform>>(strikeTargets_));
        } else {
            melee->TryAttack(other.transform());
        }
    } else if (sensor == std::string_view(RangedSensorName) && rangedAttack &&
               (!meleeAttack || myLastAttack != meleeAttack)) {
        if (agent) agent->LookAt(other.transform());
        myLastAttack = rangedAttack;
        rangedAttack->TryAttack(other.transform());
    }
}

}  // namespace game
