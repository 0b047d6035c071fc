#pragma once
// A box of two value labels in the building panel.
#include "engine/core/Component.h"
#include "engine/ui/Label.h"

namespace game {

class BuildingParamInfo : public engine::Component {
   public:
    engine::Ref<engine::Label> param1;
    engine::Ref<engine::Label> param2;

    void Describe(engine::Fields& f) override;
};

}  // namespace game
