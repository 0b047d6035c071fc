/*
 * Counts Captured events while enabled and raises Defeat from inside the handler.
 */
#include "game/level/CaptureLimit.h"

#include "engine/content/Fields.h"
#include "game/foundation/EventManager.h"

namespace game {

void CaptureLimit::Describe(engine::Fields& f) { f("allowedCaptures", allowedCaptures); }

void CaptureLimit::OnEnable() { EventManager::StartListening(EventNames::Captured, this, &CaptureLimit::Captured); }

void CaptureLimit::OnDisable() { EventManager::StopListening(EventNames::Captured, this, &CaptureLimit::Captured); }

void CaptureLimit::Captured(EventObject, const std::string*) {
    // Testing for equality keeps later captures from raising Defeat again. With a limit of 3, the
    // third capture raises it and the fourth does not.
    if (++captured == allowedCaptures) EventManager::TriggerEvent(EventNames::Defeat);
}

}  // namespace game
