#pragma once
// Registers the hero panel's component types with content.
namespace game {
void RegisterHeroPanelTypes();
}
