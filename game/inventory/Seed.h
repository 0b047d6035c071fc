#pragma once
// Seed: a prepared content for an inventory (a data asset).
#include <vector>

#include "engine/content/Asset.h"
#include "game/inventory/Slot.h"

namespace Kervan {

class Seed : public engine::Asset {
   public:
    std::vector<Slot> seedSlots;
    void Describe(engine::Fields& f) override { f("seedSlots", seedSlots); }
};

}  // namespace Kervan
