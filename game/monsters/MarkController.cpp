#include "game/monsters/MarkController.h"

#include "game/services/TutorController.h"

namespace game {

void MarkController::Set(engine::Ref<IMark> hut) {
    if (!hut) return;
    const bool was = hut->Mark();
    if (_hutView) _hutView->SetMark(false);
    _hutView = hut;
    hut->SetMark(!was);
    if (!was && TutorController::instance) {
        // Marking is the end of both of the tutorial's fight steps, in their order.
        TutorController::instance->ShowMonsterWindow();
        TutorController::instance->ClickFight();
    }
}

}  // namespace game
