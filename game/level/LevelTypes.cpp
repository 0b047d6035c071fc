#include "game/level/LevelTypes.h"

#include "engine/camera/Camera.h"
#include "engine/core/ComponentType.h"
#include "game/level/CameraBounds.h"
#include "game/level/CameraControl.h"
#include "game/level/CameraScaler.h"
#include "game/level/LevelManager.h"
#include "game/level/SetUiScaleFactor.h"
#include "game/level/UiManager.h"

namespace game {

void RegisterLevelTypes() {
    engine::RegisterCameraTypes();
    auto& components = engine::ComponentRegistry::Instance();
    components.Register<LevelManager>("LevelManager");
    components.Register<UiManager>("UiManager");
    components.Register<CameraControl>("CameraControl");
    components.Register<CameraScaler>("CameraScaler");
    components.Register<SetUiScaleFactor>("SetUiScaleFactor");
    components.Register<CameraBounds>("CameraBounds");
}

}  // namespace game
