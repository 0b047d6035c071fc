#pragma once
// Draws a named sprite at its object. The headless game keeps the values only; the window
// build reads them to draw. Higher sorting orders are drawn in front.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class SpriteRenderer final : public Component {
   public:
    std::string sprite;  // the sprite's name in the sprite sheets; empty draws nothing
    Color color{};       // tint, white by default
    int sortingOrder = 0;
    bool flipX = false;
    bool flipY = false;

    void Describe(Fields& f) override;
    // Enabled on an active object with a sprite: what the window build would draw.
    bool isVisible() const { return isActiveAndEnabled() && !sprite.empty(); }
};

// Registers SpriteRenderer with content.
void RegisterRenderTypes();

}  // namespace engine
