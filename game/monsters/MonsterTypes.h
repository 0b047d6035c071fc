#pragma once

namespace game {
// Makes the components of monsters and rewards known to content by class name.
void RegisterMonsterTypes();
}  // namespace game
