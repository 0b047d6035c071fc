#pragma once
// The experience table: Exp[L] is what a hero needs to go from level L to L + 1 (levels from
// 0). The number of entries is the number of levels; Exp[last] is the size of the bar at the
// top level, where experience wraps and the level stays.
#include <cstdint>
#include <vector>

#include "engine/content/Asset.h"

namespace game {

class LevelUpData : public engine::Asset {
   public:
    std::vector<std::int32_t> Exp;

    void Describe(engine::Fields& f) override;

    int LevelCount() const { return static_cast<int>(Exp.size()); }
    // Exp[level]; a level past the table reads as the top level, an empty table as 0.
    int Threshold(int level) const;
};

}  // namespace game
