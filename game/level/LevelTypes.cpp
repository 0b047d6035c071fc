/*
 * Makes the level's component classes known to the engine by name. One function registers the
 * camera types, names a physics layer and then adds each component to the shared registry. No
 * state is kept here; the results live in the engine.
 */
#include "game/level/LevelTypes.h"

#include "engine/camera/Camera.h"
#include "engine/core/ComponentType.h"
#include "engine/physics/Physics2D.h"
#include "game/foundation/Tags.h"
#include "game/level/AirStrike.h"
#include "game/level/CameraBounds.h"
#include "game/level/CameraControl.h"
#include "game/level/CameraScaler.h"
#include "game/level/CaptureLimit.h"
#include "game/level/CapturePoint.h"
#include "game/level/FlurryStrikeEffect.h"
#include "game/level/HealEffect.h"
#include "game/level/LevelChoose.h"
#include "game/level/LevelManager.h"
#include "game/level/MainMenu.h"
#include "game/level/Price.h"
#include "game/level/SetUiScaleFactor.h"
#include "game/level/SpecialStrikeEffect.h"
#include "game/level/SpellsManager.h"
#include "game/level/TeleportEffect.h"
#include "game/level/Tower.h"
#include "game/level/TowerActionBuild.h"
#include "game/level/TowerActionCooldown.h"
#include "game/level/TowerActionMove.h"
#include "game/level/TowerActionSell.h"
#include "game/level/TowerActionSkill.h"
#include "game/level/TowerBehavior.h"
#include "game/level/UiManager.h"
#include "game/level/UserActionIcon.h"
#include "game/level/WaveSpawner.h"
#include "game/level/WavesInfo.h"
#include "game/level/WavesTimer.h"

namespace game {

// A new component of this layer needs its header included above and a line in this list, or it
// gets no name in the registry from here.
void RegisterLevelTypes() {
    // CameraControl and CameraScaler both look for an engine::Camera on their own object and do
    // nothing without one, so the camera types are registered along with them.
    engine::RegisterCameraTypes();
    engine::Physics2D::SetLayerName(LayerNames::EnemyLayer, LayerNames::Enemy);
    // Held by reference so that the names go into the shared registry and not into a copy.
    auto& components = engine::ComponentRegistry::Instance();
    // The string is separate from the class: renaming the class in C++ leaves the registered name
    // as it is, while editing the string changes it.
    components.Register<LevelManager>("LevelManager");
    components.Register<UiManager>("UiManager");
    components.Register<CameraControl>("CameraControl");
    components.Register<CameraScaler>("CameraScaler");
    components.Register<SetUiScaleFactor>("SetUiScaleFactor");
    components.Register<CameraBounds>("CameraBounds");
    components.Register<WavesInfo>("WavesInfo");
    components.Register<WavesTimer>("WavesTimer");
    // CapturePoint and CaptureLimit meet only through the Captured event, so neither needs the
    // other to be registered first.
    components.Register<CapturePoint>("CapturePoint");
    components.Register<LevelChoose>("LevelChoose");
    components.Register<MainMenu>("MainMenu");
    components.Register<WaveSpawner>("WaveSpawner");
    components.Register<CaptureLimit>("CaptureLimit");
    components.Register<Tower>("Tower");
    components.Register<Price>("Price");
    components.Register<TowerActionBuild>("TowerActionBuild");
    components.Register<TowerActionSell>("TowerActionSell");
    components.Register<TowerActionMove>("TowerActionMove");
    components.Register<TowerActionCooldown>("TowerActionCooldown");
    components.Register<TowerActionSkill>("TowerActionSkill");
    components.Register<TowerBehavior>("TowerBehavior");
    components.Register<SpellsManager>("SpellsManager");
    components.Register<UserActionIcon>("UserActionIcon");
    components.Register<AirStrike>("AirStrike");
    // FlurryStrikeEffect, SpecialStrikeEffect and HealEffect share the base TowerSkillEffect,
    // which has no entry of its own here.
    components.Register<FlurryStrikeEffect>("FlurryStrikeEffect");
    components.Register<SpecialStrikeEffect>("SpecialStrikeEffect");
    components.Register<HealEffect>("HealEffect");
    components.Register<TeleportEffect>("TeleportEffect");
}

}  // namespace game
