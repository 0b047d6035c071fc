#pragma once
// A value with an up or a down arrow (the hero item panel compares items with it).
#include "engine/core/Component.h"
#include "engine/ui/Label.h"

namespace game {

class BonusParamInfo : public engine::Component {
   public:
    engine::Ref<engine::GameObject> _up;
    engine::Ref<engine::GameObject> _down;
    engine::Ref<engine::Label> _value;

    // `arrow` above 0 shows the up arrow, below 0 the down arrow, 0 neither.
    void Init(int value, int arrow);
    void Describe(engine::Fields& f) override;
};

}  // namespace game
