/*
 * Looks up item templates in a list and puts their ids in ascending order. Searches walk the list
 * from the front and skip empty entries.
 */
#include "game/inventory/ItemGroup.h"

#include <utility>

namespace Kervan {

void ExchangeAscending(const std::vector<std::int32_t*>& numbers) {
    // Works in place: 30, 10, 20 becomes 10, 30, 20 and then 10, 20, 30. Equal numbers are not
    // exchanged, and the pointers must not be null.
    for (std::size_t i = 1; i < numbers.size(); ++i)
        for (std::size_t j = i; j > 0 && *numbers[j - 1] > *numbers[j]; --j) std::swap(*numbers[j - 1], *numbers[j]);
}

void ItemGroup::Describe(engine::Fields& f) {
    f("itemsList", itemsList);
    f("strId", strId);
    f("id", id);
}

// A negative index turns into a huge unsigned one, so at() throws for it too.
engine::Ref<Item> ItemGroup::GetItemAtIndex(int index) const { return itemsList.at(static_cast<std::size_t>(index)); }

engine::Ref<Item> ItemGroup::GetItemWithName(std::string_view name) const {
    for (const auto& item : itemsList)
        if (item && item->name() == name) return item;
    return {};
}

engine::Ref<Item> ItemGroup::GetItemWithItemName(std::string_view name) const {
    for (const auto& item : itemsList)
        if (item && item->itemName == name) return item;
    return {};
}

engine::Ref<Item> ItemGroup::GetItemWithID(int id_) const {
    for (const auto& item : itemsList)
        if (item && item->id == id_) return item;
    return {};
}

bool ItemGroup::Contains(const Item* item) const {
    // Compares identity, not value: a clone of a listed item is not contained, and null matches an
    // empty entry.
    for (const auto& entry : itemsList)
        if (entry.Get() == item) return true;
    return false;
}

void ItemGroup::OrderItemsById() {
    // Missing entries have no id to exchange.
    std::vector<std::int32_t*> ids;
    for (auto& item : itemsList)
        if (item) ids.push_back(&item->id);
    ExchangeAscending(ids);
}

}  // namespace Kervan
