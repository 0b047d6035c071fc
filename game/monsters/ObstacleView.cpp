/*
 * Takes a rock cleared in an earlier run out of the scene at start and has the fog restored to
 * that rock's position.
 */
#include "game/monsters/ObstacleView.h"

#include "engine/content/Fields.h"
#include "game/foundation/Data.h"
#include "game/monsters/FogController.h"

namespace game {

void ObstacleView::Describe(engine::Fields& f) {
    f("Obstacle", Obstacle);
    f("FogIndex", FogIndex);
    f("Road", Road);
}

void ObstacleView::Inject(engine::di::Container& container) { _fogController = container.Find<FogController>(); }

void ObstacleView::OnStart() {
    const Saver* saver = Game::Data::saver.Get();
    if (!saver) return;
    const ObstacleData* record = FindByName(saver->obstacles, Obstacle);
    // A record alone is not enough: opening the rock's panel already creates one with no steps
    // applied, and such a rock must stay.
    if (!record || record->index < 1) return;
    gameObject().SetActive(false);
    if (_fogController) _fogController->Restore(FogIndex);
}

}  // namespace game
