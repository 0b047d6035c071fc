#pragma once
// The script of a headless run (`hearthold --headless --script FILE`): timed actions that play
// the game through the same pointer a player uses. One action a line; blank lines and
// everything after '#' are ignored.
//
//   wait 1.5                          let 1.5 s of clock time pass (frames run meanwhile)
//   at 12                             wait until the run's clock reads 12 s
//   press 2.5 -1                      tap the world point (2.5, -1): down in one frame, up in the next
//   press object Castle               tap the named object where the camera shows it
//   press button UI/CastleButton      tap the middle of the named interface button
//   drag 0.3 0 for 2                  press at the middle of the screen, move 0.3 of its width
//                                     right and hold 2 s (the view follows), then let go
//   pause                             the application goes to the background: the game is saved
//   resume                            the application comes back
//   quit                              the run ends and the game is saved (as at the script's end)
//   wait until event UnitKilled       until the event is raised (a raise during the line before counts)
//   wait until object Hut1/Goblin     until an object of that name or path is active
//   wait until save soft >= 50        until a member of the saved game compares so
//
// Names are object names or paths ("Castle/BuildPopUp/BuildButton"); an object's name is the
// rest of the line. Save members are paths into the saved game's document: "soft",
// "heroes.0.level" (an index), "monsterSpawners.Hut1.count" (the first entry of that name),
// "heroes.length" (the number of entries). Comparisons: == != < <= > >= and "has" (a list
// holds the text). Values are numbers, true or false, or text. Every wait until gives up
// after 60 s of clock time, or after "within S" at its end ("wait until event Victory within 300").
//
// While the application is paused no frames run: waits let the clock pass; presses, drags and waits
// for events are refused.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace app {

enum class ScriptVerb {
    Wait,
    At,
    PressWorld,
    PressObject,
    PressButton,
    Drag,
    Pause,
    Resume,
    Quit,
    WaitEvent,
    WaitObject,
    WaitSave
};
enum class ScriptCompare { Equal, NotEqual, Less, LessEqual, Greater, GreaterEqual, Has };

struct ScriptValue {
    enum class Kind { Number, Bool, Text } kind = Kind::Text;
    double number = 0;
    bool flag = false;
    std::string text;  // as written
};

struct ScriptAction {
    int line = 0;
    std::string source;  // the line as written, without its comment
    ScriptVerb verb = ScriptVerb::Wait;
    double seconds = 0;             // wait, at, drag's hold; the give-up time of a wait until
    engine::Vec2 point{};           // press at a world point; drag's move in screen shares
    std::string name;               // object name or path, event name, save path
    std::string condition;          // what a wait until waits for, as written: "save soft >= 50"
    std::vector<std::string> path;  // the save path's parts
    ScriptCompare compare = ScriptCompare::Equal;
    ScriptValue value;
};

// What the script may name: the game's events and the members of its saved game.
struct ScriptVocabulary {
    std::vector<std::string> events;
    std::vector<std::string> saveMembers;
};

struct ScriptError {
    int line = 0;
    std::string message;
};

constexpr double kScriptDefaultWithin = 60;
constexpr double kScriptMaxSeconds = 1e6;
constexpr float kScriptMaxCoordinate = 1e6f;
constexpr std::size_t kScriptMaxLine = 1000;     // characters
constexpr std::size_t kScriptMaxText = 1 << 20;  // bytes of a whole script

// The actions of a script's text, or nothing with `error` set at the first bad line.
std::optional<std::vector<ScriptAction>> ParseScript(std::string_view text, const ScriptVocabulary& vocabulary,
                                                     ScriptError& error);

}  // namespace app
