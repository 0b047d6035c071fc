#pragma once
// The spell bar. When it first starts it clears the icons placed under `spellsFolder` and puts
// one copy of each of the level's allowed spells there, in the level's order, so a scene's bar
// always shows the spells of its level whatever was left in it.
#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace game {

class SpellsManager final : public engine::Component {
   public:
    engine::Ref<engine::Transform> spellsFolder;  // where the spell icons live

    void Describe(engine::Fields& f) override;
    void OnStart() override;
};

}  // namespace game
