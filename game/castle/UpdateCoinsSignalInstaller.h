#pragma once
// Wires the main scene: the shared controllers, the scene objects handed out, the two typed
// signals and who handles them. Bindings go in a fixed order; the handlers of one signal run
// in the order they are subscribed.
//
// Classes of later parts of the game (fog, castle purchases, castle button, fight mark, sound)
// get their bindings through the Bind*/Subscribe* steps below, at their place in the order;
// until those parts exist the steps bind nothing and their configured fields are kept only.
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

   protected:
    // Steps of classes that later parts of the game bring.
    virtual void BindFogController(engine::di::Container&) {}
    virtual void BindAudioManager(engine::di::Container&) {}
    virtual void BindCastleUpgrader(engine::di::Container&) {}
    virtual void BindMarkController(engine::di::Container&) {}
    virtual void SubscribeWaveStart(engine::di::Container&) {}
    virtual void BindCastleButton(engine::di::Container&) {}
    // The castle's scene components that the castle classes resolve (CastleView, ShowBuildingInfo).
    virtual void BindCastleSceneComponents(engine::di::Container&) {}
};

}  // namespace game::UI::Coins::Code
