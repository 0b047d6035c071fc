#pragma once
// Item: the template of one item kind, a data asset (content/assets/items/...). A slot keeps a
// private copy of its template, the item instance, which carries per-slot state such as the
// current durability; the copy is a separate object of the same concrete kind.
//
// Value-equality compares the members that describe the item, not its object name, pictures or
// tooltip, so an untouched instance equals its template and a worn one does not. A kind that
// adds members extends ValueEqualMembers; members it leaves out there are not compared.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/Asset.h"
#include "engine/content/Fields.h"
#include "engine/core/Math.h"

namespace Kervan {

class Inventory;
class ToolTipInfo;

// A picture shown from a durability threshold on.
struct DurabilityImage {
    std::string imageName;
    std::string sprite;  // sprite name in the sprite sheets
    std::int32_t durability = 0;

    void Describe(engine::Fields& f);
    bool operator==(const DurabilityImage&) const = default;
};

class Item : public engine::Asset {
   public:
    std::string itemName;
    std::int32_t id = 0;  // inside its ItemGroup
    std::string sprite;   // icon, by sprite name
    std::int32_t maxAmount = 0;
    bool destroyOnUse = false;
    std::int32_t useHowManyWhenUsed = 0;
    bool stackable = false;
    std::int32_t durability = 0;  // template: the maximum; instance: the current value
    bool hasDurability = false;
    bool showAmount = false;
    std::int32_t minLevel = 0;  // level a hero needs to wear it (1-based)
    std::string heroClass;
    engine::Ref<ToolTipInfo> tooltip;

    // Members value-equality never looks at.
    static constexpr std::array<std::string_view, 1> dontValidate{"name"};

    void Describe(engine::Fields& f) override;

    // Sorts the durability pictures, then runs OnEnableCallback.
    void OnEnable() override;

    // Thresholds ascending along the list; names and sprites keep their positions.
    const std::vector<DurabilityImage>& durabilityImages() const { return _durabilityImages; }
    void durabilityImages(std::vector<DurabilityImage> images);
    static std::vector<DurabilityImage>& SortDurabilityImages(std::vector<DurabilityImage>& list);

    virtual void OnEnableCallback() {}
    // Broadcasts a UseItem event for this item.
    virtual void OnUse(engine::Ref<Inventory> inv, int slot);
    // Broadcasts a DropItem event when the inventory allows dropping (Drop and Remove).
    virtual void OnDrop(engine::Ref<Inventory> inv, bool fromSpecificSlot, int slot, int amount, bool dbui,
                        engine::Vec3 pos);

    bool ValueEqual(const Item* second) const { return ValueEqual(this, second); }
    static bool ValueEqual(const Item* first, const Item* second);

    // A separate copy of this item, of the same kind, named `name`. Kinds other than Item must
    // be registered with the asset registry so the copy can be made.
    std::shared_ptr<Item> Clone(std::string name) const;

   protected:
    // Called only for two distinct items of the same kind.
    virtual bool ValueEqualMembers(const Item& other) const;

   private:
    std::vector<DurabilityImage> _durabilityImages;
};

}  // namespace Kervan
