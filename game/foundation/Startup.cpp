/*
 * Runs the loading scene: PreloaderController loads in the background and feeds the progress to
 * LoadingBar, while SceneLoader switches scenes directly on a message. OnStart launches the
 * LoadMain routine, which creates _asyncLoad and then polls it once per frame. Allow works on that
 * same operation, so it can permit activation before LoadMain does.
 */
#include <algorithm>

#include "engine/content/Fields.h"
#include "engine/core/ComponentType.h"
#include "engine/core/World.h"
#include "game/foundation/LoadingBar.h"
#include "game/foundation/PreloaderController.h"
#include "game/foundation/SceneLoader.h"

namespace game {

engine::Ref<PreloaderController> PreloaderController::instance;

void LoadingBar::SetValue(float value) {
    if (_image) _image->fillAmount = value;
}

void LoadingBar::Describe(engine::Fields& f) { f("_image", _image); }

// The controller created last replaces any earlier one here.
void PreloaderController::OnCreate() { instance = this; }

void PreloaderController::OnStart() { StartRoutine(LoadMain()); }

void PreloaderController::Describe(engine::Fields& f) { f("_loadingBar", _loadingBar); }

void PreloaderController::Messages(engine::MessageTable& m) { m.On("Allow", &PreloaderController::Allow); }

void PreloaderController::Allow() {
    LoadBlock = false;
    if (_asyncLoad) _asyncLoad->allowSceneActivation = true;
}

void PreloaderController::SetBar(float value) {
    if (_loadingBar) _loadingBar->SetValue(value);
}

engine::Routine PreloaderController::LoadMain() {
    co_await engine::Seconds(DELAY_BEFORE_LOAD);
    _asyncLoad = engine::World::Current().LoadSceneAsync(SceneToLoad, engine::LoadSceneMode::Single);
    // Holds the new scene back until the branch below has filled and hidden the bar, unless Allow
    // is called first.
    if (_asyncLoad) _asyncLoad->allowSceneActivation = false;
    _progress = 0;
    SetBar(0);
    while (true) {
        const float p = _asyncLoad ? _asyncLoad->progress() : 0.0f;
        // Without an operation p stays 0, so reaching this branch proves _asyncLoad was set when p
        // was read.
        if (p >= MAX_LOAD_PROGRESS) {
            SetBar(1);
            if (_loadingBar) _loadingBar->gameObject().SetActive(false);
            _asyncLoad->allowSceneActivation = true;
            co_return;
        }
        // Stretches the reported range over the whole bar: 0.45 / 0.9 fills half of it.
        const float v = std::clamp(p / MAX_LOAD_PROGRESS, 0.0f, 1.0f);
        if (v > _progress) {
            _progress = v;
            SetBar(v);
        }
        co_await engine::NextFrame();
    }
}

void SceneLoader::LoadScene() { engine::World::Current().LoadScene(SceneToLoad, engine::LoadSceneMode::Single); }

void SceneLoader::Messages(engine::MessageTable& m) { m.On("LoadScene", &SceneLoader::LoadScene); }

}  // namespace game
