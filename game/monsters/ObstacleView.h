#pragma once
// A rock on the map. Its saved record (by the rock's name, Obstacle) counts the picks applied
// to it; one is enough. A rock cleared in an earlier run is made inactive when it first
// starts, and the fog is put back where clearing it had moved it. While its Road is inactive
// the rock cannot be tapped: the level's click dispatch drops a press on it entirely.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/di/Container.h"

namespace game {

class FogController;

class ObstacleView final : public engine::Component, public engine::di::Injectable {
   public:
    std::string Obstacle;  // the rock's name: key of its saved record
    int FogIndex = 0;      // the fog position it opens
    engine::Ref<engine::GameObject> Road;
    engine::Ref<FogController> _fogController;  // injected; may be missing

    // Its road is set and not shown. A rock without a road can always be tapped.
    bool RoadHidden() const { return Road && !Road->activeInHierarchy(); }

    void Describe(engine::Fields& f) override;
    void Inject(engine::di::Container& container) override;
    void OnStart() override;
};

}  // namespace game
