#pragma once
// Registers the castle's component types with content.
namespace game {
void RegisterCastleTypes();
}
