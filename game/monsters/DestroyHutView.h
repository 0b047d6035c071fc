#pragma once
// The look of a monster hut: how many of its monsters are left, its marker, and its ruin once
// the last monster is gone (an effect that plays for a second over the hut, and the hut's
// sprite swapped for the destroyed one).
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Label.h"
#include "game/combat/IMark.h"

namespace game {

class DestroyHutView final : public engine::Component, public IMark {
   public:
    static constexpr float EffectSeconds = 1;  // game time the destruction effect stays

    engine::Ref<engine::GameObject> _animationTemplate;  // the destruction effect
    std::string _spriteDestroyed;
    engine::Ref<engine::Label> _monsterCount;  // "x3"; its parent object goes when none are left
    engine::Ref<engine::GameObject> _mark;
    engine::Ref<engine::GameObject> _levelUp;  // the effect copy now shown

    void SetMonstersLeft(int count);
    // Without an effect template the hut keeps its look.
    void Destroy();
    bool Mark() const override;
    void SetMark(bool flag) override;

    void Describe(engine::Fields& f) override;
};

}  // namespace game
