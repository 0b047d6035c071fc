#include "game/monsters/ObstacleView.h"

#include "engine/content/Fields.h"
#include "game/foundation/Data.h"

namespace game {

void ObstacleView::Describe(engine::Fields& f) {
    f("Obstacle", Obstacle);
    f("FogIndex", FogIndex);
    f("Road", Road);
}

void ObstacleView::OnStart() {
    const Saver* saver = Game::Data::saver.Get();
    if (!saver) return;
    if (const ObstacleData* record = FindByName(saver->obstacles, Obstacle); record && record->index >= 1)
        gameObject().SetActive(false);
}

}  // namespace game
