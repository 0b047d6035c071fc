#pragma once
// Registers the foundation's component and asset types with content.
namespace game {
void RegisterFoundationTypes();
}
