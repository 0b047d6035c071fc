/*
 * Reads the table with the level clamped to its ends: with three entries, level -1 reads Exp[0]
 * and level 5 reads Exp[2].
 */
#include "game/heroes/LevelUpData.h"

#include "engine/content/Fields.h"

namespace game {

void LevelUpData::Describe(engine::Fields& f) { f("Exp", Exp); }

int LevelUpData::Threshold(int level) const {
    if (Exp.empty()) return 0;
    if (level < 0) level = 0;
    if (level >= LevelCount()) level = LevelCount() - 1;
    return Exp[static_cast<std::size_t>(level)];
}

}  // namespace game
