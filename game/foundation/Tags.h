#pragma once
// Names that travel between components as plain strings: event names of the bus, the tags
// that code compares on scene objects, and the component messages delivered by method name.
// Each name lives here once so a typo is a compile error, not a silent miss.
#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// The engine's built-in tag list. No component calls HasTag; it is kept for tools.
struct Tags {
    static constexpr const char* Untagged = "Untagged";
    static constexpr const char* Respawn = "Respawn";
    static constexpr const char* Finish = "Finish";
    static constexpr const char* EditorOnly = "EditorOnly";
    static constexpr const char* MainCamera = "MainCamera";
    static constexpr const char* Player = "Player";
    static constexpr const char* GameController = "GameController";
    static constexpr const char* UICamera = "UICamera";
    static constexpr const char* DisplayItem = "DisplayItem";

    static constexpr std::array<std::string_view, 9> tags = {Untagged, Respawn,        Finish,   EditorOnly, MainCamera,
                                                             Player,   GameController, UICamera, DisplayItem};

    static bool HasTag(std::string_view tag);
};

// Tags the game compares on its own objects.
namespace TagNames {
inline constexpr char Enemy[] = "Enemy";              // the walking side (heroes)
inline constexpr char FlyingEnemy[] = "FlyingEnemy";  // flying units of the walking side
inline constexpr char Defender[] = "Defender";        // hut and defend-point units (monsters)
inline constexpr char Tower[] = "Tower";
inline constexpr char UnitInfo[] = "UnitInfo";      // colliders that open a panel when clicked
inline constexpr char ActionIcon[] = "ActionIcon";  // interface elements standing for an action
}  // namespace TagNames

// Physics layers the game names; queries pick them by name.
namespace LayerNames {
inline constexpr char Enemy[] = "Enemy";  // bodies of the walking side, which tower skills look for
inline constexpr int EnemyLayer = 8;
}  // namespace LayerNames

// Event names of the bus; case matters.
namespace EventNames {
inline constexpr char ActionCancel[] = "ActionCancel";
inline constexpr char ActionStart[] = "ActionStart";
inline constexpr char AllEnemiesAreDead[] = "AllEnemiesAreDead";
inline constexpr char ButtonPressed[] = "ButtonPressed";
inline constexpr char Captured[] = "Captured";
inline constexpr char Defeat[] = "Defeat";
inline constexpr char GamePaused[] = "GamePaused";  // param "True" when pausing, "False" when resuming
inline constexpr char SceneQuit[] = "SceneQuit";
inline constexpr char TowerBuild[] = "TowerBuild";
inline constexpr char TowerSell[] = "TowerSell";
inline constexpr char UnitDie[] = "UnitDie";
inline constexpr char UnitKilled[] = "UnitKilled";
inline constexpr char UserClick[] = "UserClick";
inline constexpr char UserUiClick[] = "UserUiClick";
inline constexpr char Victory[] = "Victory";
}  // namespace EventNames

// Component messages sent by method name to every component of one object.
namespace MessageNames {
inline constexpr char OnDamage[] = "OnDamage";
inline constexpr char OnTriggerAloneStart[] = "OnTriggerAloneStart";
inline constexpr char OnTriggerAloneEnd[] = "OnTriggerAloneEnd";
inline constexpr char AddDamage[] = "AddDamage";  // argument: the damage as a float; nobody handles it
}  // namespace MessageNames

}  // namespace game
