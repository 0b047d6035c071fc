#pragma once
// Fighting: collects the units that stay in the unit's attack sensors, picks one target, turns
// to it and asks the attack whose sensor ("MeleeAttack" or "RangedAttack") touches it to
// strike. With nothing left to fight for one fixed step it leaves: a wounded hero walks home,
// any other unit goes to its passive state.
#include <vector>

#include "engine/core/GameObject.h"
#include "game/combat/AiState.h"
#include "game/combat/Attack.h"

namespace game {

class AiStateAttack final : public AiState {
   public:
    static constexpr const char* MeleeSensorName = "MeleeAttack";
    static constexpr const char* RangedSensorName = "RangedAttack";

    // In the order a contact and the fixed step read them.
    engine::Ref<engine::GameObject> target;
    bool targetless = false;
    bool attackAll = false;                                        // a melee strike hits every collected unit
    bool useTargetPriority = false;                                // the candidate nearest the end of its path first
    std::vector<engine::Ref<engine::GameObject>> targetsToAttack;  // everyone that stayed in a sensor
    engine::Ref<Attack> meleeAttack;
    engine::Ref<Attack> myLastAttack;
    std::vector<engine::Ref<engine::GameObject>> targetsList;  // candidates while there is no target
    engine::Ref<Attack> rangedAttack;
    engine::Ref<AiState> passiveAiState;

    void Describe(engine::Fields& f) override;
    void OnCreate() override;
    void OnStateEnter(engine::Ref<AiState> previousState, engine::Ref<AiState> newState) override;
    void OnStateExit(engine::Ref<AiState> previousState, engine::Ref<AiState> newState) override;
    bool OnTrigger(Trigger trigger, engine::Collider2D* my, engine::Collider2D* other) override;
    void FixedUpdate() override;

    void LoseTarget();
    engine::Ref<engine::GameObject> GetTopmostTarget();
    void TriggerStay(engine::Collider2D& my, engine::Collider2D& other);
    void TriggerExit(engine::Collider2D& my, engine::Collider2D& other);

   private:
    // Killed, still playing its death: left in the lists until it goes, but struck no more.
    static bool IsDying(engine::GameObject& unit);
    std::vector<engine::Ref<engine::Transform>> strikeTargets_;  // kept between strikes
};

}  // namespace game
