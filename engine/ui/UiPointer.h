#pragma once
// What the primary pointer does to the interface's widgets, the way a player expects:
//   - a button is clicked when the pointer goes up over the button it went down on (a press
//     and release between two frames count too); going up anywhere else clicks nothing, and
//     neither does a press that became a drag (PointerDrag);
//   - a slider follows the pointer along its rectangle while held after going down on it.
// The widget under the pointer is the topmost interface element there (see UiRaycastAll: the
// canvases' elements, then buttons outside them), or the nearest of its parents with a button
// or slider.
//
// It runs at the start of the frame's updates, after the input latch, so the components'
// updates of the frame already see what a click changed.
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"

namespace engine {

class UiPointer final : public WorldSystem {
   public:
    // The world's, added (behind the input system, which it adds first when missing) the
    // first time it is asked for.
    static UiPointer& Of(World& world);

    void BeforeUpdate() override;

    // The button or slider the pointer would press at a screen point; either may be empty.
    struct Target {
        Ref<Button> button;
        Ref<Slider> slider;
    };
    static Target At(Vec2 screen);

   private:
    Ref<Button> pressed_;
    Ref<Slider> dragged_;
};

}  // namespace engine
