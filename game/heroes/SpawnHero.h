#pragma once
// The per-frame hero spawner: while the hero counter has a free place it fires one
// SpawnHeroSignal a frame, with the saved heroes first in their saved order and then no name
// (a new hero). The index restarts with every scene's container, so each scene places the
// saved heroes again from the first.
#include <optional>
#include <string>

#include "engine/core/Object.h"
#include "engine/di/Container.h"
#include "engine/di/SignalBus.h"

namespace game {

class SpawnHero : public engine::Object, public engine::di::Tickable {
   public:
    explicit SpawnHero(engine::Ref<engine::di::SignalBus> signalBus) : _signalBus(signalBus) {}

    void Tick() override;
    std::optional<std::string> GetName();
    int spawnIndex() const { return _spawnIndex; }

   private:
    engine::Ref<engine::di::SignalBus> _signalBus;
    int _spawnIndex = 0;
};

}  // namespace game
