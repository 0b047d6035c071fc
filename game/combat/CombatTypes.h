#pragma once
// Registers the combat component types with content.
namespace game {
void RegisterCombatTypes();
}
