#pragma once
// A look's shapes as polygons of a draw list.
#include <string_view>

#include "engine/window/DrawList.h"
#include "engine/window/SpriteLooks.h"

namespace engine {

struct LookPaint {
    Color tint{1, 1, 1, 1};  // multiplies every colour
    float flash = 0;         // 0..1 towards white
    float fillAmount = 1;    // a partly filled image shows this share along the look's fill direction
    bool caption = true;
};

// `box` maps points of the look's box (0..1 each way, y up) to pixels.
void EmitLook(const SpriteLook& look, const Affine2& box, const LookPaint& paint, DrawList& out);

// A loud stand-in for a sprite without a look: a magenta box with the name written in it.
void EmitPlaceholder(std::string_view name, const Affine2& box, const LookPaint& paint, DrawList& out);

// The look of a placeholder, for the box it is drawn in.
const SpriteLook& PlaceholderLook();

}  // namespace engine
