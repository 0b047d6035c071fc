#pragma once
// Every component type of the engine and the game, registered for the content to name: what a
// run of the game needs before it loads a scene.

namespace app {

void RegisterGameTypes();

}  // namespace app
