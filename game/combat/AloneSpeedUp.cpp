/*
 * Turns the two alone messages into adding and removing one constant effect on the EffectControl
 * that OnStart looks up; without one, both messages do nothing.
 */
#include "game/combat/AloneSpeedUp.h"

#include "engine/content/Fields.h"
#include "engine/core/GameObject.h"
#include "game/combat/EffectControl.h"
#include "game/foundation/Tags.h"

namespace game {

void AloneSpeedUp::Messages(engine::MessageTable& m) {
    m.On(MessageNames::OnTriggerAloneStart, &AloneSpeedUp::OnTriggerAloneStart);
    m.On(MessageNames::OnTriggerAloneEnd, &AloneSpeedUp::OnTriggerAloneEnd);
}

void AloneSpeedUp::Describe(engine::Fields& f) { f("speedUpAmount", speedUpAmount); }

void AloneSpeedUp::OnStart() { effectControl = GetComponentInParent<EffectControl>(); }

void AloneSpeedUp::OnTriggerAloneStart() {
    if (effectControl) effectControl->AddConstantEffect("Speed", speedUpAmount);
}

// Passes the same name and amount as the start did, provided speedUpAmount has not changed in
// between.
void AloneSpeedUp::OnTriggerAloneEnd() {
    if (effectControl) effectControl->RemoveConstantEffect("Speed", speedUpAmount);
}

}  // namespace game
