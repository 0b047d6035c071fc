/*
 * Funnels the three physics callbacks into Pass, which filters by tag and hands what is left to
 * the AiBehavior looked up at creation. The collider is switched off in OnCreate and back on in
 * OnStart, so contacts flow between those two only from the second on.
 */
#include "game/combat/AiTriggerCollider.h"

#include "engine/content/Fields.h"
#include "engine/core/GameObject.h"
#include "game/combat/AiBehavior.h"

namespace game {

void AiTriggerCollider::Describe(engine::Fields& f) { f("tags", tags); }

void AiTriggerCollider::OnCreate() {
    col = GetComponent<engine::Collider2D>();
    aiBehavior = GetComponentInParent<AiBehavior>();
    if (col) col->SetEnabled(false);
}

void AiTriggerCollider::OnStart() {
    if (col) col->SetEnabled(true);
}

// The sensor's own collider is passed before the other one, so the behaviour can tell which sensor
// was touched.
void AiTriggerCollider::Pass(AiState::Trigger trigger, engine::Collider2D& other) {
    AiBehavior* behavior = aiBehavior.Get();
    engine::Collider2D* own = col.Get();
    if (!own || !behavior) return;
    if (!tags.Allows(other.tag())) return;
    behavior->OnTrigger(trigger, *own, other);
}

void AiTriggerCollider::OnTriggerEnter2D(engine::Collider2D& other) { Pass(AiState::Trigger::TriggerEnter, other); }
void AiTriggerCollider::OnTriggerStay2D(engine::Collider2D& other) { Pass(AiState::Trigger::TriggerStay, other); }
void AiTriggerCollider::OnTriggerExit2D(engine::Collider2D& other) { Pass(AiState::Trigger::TriggerExit, other); }

}  // namespace game
