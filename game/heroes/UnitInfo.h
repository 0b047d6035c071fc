#pragma once
// Data on every object the player can tap to open a panel. The object also carries a collider
// tagged "UnitInfo". Panels, the hero button and the click sounds look for it.
#include <string>

#include "engine/core/Component.h"

namespace game {

class UnitInfo : public engine::Component {
   public:
    std::string unitName;     // the castle's is "Castle"
    std::string primaryIcon;  // sprite names
    std::string primaryText;
    std::string secondaryIcon;
    std::string secondaryText;

    void Describe(engine::Fields& f) override;
};

}  // namespace game
