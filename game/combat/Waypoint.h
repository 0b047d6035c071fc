#pragma once
// One point of a path; its position is its object's position.
#include "engine/core/Component.h"

namespace game {

class Waypoint : public engine::Component {};

}  // namespace game
