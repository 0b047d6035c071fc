#pragma once
// What a tower template costs; its build buttons show it.
#include "engine/core/Component.h"

namespace game {

class Price final : public engine::Component {
   public:
    int price = 0;

    void Describe(engine::Fields& f) override;
};

}  // namespace game
