/*
 * Carries inventory events to listeners and resolves item and recipe lookups against the two
 * configured catalogue lists. Operations call a static Send, which finds the handler in `current`
 * and passes the record to Broadcast; Broadcast raises the matching event, then the general change
 * event, then requests a save if that is switched on. Interface events take a separate path that
 * stops after the one event. Lookups go in two steps, first a group by position, id or name, then
 * an entry inside it; an id or name that matches no group yields an empty Ref.
 */
#include "game/inventory/InventoryHandler.h"

#include "game/inventory/InventoryController.h"
#include "game/inventory/ItemGroup.h"
#include "game/inventory/Recipe.h"

namespace Kervan {

engine::Ref<InventoryHandler> InventoryHandler::current;

void InventoryHandler::Describe(engine::Fields& f) {
    f("autoSaveOnChange", autoSaveOnChange);
    f("itemAssets", itemAssets);
    f("recipeAssets", recipeAssets);
}

// The claim is made only while `current` is empty, so calling this again from the same handler, or
// from a second one, changes nothing.
void InventoryHandler::TakeCurrent() {
    if (!current) current = this;
}

// Three lifecycle hooks make the same claim, so whichever runs first fills `current`, and a
// handler enabled after it became empty can still take it. Sends made before the first of these
// hooks reach nobody.
void InventoryHandler::OnCreate() { TakeCurrent(); }
void InventoryHandler::OnEnable() { TakeCurrent(); }
void InventoryHandler::OnStart() { TakeCurrent(); }

void InventoryHandler::Broadcast(BroadcastEventType e, const AddItemEventArgs* aea, const RemoveItemEventArgs* rea,
                                 const SwapItemsEventArgs* sea, const SwapItemsTrhuInvEventArgs* siea,
                                 const UseItemEventArgs* uea, const DropItemEventArgs* dea,
                                 const InitializeInventoryEventArgs* iea, const CraftItemEventArgs* cia) {
    engine::Ref<InventoryHandler> self(this);
    // Holds the matching record as its base type, because OnChange listeners receive every kind of
    // record through one EventArgs pointer.
    const EventArgs* record = nullptr;
    bool changed = true;
    switch (e) {
        case BroadcastEventType::AddItem:
            OnAddItem.Raise(self, aea);
            record = aea;
            break;
        case BroadcastEventType::RemoveItem:
            OnRemoveItem.Raise(self, rea);
            record = rea;
            break;
        case BroadcastEventType::SwapItem:
            OnSwapItem.Raise(self, sea);
            record = sea;
            break;
        case BroadcastEventType::SwapTrhuInventory:
            OnSwapTrhuInventory.Raise(self, siea);
            record = siea;
            break;
        case BroadcastEventType::DropItem:
            OnDropItem.Raise(self, dea);
            record = dea;
            break;
        case BroadcastEventType::PickUpItem:
            OnPickUpItem.Raise(self, aea);
            record = aea;
            break;
        case BroadcastEventType::UseItem:
            OnUseItem.Raise(self, uea);
            record = uea;
            break;
        case BroadcastEventType::InitializeInventory:
            OnInitializeInventory.Raise(self, iea);
            record = iea;
            break;
        case BroadcastEventType::Craft:
            OnCraftItem.Raise(self, cia);
            record = cia;
            break;
        default:
            changed = false;
            break;  // None, UIToggled, ItemDragged and unknown values
    }
    // Runs after the specific event, so a general listener sees the state that specific listeners
    // left behind. The record is null here if the caller passed none for this type.
    if (changed) OnChange.Raise(self, record);
    // Comes last so that the saved data includes whatever listeners changed while handling the
    // events.
    if (autoSaveOnChange) InventoryController::SaveInventoryData();
}

// DropItem has another meaning here than in Broadcast: it raises OnDropItemUI with the interface
// record and leaves OnDropItem alone. Types outside the three cases are ignored.
void InventoryHandler::BroadcastUIEvent(BroadcastEventType e, const OnToggleInventoryEventArgs* oti,
                                        const OnDragItemEventArgs* odi, const OnDropItemUIEventArgs* drop) {
    engine::Ref<InventoryHandler> self(this);
    switch (e) {
        case BroadcastEventType::DropItem:
            OnDropItemUI.Raise(self, drop);
            break;
        case BroadcastEventType::ItemDragged:
            OnDragItem.Raise(self, odi);
            break;
        case BroadcastEventType::UIToggled:
            OnToggleInventory.Raise(self, oti);
            break;
        default:
            break;
    }
}

// Overload resolution picks the parameter position from the record's type. The record types do not
// convert into one another, so a record in the wrong position fails to compile. Broadcast gets the
// address of the caller's record, often a temporary, so listeners must copy what they want to keep
// after the call.
void InventoryHandler::Send(BroadcastEventType e, const AddItemEventArgs& r) {
    if (auto h = current) h->Broadcast(e, &r);
}
void InventoryHandler::Send(BroadcastEventType e, const RemoveItemEventArgs& r) {
    if (auto h = current) h->Broadcast(e, nullptr, &r);
}
void InventoryHandler::Send(BroadcastEventType e, const SwapItemsEventArgs& r) {
    if (auto h = current) h->Broadcast(e, nullptr, nullptr, &r);
}
void InventoryHandler::Send(BroadcastEventType e, const SwapItemsTrhuInvEventArgs& r) {
    if (auto h = current) h->Broadcast(e, nullptr, nullptr, nullptr, &r);
}
void InventoryHandler::Send(BroadcastEventType e, const UseItemEventArgs& r) {
    if (auto h = current) h->Broadcast(e, nullptr, nullptr, nullptr, nullptr, &r);
}
void InventoryHandler::Send(BroadcastEventType e, const DropItemEventArgs& r) {
    if (auto h = current) h->Broadcast(e, nullptr, nullptr, nullptr, nullptr, nullptr, &r);
}
void InventoryHandler::Send(BroadcastEventType e, const InitializeInventoryEventArgs& r) {
    if (auto h = current) h->Broadcast(e, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &r);
}
void InventoryHandler::Send(BroadcastEventType e, const CraftItemEventArgs& r) {
    if (auto h = current) h->Broadcast(e, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &r);
}

// A negative index turns into a very large size_t, so at() rejects -1 just as it rejects an index
// past the end.
engine::Ref<ItemGroup> InventoryHandler::GetItemAssetAtIndex(int index) const {
    return itemAssets.at(static_cast<std::size_t>(index));
}

// Null entries are stepped over, so an unset element in the configured list does not stop the
// search.
engine::Ref<ItemGroup> InventoryHandler::GetItemAssetWithName(std::string_view _strId) const {
    for (const auto& group : itemAssets)
        if (group && group->strId == _strId) return group;
    return {};
}

engine::Ref<ItemGroup> InventoryHandler::GetItemAssetWithID(int id) const {
    for (const auto& group : itemAssets)
        if (group && group->id == id) return group;
    return {};
}

// Both numbers are ids here. The index and id variants differ in how they fail: an unknown asset
// id gives an empty Ref, while an asset index outside the list throws.
engine::Ref<Item> InventoryHandler::GetItemById(int assetID, int itemID) const {
    auto group = GetItemAssetWithID(assetID);
    return group ? group->GetItemWithID(itemID) : engine::Ref<Item>{};
}

engine::Ref<Item> InventoryHandler::GetItemByIdWithIndex(int assetIndex, int itemID) const {
    auto group = GetItemAssetAtIndex(assetIndex);
    return group ? group->GetItemWithID(itemID) : engine::Ref<Item>{};
}

engine::Ref<Item> InventoryHandler::GetItem(int assetIndex, int itemIndex) const {
    auto group = GetItemAssetAtIndex(assetIndex);
    return group ? group->GetItemAtIndex(itemIndex) : engine::Ref<Item>{};
}

engine::Ref<Item> InventoryHandler::GetItemInIndex(int assetID, int itemIndex) const {
    auto group = GetItemAssetWithID(assetID);
    return group ? group->GetItemAtIndex(itemIndex) : engine::Ref<Item>{};
}

engine::Ref<Item> InventoryHandler::GetItemWithName(int id, std::string_view itemName) const {
    auto group = GetItemAssetWithID(id);
    return group ? group->GetItemWithName(itemName) : engine::Ref<Item>{};
}

engine::Ref<Item> InventoryHandler::GetItemWithName(std::string_view itemAssetStrId, std::string_view itemName) const {
    auto group = GetItemAssetWithName(itemAssetStrId);
    return group ? group->GetItemWithName(itemName) : engine::Ref<Item>{};
}

// Collects pointers to the id fields themselves, so the ordering exchanges id values between
// groups and leaves the list alone. With ids 3, 1, 2 the first group ends with 1, the second with
// 2 and the third with 3. An id stored elsewhere before this call can therefore resolve to another
// group afterwards.
void InventoryHandler::OrderItemsAssetById() {
    std::vector<std::int32_t*> ids;
    for (auto& group : itemAssets)
        if (group) ids.push_back(&group->id);
    ExchangeAscending(ids);
}

engine::Ref<RecipeGroup> InventoryHandler::GetRecipeAssetAtIndex(int index) const {
    return recipeAssets.at(static_cast<std::size_t>(index));
}

engine::Ref<RecipeGroup> InventoryHandler::GetRecipeAssetWithName(std::string_view _strId) const {
    for (const auto& group : recipeAssets)
        if (group && group->strId == _strId) return group;
    return {};
}

engine::Ref<RecipeGroup> InventoryHandler::GetRecipeAssetWithID(int id) const {
    for (const auto& group : recipeAssets)
        if (group && group->id == id) return group;
    return {};
}

// Same exchange as for item groups; null entries contribute no id and keep their place.
void InventoryHandler::OrderRecipeAssetById() {
    std::vector<std::int32_t*> ids;
    for (auto& group : recipeAssets)
        if (group) ids.push_back(&group->id);
    ExchangeAscending(ids);
}

engine::Ref<Recipe> InventoryHandler::GetRecipeWithName(int id, std::string_view recipeName) const {
    auto group = GetRecipeAssetWithID(id);
    return group ? group->GetRecipeWithName(recipeName) : engine::Ref<Recipe>{};
}

engine::Ref<Recipe> InventoryHandler::GetRecipeWithName(std::string_view recipeAssetStrId,
                                                        std::string_view recipeName) const {
    auto group = GetRecipeAssetWithName(recipeAssetStrId);
    return group ? group->GetRecipeWithName(recipeName) : engine::Ref<Recipe>{};
}

// A bad asset index throws before the recipe index is looked at; the recipe index is left to the
// group to judge.
engine::Ref<Recipe> InventoryHandler::GetRecipeAtIndex(int assetIndex, int recipeIndex) const {
    auto group = GetRecipeAssetAtIndex(assetIndex);
    return group ? group->GetRecipeAtIndex(recipeIndex) : engine::Ref<Recipe>{};
}

engine::Ref<PatternRecipe> InventoryHandler::GetPatternRecipeWithName(int id, std::string_view key) const {
    auto group = GetRecipeAssetWithID(id);
    return group ? group->GetRecipePatternWithKey(key) : engine::Ref<PatternRecipe>{};
}

engine::Ref<PatternRecipe> InventoryHandler::GetPatternRecipeWithName(std::string_view recipeAssetStrId,
                                                                      std::string_view key) const {
    auto group = GetRecipeAssetWithName(recipeAssetStrId);
    return group ? group->GetRecipePatternWithKey(key) : engine::Ref<PatternRecipe>{};
}

engine::Ref<PatternRecipe> InventoryHandler::GetPatternRecipeAtIndex(int assetIndex, int recipeIndex) const {
    auto group = GetRecipeAssetAtIndex(assetIndex);
    return group ? group->GetRecipePatternAtIndex(recipeIndex) : engine::Ref<PatternRecipe>{};
}

engine::Ref<PatternRecipe> InventoryHandler::GetPatternRecipeWithID(int assetID, int recipeID) const {
    auto group = GetRecipeAssetWithID(assetID);
    return group ? group->GetRecipePatternWithID(recipeID) : engine::Ref<PatternRecipe>{};
}

}  // namespace Kervan
