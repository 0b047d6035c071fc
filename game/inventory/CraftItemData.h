#pragma once
// Items and amounts in two parallel arrays: a craft grid row by row, or a recipe's result.
// nullData has neither array and means that no recipe matched.
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Object.h"

namespace Kervan {

class Item;

struct CraftItemData {
    std::optional<std::vector<engine::Ref<Item>>> items;
    std::optional<std::vector<std::int32_t>> amounts;

    CraftItemData() = default;
    CraftItemData(std::vector<engine::Ref<Item>> items_, std::vector<std::int32_t> amounts_)
        : items(std::move(items_)), amounts(std::move(amounts_)) {}

    static const CraftItemData nullData;
    explicit operator bool() const { return items.has_value() || amounts.has_value(); }
};

inline const CraftItemData CraftItemData::nullData{};

}  // namespace Kervan
