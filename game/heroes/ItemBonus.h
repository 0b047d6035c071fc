#pragma once
// The item-bonus table: for each equippable item, which hero slot it belongs to, the points it
// adds (damage as a weapon, maximum hit points as armour) and its art variant in the hero's
// armature name. Rows are searched in list order; the first match wins. An item without a
// row (or an empty slot) gives bonus 0 and the plain look, variant 1.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/content/Asset.h"
#include "engine/content/Fields.h"
#include "game/inventory/Item.h"

namespace game {

enum class HeroBonusType { Weapon = 0, Armor = 1 };

struct ItemBonus {
    engine::Ref<Kervan::Item> item;
    HeroBonusType heroBonusType = HeroBonusType::Weapon;
    int value = 0;
    int index = 1;

    void Describe(engine::Fields& f);
};

class ItemBonusProvider : public engine::Asset {
   public:
    std::vector<ItemBonus> itemsList;

    void Describe(engine::Fields& f) override;

    const ItemBonus* Get(std::string_view name) const;
    const ItemBonus* Get(const Kervan::Item* item) const;
    int GetValue(std::string_view name) const;
    int GetIndex(std::string_view name) const;
};

}  // namespace game

template <>
struct engine::EnumNames<game::HeroBonusType> {
    static constexpr std::pair<game::HeroBonusType, const char*> names[] = {
        {game::HeroBonusType::Weapon, "Weapon"},
        {game::HeroBonusType::Armor, "Armor"},
    };
};
