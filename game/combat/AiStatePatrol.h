#pragma once
// A hero's walk with the navigation-mesh agent: to a free fighting slot at a marked hut, else
// to the next patrol point; when given a waypoint (sent home, teleported) it first follows its
// path to the end. At the slot or patrol point it goes idle with its attack sensor on.
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider2D.h"
#include "game/combat/AiState.h"
#include "game/combat/Pathway.h"
#include "game/combat/PositionProvider.h"
#include "game/combat/Waypoint.h"

namespace game {

class NavAgent;

class AiStatePatrol final : public AiState {
   public:
    static constexpr float WaypointReach = 0.2f;  // a path point counts as passed within this
    static constexpr float SlotReach = 0.1f;      // a slot or patrol point counts as reached within this

    engine::Ref<Pathway> path;
    bool loop = false;
    engine::Ref<Waypoint> destination;  // the path point walked to; empty while heading for a slot
    engine::Ref<engine::Collider2D> _attackCollider;
    engine::Vec2 _slotPosition{};
    bool finished = false;
    bool moveToPosition = false;
    engine::Ref<engine::NavMeshAgent> _navMeshAgent;
    engine::Ref<PositionProvider> _positionProvider;

    void Describe(engine::Fields& f) override;
    void OnCreate() override;
    void OnStateEnter(engine::Ref<AiState> previousState, engine::Ref<AiState> newState) override;
    void OnStateExit(engine::Ref<AiState> previousState, engine::Ref<AiState> newState) override;
    void FixedUpdate() override;

    // Distance to `destination` plus the rest of the path from it; infinite while the unit
    // is not following its path.
    float GetRemainingPath() const;
    void UpdateDestination(bool getNearestWaypoint);

   private:
    // A slot from the first provider in need, else the next patrol point; false when neither.
    bool ChooseSlotOrPatrolPoint(bool clearFinishedAtPatrolPoint);
    void WaitIdle();
    void SetAttackCollider(bool on);
    NavAgent* Agent() const;
};

}  // namespace game
