#pragma once
// Draws a named sprite at its object. The headless game keeps the values only; the window
// build reads them to draw. Higher sorting orders are drawn in front.
//
// `size` is the picture's box in world units at scale 1, centred on the object: what the game
// measures a picture by (the camera keeps its view inside a map picture's bounds).
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// A world-space box, axis-aligned.
struct SpriteBounds {
    Vec2 min{}, max{};
    Vec2 size() const { return max - min; }
};

class SpriteRenderer final : public Component {
   public:
    std::string sprite;  // the sprite's name in the sprite sheets; empty draws nothing
    Color color{};       // tint, white by default
    int sortingOrder = 0;
    bool flipX = false;
    bool flipY = false;
    Vec2 size{1, 1};

    void Describe(Fields& f) override;
    // Enabled on an active object with a sprite: what the window build would draw.
    bool isVisible() const { return isActiveAndEnabled() && !sprite.empty(); }
    // The box in the world: `size` scaled by the object's scale (either sign), around its
    // position. Rotation is not taken into account: map pictures lie flat.
    SpriteBounds bounds() const;
};

// Registers SpriteRenderer with content.
void RegisterRenderTypes();

}  // namespace engine
