#include "game/level/TowerSkillEffect.h"

#include "engine/content/Fields.h"
#include "game/level/Tower.h"

namespace game {

void TowerSkillEffect::Describe(engine::Fields& f) {
    f("radiusCollider", radiusCollider);
    f("tower", tower);
}

}  // namespace game
