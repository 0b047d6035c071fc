#pragma once
// A UI image: a named sprite, a tint and a fill amount (0 = empty, 1 = full) for filled
// images such as bars.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Image final : public Component {
   public:
    std::string sprite;
    Color color{1, 1, 1, 1};
    float fillAmount = 1;

    // Kept within 0..1, as a fill cannot be more than full.
    void SetFillAmount(float value);
    void Describe(Fields& f) override;
};

}  // namespace engine
