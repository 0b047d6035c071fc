/*
 * Finds an item's row by name or by object and reads its bonus or art variant. Both readers go
 * through the name lookup, so their defaults cover an empty slot and an unlisted item alike.
 */
#include "game/heroes/ItemBonus.h"

namespace game {

void ItemBonus::Describe(engine::Fields& f) {
    f("item", item);
    f("heroBonusType", heroBonusType);
    f("value", value);
    f("index", index);
}

void ItemBonusProvider::Describe(engine::Fields& f) { f("itemsList", itemsList); }

// The result points into itemsList, so it must not be kept across a change to that list.
const ItemBonus* ItemBonusProvider::Get(std::string_view name) const {
    if (name.empty()) return nullptr;
    for (const auto& row : itemsList)
        if (row.item && row.item->itemName == name) return &row;
    return nullptr;
}

const ItemBonus* ItemBonusProvider::Get(const Kervan::Item* item) const {
    if (!item) return nullptr;
    for (const auto& row : itemsList)
        if (row.item.Get() == item) return &row;
    return nullptr;
}

int ItemBonusProvider::GetValue(std::string_view name) const {
    const ItemBonus* row = Get(name);
    return row ? row->value : 0;
}

int ItemBonusProvider::GetIndex(std::string_view name) const {
    const ItemBonus* row = Get(name);
    return row ? row->index : 1;
}

}  // namespace game
