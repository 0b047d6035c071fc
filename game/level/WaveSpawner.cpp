/*
 * Runs a gate's waves as a single routine. OnStart launches SendWaves, which waits out the
 * timeouts of the WavesInfo found in OnCreate, calls SendUnit for each unit and finally watches
 * the units list through AnyLeft. Defeat and OnDestroy stop the routine wherever it is waiting, so
 * the sends and the closing event that were still to come do not happen.
 */
#include "game/level/WaveSpawner.h"

#include "engine/content/Content.h"
#include "engine/content/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/combat/AiStateMove.h"
#include "game/combat/AiStatePatrol.h"
#include "game/foundation/EventManager.h"
#include "game/level/WavesInfo.h"

namespace game {

void WaveSpawner::Describe(engine::Fields& f) {
    f("unitTemplate", unitTemplate);
    f("unitsPerWave", unitsPerWave);
    f("unitInterval", unitInterval);
    f("destination", destination);
    f("waveTemplates", waveTemplates);
    f("path", path);
}

void WaveSpawner::OnCreate() {
    if (engine::World* world = engine::World::CurrentOrNull()) wavesInfo = world->FindObjectOfType<WavesInfo>();
}

void WaveSpawner::OnEnable() { EventManager::StartListening(EventNames::Defeat, this, &WaveSpawner::Defeat); }

void WaveSpawner::OnDisable() { EventManager::StopListening(EventNames::Defeat, this, &WaveSpawner::Defeat); }

void WaveSpawner::OnStart() { StartRoutine(SendWaves()); }

void WaveSpawner::OnDestroy() { StopAllRoutines(); }

void WaveSpawner::Defeat(EventObject, const std::string*) {
    defeated = true;
    StopAllRoutines();
}

// A unit whose destruction has been requested already counts as gone, even if its reference is not
// empty yet.
bool WaveSpawner::AnyLeft() const {
    for (const auto& unit : units)
        if (unit && !unit->destroyRequested()) return true;
    return false;
}

void WaveSpawner::SendUnit(const engine::Ref<engine::GameObject>& kind) {
    if (!kind) return;
    const engine::Transform& gate = transform();
    engine::GameObject& unit = engine::Instantiate(*kind, gate.position(), gate.rotation());
    unit.SetActive(true);
    if (auto move = unit.GetComponent<AiStateMove>()) move->destination = destination;
    // A patrolling unit starts at the waypoint nearest the gate; it also keeps the destination set
    // above if it has a move state.
    if (auto patrol = unit.GetComponent<AiStatePatrol>(); patrol && path) {
        patrol->path = path;
        patrol->destination = path->GetNearestWaypoint(gate.position());
    }
    // Dropping empty references at each send keeps the list from growing with units long gone.
    std::erase_if(units, [](const engine::Ref<engine::GameObject>& u) { return !u; });
    units.push_back(&unit);
}

engine::Routine WaveSpawner::SendWaves() {
    // A copy, so changing wavesTimeouts later does not affect a running series. Without a
    // WavesInfo no wave is sent.
    const std::vector<float> timeouts = wavesInfo ? wavesInfo->wavesTimeouts : std::vector<float>{};
    // Waves start when the wave timer says: a wave's timeout runs from the start of the one
    // before, so the time its units took to leave is taken off the next wait.
    float sending = 0;
    for (std::size_t wave = 0; wave < timeouts.size(); ++wave) {
        const float wait = timeouts[wave] - sending;
        // With 5 units at 2 s apart, sending ends at 8, so a next timeout of 10 waits only 2 s.
        // With a timeout of 5 the wait is -3: the wave starts at once and the 3 s still owed are
        // carried on to the wave after it.
        sending = wait < 0 ? -wait : 0;
        if (wait > 0) co_await engine::Seconds(wait);
        const engine::Ref<engine::GameObject> kind = wave < waveTemplates.size() ? waveTemplates[wave] : unitTemplate;
        for (int i = 0; i < unitsPerWave; ++i) {
            if (i > 0) {
                co_await engine::Seconds(unitInterval);
                sending += unitInterval;
            }
            SendUnit(kind);
        }
    }
    co_await engine::Until([this] { return !AnyLeft(); });
    if (!defeated) EventManager::TriggerEvent(EventNames::AllEnemiesAreDead);
}

}  // namespace game
