#pragma once
// A rich-text label. The text is kept exactly as given, markup included: sprite tags such as
// "<sprite=0>" pick pictures from the label's sprite sheet when it is drawn.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

enum class TextAlignment { Center, Left, Right };

class Label : public Component {
   public:
    std::string text;
    // Height of a line in the units of where the label stands (canvas units in the interface,
    // world units elsewhere); 0 fits the line to the label's rectangle.
    float fontSize = 0;
    Color color{1, 1, 1, 1};
    TextAlignment alignment = TextAlignment::Center;
    void SetText(std::string value) { text = std::move(value); }
    void Describe(Fields& f) override;
};

}  // namespace engine
