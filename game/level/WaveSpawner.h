#pragma once
// A road's gate in a tower-defence level: before each wave it waits the level's timeout for
// that wave, then sends `unitsPerWave` copies of `unitTemplate` one every `unitInterval`
// seconds toward `destination`. Once its last wave is out and none of its units is left on
// the map (killed or captured), it raises "AllEnemiesAreDead" once. After "Defeat" it sends
// nothing more and raises nothing.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/routine/Routine.h"
#include "game/foundation/MyEvent.h"

namespace game {

class WavesInfo;

class WaveSpawner final : public engine::Component {
   public:
    engine::Ref<engine::GameObject> unitTemplate;
    int unitsPerWave = 1;
    float unitInterval = 1;  // seconds of game time between two units of one wave
    engine::Ref<engine::Transform> destination;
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
    void SendUnit();
    bool AnyLeft() const;
};

}  // namespace game
