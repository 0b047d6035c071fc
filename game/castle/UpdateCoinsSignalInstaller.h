#pragma once
// Wires the main scene: the shared controllers, the scene objects handed out, the two typed
// signals and who handles them. Bindings go in a fixed order; the handlers of one signal run
// in the order they are subscribed.
//
// The fog gets its binding through the named step below, at its place in the order; until that
// class exists the step binds nothing and its configured fields are only kept. A scene without a
// sound manager binds none, and its heroes go out silently.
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
class AudioManager;
class LevelUpData;
class SpawnPoint;
}  // namespace game

namespace game::UI::Coins::Code {

class UpdateCoinsSignalInstaller : public engine::di::Installer {
   public:
    engine::Ref<engine::Button> spawnHeroButton;  // opens the building panel (castle button)
    engine::Ref<SpawnPoint> spawnPoint;
    engine::Ref<AudioManager> audioManager;
    engine::Ref<engine::Label> heroCounter;
    engine::Ref<engine::Label> picksCounter;
    engine::Ref<LevelUpData> levelUpData;
    engine::Ref<engine::Transform> fogPoint;
    std::vector<engine::Ref<engine::Transform>> fogPositions;
    engine::Ref<engine::Button> heroButton;

    void Describe(engine::Fields& f) override;
    void InstallBindings(engine::di::Container& c) override;

   private:
    void BindMarkController(engine::di::Container& c);
    // Steps of classes that do not exist yet: they bind nothing.
    void BindFogController(engine::di::Container&) {}
    void BindAudioManager(engine::di::Container& c);
    // Every hero sent out plays the wave sound.
    void SubscribeWaveStart(engine::di::Container& c);
};

}  // namespace game::UI::Coins::Code
