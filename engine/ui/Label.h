#pragma once
// A rich-text label. The text is kept exactly as given, markup included: sprite tags such as
// "<sprite=0>" pick pictures from the label's sprite sheet when it is drawn.
#include <string>

#include "engine/core/Component.h"

namespace engine {

class Label : public Component {
   public:
    std::string text;
    void SetText(std::string value) { text = std::move(value); }
    void Describe(Fields& f) override;
};

}  // namespace engine
