#pragma once
// Registers the level layer's component types (and the camera they run on) with content.
namespace game {
void RegisterLevelTypes();
}
