#pragma once
// Named status effects on a unit, each applied with one or more modifiers that expire on
// their own. The effect's handler hears when the effect is first added, when another
// modifier joins, when one expires and when the last is gone:
//   "Stun"   the behaviour and the mover are off from the first modifier to the last
//   "Speed"  the mover's speed is multiplied by (1 + modifier) and divided back on expiry
// A modifier of the float maximum duration is constant: only RemoveConstantEffect or
// RemoveEffects end it. Expiries are checked at the end of every fixed step by a sequence
// that runs only while the unit has an effect: nearly every unit has none, and the fixed
// step then does not even pass over its control. Switched off (the unit died), nothing
// expires.
//
// A modifier value already present on the effect keeps one entry: its expiry moves to the
// later of the two, and the handler is not called again (a second "Speed" call would scale
// the speed twice and divide it back once).
//
// `marks` show and hide objects of the unit while an effect is on (a stun's stars), so the
// window can show effects that were applied without a visual of their own.
#include <cstdint>
#include <limits>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/routine/Routine.h"

namespace game {

// Aligned to a cache line, which gives it a block size of its own in the object pools: as
// large as the movers (NavAgent), it would otherwise lie between them, and every fixed step
// walks the movers while the controls of units without effects are never read.
class alignas(64) EffectControl final : public engine::Component {
   public:
    static constexpr float Constant = std::numeric_limits<float>::max();

    enum class EffectTrigger : std::int32_t { Added = 0, NewModifier = 1, ModifierExpired = 2, Removed = 3 };

    struct EffectDescriptor {
        std::string name;
        engine::Ref<engine::GameObject> fx;  // made when the effect was first added; goes with it
        std::map<float, float> effects;      // modifier -> expiry in game seconds (Constant: never)
    };

    // An object of the unit shown while the named effect is on.
    struct EffectMark {
        std::string effectName;
        engine::Ref<engine::GameObject> mark;
        void Describe(engine::Fields& f);
    };

    std::vector<EffectDescriptor> effectList;
    std::vector<EffectMark> marks;

    void Describe(engine::Fields& f) override;
    void OnEnable() override;

    void AddEffect(std::string_view effectName, float modifier, float duration,
                   engine::Ref<engine::GameObject> fxTemplate = {});
    void AddConstantEffect(std::string_view effectName, float modifier,
                           engine::Ref<engine::GameObject> fxTemplate = {}) {
        AddEffect(effectName, modifier, Constant, fxTemplate);
    }
    bool RemoveConstantEffect(std::string_view effectName, float modifier);
    bool RemoveEffects(std::string_view effectName);
    bool HasActiveEffect(std::string_view effectName) const;

   private:
    using Handler = void (EffectControl::*)(EffectTrigger trigger, float modifier);
    static Handler HandlerOf(std::string_view effectName);
    void Stun(EffectTrigger trigger, float modifier);
    void Speed(EffectTrigger trigger, float modifier);
    void ShowMarks(std::string_view effectName, bool on);
    void KeepTicking();
    engine::Routine Tick();
    // Ends the descriptors whose last modifier ran out by `t`.
    void Expire(float t);
    bool ticking_ = false;  // Tick is running
};

}  // namespace game
