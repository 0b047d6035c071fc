#pragma once
// The interface: a Canvas is the root of screen-space widgets; its objects are laid out by
// their RectTransforms and drawn over the world, parents before children, canvases in
// sortingOrder. Canvas units are screen pixels divided by the canvas's scale factor, from the
// bottom-left corner, y up. A CanvasScaler on the canvas's object sets that factor: constant,
// or following the screen's size against a reference resolution.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

class CanvasScaler final : public Component {
   public:
    ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
    float scaleFactor = 1;                 // ConstantPixelSize
    Vec2 referenceResolution{1080, 1920};  // ScaleWithScreenSize: the layout's own size
    float matchWidthOrHeight = 0;          // 0 follows the width, 1 the height, between mixes both

    void Describe(Fields& f) override;
    // The factor for a screen of this size; never below a small positive value.
    float ScaleFor(int screenWidth, int screenHeight) const;
};

class Canvas final : public Component {
   public:
    int sortingOrder = 0;

    void Describe(Fields& f) override;
    void OnEnable() override;
    void OnDisable() override;

    // From the scaler on this object (1 without one), for the current screen.
    float scaleFactor() const;
    // The canvas's own size in canvas units.
    Vec2 size() const;
};

}  // namespace engine
