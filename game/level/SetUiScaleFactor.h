#pragma once
// Lets a slider set the interface's scale: the slider's change calls SetScale by name.
#include "engine/core/Component.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Slider.h"

namespace game {

class SetUiScaleFactor : public engine::Component {
   public:
    engine::Ref<engine::CanvasScaler> scaler;
    engine::Ref<engine::Slider> slider;

    void SetScale();

    static void Messages(engine::MessageTable& m);
    void Describe(engine::Fields& f) override;
};

}  // namespace game
