#pragma once
// Wires the main scene: the shared controllers, the scene objects handed out, the two typed
// signals and who handles them. Bindings go in a fixed order; the handlers of one signal run
// in the order they are subscribed.
//
// The fight mark and the sound manager get their bindings through the named steps below, at
// their place in the order; until those classes exist the steps bind nothing and their
// configured fields are only kept. The fog controller is made when the container is built
// (it ticks), so the fog stands at its first position before anything starts.
//
// The castle purchase and the castle button are made eagerly and subscribe to the castle and
// the building panel in their constructors: a scene with this installer holds a CastleView
// and a ShowBuildingInfo, which the container finds in the scene.
#include <vector>

#include "engine/core/Transform.h"
#include "engine/di/SceneContext.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"

namespace game {
class LevelUpData;
class SpawnPoint;
}  // namespace game

namespace game::UI::Coins::Code {

class UpdateCoinsSignalInstaller : public engine::di::Installer {
   public:
    engine::Ref<engine::Button> spawnHeroButton;  // opens the building panel (castle button)
    engine::Ref<SpawnPoint> spawnPoint;
    engine::Ref<engine::GameObject> audioManager;  // the sound manager's object
    engine::Ref<engine::Label> heroCounter;
    engine::Ref<engine::Label> picksCounter;
    engine::Ref<LevelUpData> levelUpData;
    engine::Ref<engine::Transform> fogPoint;
    std::vector<engine::Ref<engine::Transform>> fogPositions;
    engine::Ref<engine::Button> heroButton;

    void Describe(engine::Fields& f) override;
    void InstallBindings(engine::di::Container& c) override;

   private:
    void BindFogController(engine::di::Container& c);
    // Steps of classes that do not exist yet: they bind nothing.
    void BindAudioManager(engine::di::Container&) {}
    void BindMarkController(engine::di::Container&) {}
    void SubscribeWaveStart(engine::di::Container&) {}
};

}  // namespace game::UI::Coins::Code
