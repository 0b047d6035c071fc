#pragma once
// The loading scene's start-up: after a short wait it loads "Main" in the background while the
// bar fills (never moving back), and lets the new scene in as soon as the engine has it ready.
#include "engine/core/Component.h"
#include "engine/core/World.h"
#include "engine/routine/Routine.h"
#include "game/foundation/LoadingBar.h"

namespace game {

class PreloaderController : public engine::Component {
   public:
    static constexpr const char* SceneToLoad = "Main";
    // The engine stops reporting at this share until activation is allowed.
    static constexpr float MAX_LOAD_PROGRESS = 0.9f;
    static constexpr float DELAY_BEFORE_LOAD = 0.5f;  // seconds of game time

    static engine::Ref<PreloaderController> instance;

    engine::Ref<LoadingBar> _loadingBar;
    bool LoadBlock = true;

    // Lets the pending scene activate; before the load starts it only clears LoadBlock.
    void Allow();

    void OnCreate() override;
    void OnStart() override;
    void Describe(engine::Fields& f) override;
    static void Messages(engine::MessageTable& m);

    engine::Ref<engine::AsyncOperation> asyncLoad() const { return _asyncLoad; }

   private:
    engine::Routine LoadMain();
    void SetBar(float value);
    engine::Ref<engine::AsyncOperation> _asyncLoad;
    float _progress = 0;
};

}  // namespace game
