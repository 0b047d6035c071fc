#pragma once
// The hero container and its number of places. Every hero object sits under it, including
// heroes resting in a heal home and dying heroes not yet removed, so the count holds the
// places of both while a dead hero is being replaced.
#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace game {

class HeroCounter : public engine::Component {
   public:
    static engine::Ref<HeroCounter> instance;

    int MaxSpawns = 0;  // set by the castle from its buildings' levels

    void Describe(engine::Fields& f) override;
    void OnCreate() override { instance = this; }

    int CurrentCount() const { return transform().childCount(); }
    bool CanSpawn() const { return CurrentCount() < MaxSpawns; }
};

}  // namespace game
