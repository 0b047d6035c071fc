#pragma once
// The coins label of the interface: shows the count in plain decimal form.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/ui/Label.h"

namespace game {

class CoinsView : public engine::Component {
   public:
    std::int32_t Points = 0;  // the last value shown

    void Set(std::int32_t scorePoints);

    void OnCreate() override;
    void OnStart() override;

   private:
    engine::Label* Text();
    engine::Ref<engine::Label> _coinsTxt;
};

}  // namespace game
