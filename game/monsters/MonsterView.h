#pragma once
// What makes a unit one of a hut's monsters: its name, class and pictures for the monster
// panel, and the target marker that shows it is marked for the heroes. It comes out at full
// health whatever the template's current hit points say.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "game/combat/IMark.h"
#include "game/heroes/IUnitInfo.h"
#include "game/monsters/DestroyHutView.h"

namespace game {

class MonsterView final : public engine::Component, public IUnitInfo, public IMark {
   public:
    engine::Ref<engine::GameObject> pictureTemplate;  // the monster as the panel shows it
    engine::Ref<engine::GameObject> target;           // shown while marked
    std::string back;                                 // the panel's backdrop sprite
    std::string unitName;
    // Begins with the Cyrillic capital Es (U+0421): the field's name in content is spelled so.
    std::string СlassName;
    engine::Ref<DestroyHutView> destroyHutView;  // of the hut that sent it; set by the hut

    std::string UnitName() const override { return unitName; }
    int Lvl() const override { return 0; }
    bool Mark() const override;
    void SetMark(bool flag) override;

    void Describe(engine::Fields& f) override;
    void OnCreate() override;
};

}  // namespace game
