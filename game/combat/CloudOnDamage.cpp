/*
 * Runs a three-state cycle: a hit throws the clouds and starts the countdown, and Update moves on
 * through the cooldown back to waiting. One counter serves both timed states, and hits outside
 * WaitForDamage are ignored.
 */
#include "game/combat/CloudOnDamage.h"

#include "engine/content/Content.h"
#include "engine/content/Fields.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics2D.h"
#include "game/combat/Clouded.h"
#include "game/combat/CombatVisuals.h"
#include "game/foundation/Tags.h"

namespace game {

void CloudOnDamage::Messages(engine::MessageTable& m) { m.On(MessageNames::OnDamage, &CloudOnDamage::OnDamage); }

void CloudOnDamage::Describe(engine::Fields& f) {
    f("duration", duration);
    f("cooldown", cooldown);
    f("radius", radius);
    f("cloudTemplate", cloudTemplate);
    f("exhaustFX", exhaustFX);
    f("tags", tags);
}

void CloudOnDamage::OnStart() {
    myState = MyState::WaitForDamage;
    counter = 0;
}

void CloudOnDamage::OnDamage() {
    if (myState != MyState::WaitForDamage) return;
    // Changed before the clouds are made, so a further OnDamage arriving meanwhile is turned away.
    myState = MyState::Clouded;
    counter = duration;
    CloudNow();
    visuals::ShowOn(exhaustFX, transform(), duration);
}

void CloudOnDamage::CloudNow() {
    // Without a template no cloud appears, yet the cycle and the exhaust effect still run.
    if (!cloudTemplate) return;
    for (auto& col : engine::Physics2D::OverlapCircleAll(transform().position().xy(), radius)) {
        if (!col || !tags.Allows(col->gameObject())) continue;
        engine::GameObject& cloud = engine::InstantiateDeferred(*cloudTemplate, scene(), &col->transform());
        // The copy's duration is written before FinishConstruction, so it is already in place when
        // construction completes.
        if (auto c = cloud.GetComponent<Clouded>()) c->duration = duration;
        scene().FinishConstruction(cloud);
    }
}

void CloudOnDamage::Update() {
    if (myState == MyState::WaitForDamage) return;
    if (counter > 0) {
        counter -= engine::Time::deltaTime();
        // The state changes on the update after the counter runs out, not on the one that empties
        // it.
        return;
    }
    if (myState == MyState::Clouded) {
        myState = MyState::Cooldown;
        counter = cooldown;
    } else {
        myState = MyState::WaitForDamage;
        counter = 0;
    }
}

}  // namespace game
