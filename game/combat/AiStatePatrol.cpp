/*
 * Leads a unit through up to two stages: waypoint by waypoint while destination is set, then to a
 * single point kept in _slotPosition. The NavMeshAgent computes the route, while the NavAgent is
 * given the facing and the move flags. ChooseSlotOrPatrolPoint links the stages and also serves a
 * unit that enters without a waypoint; if it finds nothing, the unit falls back to idle. The
 * attack collider is held off during the walk and switched on at arrival.
 */
#include "game/combat/AiStatePatrol.h"

#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/combat/AiBehavior.h"
#include "game/combat/AiStateIdle.h"
#include "game/combat/NavAgent.h"
#include "game/combat/NavigationProvider.h"
#include "game/combat/UnitAnimation.h"

namespace game {

void AiStatePatrol::Describe(engine::Fields& f) {
    AiState::Describe(f);
    f("path", path);
    f("loop", loop);
    f("destination", destination);
    f("_attackCollider", _attackCollider);
}

void AiStatePatrol::OnCreate() {
    AiState::OnCreate();
    _navMeshAgent = GetComponent<engine::NavMeshAgent>();
    if (_navMeshAgent) {
        // The mesh agent must not rotate the object; facing is set through SetSpriteDirection
        // instead.
        _navMeshAgent->updateRotation = false;
        _navMeshAgent->updateUpAxis = false;
    }
}

NavAgent* AiStatePatrol::Agent() const {
    if (aiBehavior && aiBehavior->navAgent) return aiBehavior->navAgent.Get();
    return GetComponentInChildren<NavAgent>().Get();
}

void AiStatePatrol::SetAttackCollider(bool on) {
    // The comparison avoids needless switching, as FixedUpdate asks for the same value step after
    // step.
    if (_attackCollider && _attackCollider->enabled() != on) _attackCollider->SetEnabled(on);
}

bool AiStatePatrol::ChooseSlotOrPatrolPoint(bool clearFinishedAtPatrolPoint) {
    auto& nav = NavigationProvider::instance;
    engine::Ref<PositionProvider> provider =
        nav ? nav->GetPositionProvider(gameObject()) : engine::Ref<PositionProvider>{};
    if (provider) {
        _positionProvider = provider;
        _slotPosition = provider->GetPosition(gameObject()).xy();
    } else {
        engine::Ref<Waypoint> point = nav ? nav->PatrolWaypoint() : engine::Ref<Waypoint>{};
        if (!point) return false;
        _slotPosition = point->transform().position().xy();
        // A unit that had already arrived once would otherwise never report reaching this new
        // point, since the arrival test requires finished to be false.
        if (clearFinishedAtPatrolPoint) finished = false;
    }
    if (_navMeshAgent) _navMeshAgent->SetDestination({_slotPosition.x, _slotPosition.y, 0});
    moveToPosition = true;
    return true;
}

void AiStatePatrol::WaitIdle() {
    // Nowhere to go. The old path goes first, or the agent would walk on to a stale point while
    // idle; idle's Alone transition brings the unit back to try again.
    if (_navMeshAgent) _navMeshAgent->ResetPath();
    if (aiBehavior) aiBehavior->ChangeState(GetComponent<AiStateIdle>());
}

void AiStatePatrol::OnStateEnter(engine::Ref<AiState>, engine::Ref<AiState>) {
    finished = false;
    moveToPosition = false;
    if (_positionProvider) {
        // The slot held since the last walk is given back before another is requested.
        _positionProvider->Free(gameObject());
        _positionProvider = nullptr;
    }
    SetAttackCollider(false);
    if (!path) path = engine::World::Current().FindObjectOfType<Pathway>();
    if (!destination) {
        if (!ChooseSlotOrPatrolPoint(false)) {
            // WaitIdle switches to idle from inside this enter call, so the method has to return
            // at once. Going on would set move and turn again and play the run animation over
            // idle.
            WaitIdle();
            return;
        }
    } else if (_navMeshAgent) {
        _navMeshAgent->SetDestination(destination->transform().position());
    }
    if (NavAgent* agent = Agent()) {
        agent->move = true;
        agent->turn = true;
    }
    if (unit_anim::PlayDefault(_armature(), "run")) engine::Log::Info("run");
    unit_anim::SetTriggerIfClip(anim.Get(), "Move", "move");
}

void AiStatePatrol::OnStateExit(engine::Ref<AiState>, engine::Ref<AiState>) {
    // The slot is not freed here: the unit idles at it and keeps it until patrol is entered again.
    if (NavAgent* agent = Agent()) {
        agent->move = false;
        agent->turn = false;
    }
}

void AiStatePatrol::FixedUpdate() {
    NavAgent* agent = Agent();
    engine::Vec2 position = transform().position().xy();
    if (moveToPosition && agent) agent->SetSpriteDirection(_slotPosition - position);
    if (!finished) SetAttackCollider(false);
    if (moveToPosition && !finished && engine::Vec2::Distance(position, _slotPosition) < SlotReach) {
        // Only a unit with an attack collider goes idle here. Without one it stays in this state
        // and is merely marked finished.
        if (_attackCollider) {
            if (aiBehavior) aiBehavior->ChangeState(GetComponent<AiStateIdle>());
            SetAttackCollider(true);
            engine::Log::Error("_attackCollider");
        }
        finished = true;
    }
    // Heading for a slot ends here; the rest follows waypoints and overrides the facing and
    // collider set above.
    if (!destination) return;
    SetAttackCollider(false);
    engine::Vec2 target = destination->transform().position().xy();
    if (agent) agent->SetSpriteDirection(target - position);
    // At a distance of 0.15 a waypoint counts as passed, but a slot does not, because its limit is
    // 0.1.
    if (engine::Vec2::Distance(position, target) >= WaypointReach) return;
    // Without a path the first waypoint reached is also the last.
    destination = path ? path->GetNextWaypoint(destination, loop) : engine::Ref<Waypoint>{};
    if (destination) {
        if (_navMeshAgent) _navMeshAgent->SetDestination(destination->transform().position());
        return;
    }
    // End of the path: on to a slot or a patrol point; with neither, wait idle as on entering.
    if (!ChooseSlotOrPatrolPoint(true)) WaitIdle();
}

float AiStatePatrol::GetRemainingPath() const {
    // Infinity makes AiStateAttack rank this unit behind those still on a path.
    if (!destination || !path) return std::numeric_limits<float>::infinity();
    // A unit 2 away from its waypoint, with 5 of path left beyond it, gives 7.
    return engine::Vec2::Distance(transform().position().xy(), destination->transform().position().xy()) +
           path->GetPathDistance(destination);
}

void AiStatePatrol::UpdateDestination(bool getNearestWaypoint) {
    if (getNearestWaypoint && path) destination = path->GetNearestWaypoint(transform().position());
    // While the state is disabled the waypoint is only stored, and OnStateEnter sends the agent
    // there later.
    if (enabled() && destination && _navMeshAgent) _navMeshAgent->SetDestination(destination->transform().position());
}

}  // namespace game
