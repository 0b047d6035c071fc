#pragma once
// The floating damage number placed over a damaged monster.
#include <string>

#include "engine/core/Component.h"
#include "engine/ui/Label.h"

namespace game {

class DamageText : public engine::Component {
   public:
    engine::Ref<engine::Label> _text;

    static void Messages(engine::MessageTable& m);
    void Describe(engine::Fields& f) override;

    void Set(const std::string& s);
    // Called by name at the end of the floating animation.
    void Destroy();
};

}  // namespace game
