/*
 * Implements item templates and the copies made from them: field listing, the check and sorting
 * done on enabling, use and drop events, comparison by value, and cloning. OnUse and OnDrop change
 * no inventory themselves; they send InventoryHandler an event that carries the inventory, the
 * slot and this item. Clone makes an object of the same concrete kind, fills and names it, then
 * calls OnEnable, so a copy gets the same sorting and callback as any other item.
 */
#include "game/inventory/Item.h"

#include <stdexcept>
#include <typeinfo>

#include "engine/content/Content.h"
#include "engine/content/FieldContext.h"
#include "engine/core/Log.h"
#include "game/inventory/Inventory.h"
#include "game/inventory/InventoryController.h"
#include "game/inventory/InventoryHandler.h"
#include "game/inventory/ItemGroup.h"
#include "game/inventory/ToolTipInfo.h"

namespace Kervan {

void DurabilityImage::Describe(engine::Fields& f) {
    f("imageName", imageName);
    f("sprite", sprite);
    f("durability", durability);
}

void Item::Describe(engine::Fields& f) {
    f("itemName", itemName);
    f("id", id);
    f("sprite", sprite);
    f("maxAmount", maxAmount);
    f("destroyOnUse", destroyOnUse);
    f("useHowManyWhenUsed", useHowManyWhenUsed);
    f("stackable", stackable);
    f("durability", durability);
    f("hasDurability", hasDurability);
    f("showAmount", showAmount);
    f("minLevel", minLevel);
    f("heroClass", heroClass);
    f("_durabilityImages", _durabilityImages);
    f("tooltip", tooltip);
}

void Item::OnEnable() {
    // A stack of at most 0 would leave slots holding an item and no count.
    if (stackable && maxAmount < 1 && !contentPath().empty()) {
        const engine::Content* content = engine::Content::Current();
        throw engine::ContentError(content ? content->AssetFile(contentPath()) : contentPath(), name(),
                                   "Item.maxAmount", "a stackable item needs a maxAmount of at least 1");
    }
    // Sorting comes first, so an override of OnEnableCallback finds the thresholds already
    // ascending.
    SortDurabilityImages(_durabilityImages);
    OnEnableCallback();
}

void Item::durabilityImages(std::vector<DurabilityImage> images) {
    SortDurabilityImages(images);
    _durabilityImages = std::move(images);
}

std::vector<DurabilityImage>& Item::SortDurabilityImages(std::vector<DurabilityImage>& list) {
    // Only the numbers move, through pointers into the list: thresholds 100, 20, 50 become 20, 50,
    // 100 while each name and sprite stays at its position. The pointers hold because the list is
    // not resized meanwhile.
    std::vector<std::int32_t*> thresholds;
    thresholds.reserve(list.size());
    for (auto& image : list) thresholds.push_back(&image.durability);
    ExchangeAscending(thresholds);
    return list;
}

void Item::OnUse(engine::Ref<Inventory> inv, int slot) {
    InventoryHandler::Send(BroadcastEventType::UseItem, InventoryHandler::UseItemEventArgs(inv, this, slot));
}

void Item::OnDrop(engine::Ref<Inventory> inv, bool fromSpecificSlot, int slot, int amount, bool dbui,
                  engine::Vec3 pos) {
    // A refused drop ends here without an event, and the caller gets no result to tell the two
    // cases apart.
    if (!InventoryController::AcceptsInventoryProtection(inv, MethodType::Drop)) return;
    InventoryHandler::Send(
        BroadcastEventType::DropItem,
        InventoryHandler::DropItemEventArgs(inv, fromSpecificSlot, slot, this, amount, dbui, pos, true));
}

bool Item::ValueEqual(const Item* first, const Item* second) {
    if (!first || !second) return false;
    // The exact kind must match, not just a common base, so an override of ValueEqualMembers may
    // cast its argument to its own kind.
    if (typeid(*first) != typeid(*second)) return false;
    if (first == second) return true;
    return first->ValueEqualMembers(*second);
}

bool Item::ValueEqualMembers(const Item& o) const {
    // The object name, the durability pictures and the tooltip are not part of the value.
    return itemName == o.itemName && id == o.id && sprite == o.sprite && maxAmount == o.maxAmount &&
           destroyOnUse == o.destroyOnUse && useHowManyWhenUsed == o.useHowManyWhenUsed && stackable == o.stackable &&
           durability == o.durability && hasDurability == o.hasDurability && showAmount == o.showAmount &&
           minLevel == o.minLevel && heroClass == o.heroClass;
}

std::shared_ptr<Item> Item::Clone(std::string name) const {
    std::shared_ptr<Item> copy;
    // A derived kind cannot be constructed by type here, so it is made by the name it is
    // registered under.
    if (typeid(*this) == typeid(Item)) {
        copy = std::make_shared<Item>();
    } else {
        auto& registry = engine::AssetRegistry::Instance();
        std::unique_ptr<engine::Asset> made = registry.Make(registry.NameOf(*this));
        auto* item = dynamic_cast<Item*>(made.get());
        // A base or sibling kind would lack members of this one, so anything but the exact kind is
        // refused.
        if (!item || typeid(*item) != typeid(*this))
            throw std::logic_error("item kind of '" + this->name() + "' is not registered, so it cannot be copied");
        // Ownership passes to the shared_ptr; without the release both pointers would delete the
        // object.
        made.release();
        copy.reset(item);
    }
    engine::CopyContext context;
    // A failed field copy is logged rather than thrown, and the caller still receives the copy.
    if (!engine::CopyFields<Item>(*this, *copy, context))
        engine::Log::Error("Cannot copy the fields of item '" + this->name() + "': " + context.problem);
    copy->SetName(std::move(name));
    copy->OnEnable();
    return copy;
}

}  // namespace Kervan
