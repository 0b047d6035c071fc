#pragma once
// A size or position on a grid of cells: a craft grid, a recipe's pattern.
#include <cstdint>

#include "engine/content/Fields.h"

namespace Kervan {

struct Vector2Int {
    std::int32_t x = 0;
    std::int32_t y = 0;
    void Describe(engine::Fields& f) {
        f("x", x);
        f("y", y);
    }
    bool operator==(const Vector2Int&) const = default;
};

}  // namespace Kervan
