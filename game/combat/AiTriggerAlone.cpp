/*
 * Tells its receivers when no allowed collider has touched the sensor for aloneDuration, and again
 * when that ends. FixedUpdate runs the countdown and contacts refill it.
 */
#include "game/combat/AiTriggerAlone.h"

#include "engine/content/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/combat/AiBehavior.h"
#include "game/foundation/Tags.h"

namespace game {

void AiTriggerAlone::Describe(engine::Fields& f) {
    f("aloneDuration", aloneDuration);
    f("receivers", receivers);
    f("tags", tags);
}

void AiTriggerAlone::OnCreate() {
    ai = GetComponentInParent<AiBehavior>();
    col = GetComponent<engine::Collider2D>();
    // Kept off until OnStart, which sets the counter that contacts rely on.
    if (col) col->SetEnabled(false);
}

void AiTriggerAlone::OnStart() {
    if (col) col->SetEnabled(true);
    triggered = false;
    counter = aloneDuration;
}

void AiTriggerAlone::FixedUpdate() {
    if (triggered) return;
    // The step that brings the counter to zero or below still returns; the start message goes out
    // on the following one.
    if (counter > 0) {
        counter -= engine::Time::deltaTime();
        return;
    }
    triggered = true;
    counter = 0;
    Send(MessageNames::OnTriggerAloneStart);
}

void AiTriggerAlone::OnTriggerStay2D(engine::Collider2D& other) {
    engine::GameObject& o = other.gameObject();
    if ((ai && &o == &ai->gameObject()) || !tags.Allows(o)) return;
    // The end message is sent only after a start, so receivers get them in pairs.
    if (triggered) Send(MessageNames::OnTriggerAloneEnd);
    triggered = false;
    counter = aloneDuration;
}

void AiTriggerAlone::Send(const char* message) const {
    for (const auto& r : receivers)
        if (r) r->gameObject().SendMessage(message);
}

}  // namespace game
