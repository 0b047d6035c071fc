#pragma once
// The experience bar above a hero: an image drawn by its fill amount.
#include "engine/core/Component.h"
#include "engine/ui/Image.h"

namespace game {

class XpBar : public engine::Component {
   public:
    engine::Ref<engine::Image> _image;

    float Value() const { return _image ? _image->fillAmount : 0.0f; }
    void Set(float value) {
        if (_image) _image->SetFillAmount(value);
    }
    void Describe(engine::Fields& f) override;
};

}  // namespace game
