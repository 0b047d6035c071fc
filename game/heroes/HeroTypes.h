#pragma once
// Registers the heroes' component and asset types with content.
namespace game {
void RegisterHeroTypes();
}
