#pragma once
// ItemGroup: a catalogue of item templates (a data asset). Also serves as a slot's whitelist.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/Asset.h"
#include "engine/content/Fields.h"
#include "game/inventory/Item.h"

namespace Kervan {

class ItemGroup : public engine::Asset {
   public:
    std::vector<engine::Ref<Item>> itemsList;
    std::string strId;
    std::int32_t id = 0;

    void Describe(engine::Fields& f) override;

    // Throws std::out_of_range outside the list.
    engine::Ref<Item> GetItemAtIndex(int index) const;
    // First match in list order, none when nothing matches.
    engine::Ref<Item> GetItemWithName(std::string_view name) const;  // the engine object name
    engine::Ref<Item> GetItemWithItemName(std::string_view name) const;
    engine::Ref<Item> GetItemWithID(int id) const;
    bool Contains(const Item* item) const;

    // Ids end up ascending along the list; the items keep their positions.
    void OrderItemsById();
};

// Insertion sort over numbers held by list entries: the numbers are exchanged between the
// entries, so the entries keep their positions and the numbers end up ascending along them.
void ExchangeAscending(const std::vector<std::int32_t*>& numbers);

}  // namespace Kervan
