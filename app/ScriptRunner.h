#pragma once
// Plays a script (see Script.h) on a running world through its input device: presses go down
// and up as a finger makes them, so they take the same pointer routing as a mouse.
//
// Exit codes: 0 the script ran to its end, 1 an action could not be done (no such object, an
// object off the screen, a wait that gave up), 2 a bad script (before anything runs).
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "Script.h"
#include "ScriptVocabulary.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"

namespace app {

struct Script {
    std::string file;
    std::vector<ScriptAction> actions;
};

// Reads and checks the script file; false with a one-line `error` ("script FILE line N: ...").
bool LoadScript(const std::string& file, Script& script, std::string& error);

struct ScriptRun {
    int exitCode = 0;
    std::int64_t frames = 0;
};

// Runs frames of `frameSeconds` on the world's manual clock while it plays the script, up to
// its quit or its end; `afterFrame` is called after each. The caller then quits the world as a
// run's end does, which saves the game. Progress goes to `out`, a failure to `err`.
ScriptRun PlayScript(const Script& script, engine::World& world, engine::InputDevice& device, double frameSeconds,
                     const std::function<void()>& afterFrame, std::ostream& out, std::ostream& err);

}  // namespace app
