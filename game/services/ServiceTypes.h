#pragma once

namespace game {
// Makes the service components known to content by class name.
void RegisterServiceTypes();
}  // namespace game
