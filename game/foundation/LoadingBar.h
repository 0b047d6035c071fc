#pragma once
// Shows a share (0 = empty, 1 = full) as the fill of a UI image.
#include "engine/core/Component.h"
#include "engine/ui/Image.h"

namespace game {

class LoadingBar : public engine::Component {
   public:
    engine::Ref<engine::Image> _image;

    void SetValue(float value);
    void Describe(engine::Fields& f) override;
};

}  // namespace game
