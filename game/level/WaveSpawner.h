#pragma once
// A road's gate in a tower-defence level: each wave starts the level's timeout for that wave
// after the one before it started (the first after the level's start), as the wave timer
// counts, and sends `unitsPerWave` copies of `unitTemplate` one every `unitInterval` seconds
// toward `destination`. Once its last wave is out and none of its units is left on
// the map (killed or captured), it raises "AllEnemiesAreDead" once. After "Defeat" it sends
// nothing more and raises nothing.
//
// A wave may send its own kind of unit: wave n sends waveTemplates[n] where the list has an
// entry, unitTemplate otherwise. Units that walk a path (a patrol state) are given `path` and
// set off towards its first waypoint; the others walk straight to `destination`.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/routine/Routine.h"
#include "game/combat/Pathway.h"
#include "game/foundation/MyEvent.h"

namespace game {

class WavesInfo;

class WaveSpawner final : public engine::Component {
   public:
    engine::Ref<engine::GameObject> unitTemplate;
    std::vector<engine::Ref<engine::GameObject>> waveTemplates;
    int unitsPerWave = 1;
    float unitInterval = 1;  // seconds of game time between two units of one wave
    engine::Ref<engine::Transform> destination;
    engine::Ref<Pathway> path;
    engine::Ref<WavesInfo> wavesInfo;
    std::vector<engine::Ref<engine::GameObject>> units;  // sent out and not yet gone
    bool defeated = false;

    void Defeat(EventObject obj, const std::string* param);

    void Describe(engine::Fields& f) override;
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override;
    void OnDestroy() override;

   private:
    engine::Routine SendWaves();
    void SendUnit(const engine::Ref<engine::GameObject>& kind);
    bool AnyLeft() const;
};

}  // namespace game
