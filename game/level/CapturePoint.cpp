#include "game/level/CapturePoint.h"

#include "engine/core/GameObject.h"
#include "game/foundation/EventManager.h"

namespace game {

void CapturePoint::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!other.isTrigger) return;
    engine::GameObject& entering = other.gameObject();
    // A unit already taken is not captured twice by a second collider touching in the same step.
    if (entering.destroyRequested()) return;
    engine::Destroy(entering);
    EventManager::TriggerEvent(EventNames::Captured, &entering);
}

}  // namespace game
