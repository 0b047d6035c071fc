#pragma once
// Common base of the unit features that work beside the state machine (healing, speed-up
// when alone).
#include "engine/core/Component.h"

namespace game {

class AiFeature : public engine::Component {};

}  // namespace game
