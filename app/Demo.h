#pragma once
// A small demo scene's behaviours, so the executable has something to run before the game's own
// scenes are in the content.
namespace app {
void RegisterDemoTypes();
}
