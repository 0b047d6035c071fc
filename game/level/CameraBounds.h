#pragma once
// A point and a colour for drawing camera guides in an editor; the game does nothing with it.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace game {

class CameraBounds : public engine::Component {
   public:
    engine::Vec3 pointa{};
    engine::Color guiColour{1, 1, 1, 1};

    void Describe(engine::Fields& f) override;
};

}  // namespace game
