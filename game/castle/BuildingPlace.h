#pragma once
// Marks the object of a tower's building place: a defend point finds it among its parents
// and takes the tower below it.
#include "engine/core/Component.h"

namespace game {

class BuildingPlace : public engine::Component {};

}  // namespace game
