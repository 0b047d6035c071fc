#pragma once
// InventoryHandler: the one scene component through which the slot inventory reports changes
// and through which the game finds its item catalogues.
//
// Operations hand it a filled record and the event type their caller chose. Broadcast invokes
// the event that matches the type, then OnChange with the same record, then (with
// autoSaveOnChange) takes a snapshot of the registry. The record for the type is the one
// passed in its position; a caller that names a type whose record it did not fill makes
// that event fire with no record (a null pointer), so listeners test the pointer.
//
// `current` is the first handler to be created, started or enabled; a later one never
// replaces it while it lives.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "game/inventory/CraftItemData.h"
#include "game/inventory/InventoryFlags.h"

namespace Kervan {

class Inventory;
class Item;
class ItemGroup;
class Recipe;
class PatternRecipe;
class RecipeGroup;

class InventoryHandler : public engine::Component {
   public:
    // The plain event record every record is; OnChange hands records out as this.
    struct EventArgs {
        virtual ~EventArgs() = default;
    };

    struct AddItemEventArgs : EventArgs {
        AddItemEventArgs(engine::Ref<Inventory> inv_, bool addedToNewSlot_, bool addedToSlot_,
                         engine::Ref<Item> itemAdded_, std::int32_t amount_, std::optional<std::int32_t> slotNumber_)
            : inv(inv_),
              addedToNewSlot(addedToNewSlot_),
              addedToSlot(addedToSlot_),
              itemAdded(itemAdded_),
              amount(amount_),
              slotNumber(slotNumber_) {}
        engine::Ref<Inventory> inv;
        bool addedToNewSlot;
        bool addedToSlot;
        engine::Ref<Item> itemAdded;
        std::int32_t amount;
        std::optional<std::int32_t> slotNumber;
    };

    struct RemoveItemEventArgs : EventArgs {
        RemoveItemEventArgs(engine::Ref<Inventory> inv_, bool removedByUI_, std::int32_t amount_,
                            engine::Ref<Item> item_, std::optional<std::int32_t> slot_)
            : inv(inv_), removedByUI(removedByUI_), amount(amount_), item(item_), slot(slot_) {}
        engine::Ref<Inventory> inv;
        bool removedByUI;
        std::int32_t amount;
        engine::Ref<Item> item;
        std::optional<std::int32_t> slot;
    };

    struct SwapItemsEventArgs : EventArgs {
        SwapItemsEventArgs(engine::Ref<Inventory> inv_, std::int32_t nativeSlot_, std::int32_t targetSlot_,
                           engine::Ref<Item> nativeItem_, engine::Ref<Item> targetItem_,
                           std::optional<std::int32_t> amount_)
            : inv(inv_),
              nativeSlot(nativeSlot_),
              targetSlot(targetSlot_),
              nativeItem(nativeItem_),
              targetItem(targetItem_),
              amount(amount_) {}
        engine::Ref<Inventory> inv;
        std::int32_t nativeSlot;
        std::int32_t targetSlot;
        engine::Ref<Item> nativeItem;
        engine::Ref<Item> targetItem;
        std::optional<std::int32_t> amount;
    };

    struct SwapItemsTrhuInvEventArgs : EventArgs {
        SwapItemsTrhuInvEventArgs(engine::Ref<Inventory> nativeInv_, engine::Ref<Inventory> targetInv_,
                                  std::optional<std::int32_t> nativeSlot_, std::optional<std::int32_t> targetSlot_,
                                  engine::Ref<Item> nativeItem_, engine::Ref<Item> targetItem_,
                                  std::optional<std::int32_t> amount_)
            : nativeInv(nativeInv_),
              targetInv(targetInv_),
              nativeSlot(nativeSlot_),
              targetSlot(targetSlot_),
              nativeItem(nativeItem_),
              targetItem(targetItem_),
              amount(amount_) {}
        engine::Ref<Inventory> nativeInv;
        engine::Ref<Inventory> targetInv;
        std::optional<std::int32_t> nativeSlot;
        std::optional<std::int32_t> targetSlot;
        engine::Ref<Item> nativeItem;
        engine::Ref<Item> targetItem;
        std::optional<std::int32_t> amount;
    };

    struct UseItemEventArgs : EventArgs {
        UseItemEventArgs(engine::Ref<Inventory> inv_, engine::Ref<Item> item_, std::int32_t slot_)
            : inv(inv_), item(item_), slot(slot_) {}
        engine::Ref<Inventory> inv;
        engine::Ref<Item> item;
        std::int32_t slot;
    };

    struct DropItemEventArgs : EventArgs {
        DropItemEventArgs(engine::Ref<Inventory> inv_, bool takenFromSpecificSlot_, std::int32_t slot_,
                          engine::Ref<Item> item_, std::int32_t amount_, bool droppedByUI_,
                          engine::Vec3 positionDropped_, bool useGeralDropBehaviour_)
            : inv(inv_),
              takenFromSpecificSlot(takenFromSpecificSlot_),
              slot(slot_),
              item(item_),
              amount(amount_),
              droppedByUI(droppedByUI_),
              positionDropped(positionDropped_),
              useGeralDropBehaviour(useGeralDropBehaviour_) {}
        engine::Ref<Inventory> inv;
        bool takenFromSpecificSlot;
        std::int32_t slot;
        engine::Ref<Item> item;  // the dropped slot's instance; gone once the listeners have run
        std::int32_t amount;
        bool droppedByUI;
        engine::Vec3 positionDropped;
        bool useGeralDropBehaviour;
    };

    struct InitializeInventoryEventArgs : EventArgs {
        explicit InitializeInventoryEventArgs(engine::Ref<Inventory> inventory_) : inventory(inventory_) {}
        engine::Ref<Inventory> inventory;
    };

    struct CraftItemEventArgs : EventArgs {
        CraftItemEventArgs(engine::Ref<Inventory> inv_, bool pattern_, CraftItemData result_, CraftItemData grid_,
                           bool wasCrafted_, engine::Ref<Recipe> recipe_, engine::Ref<PatternRecipe> patternRecipe_)
            : inv(inv_),
              pattern(pattern_),
              result(std::move(result_)),
              grid(std::move(grid_)),
              wasCrafted(wasCrafted_),
              recipe(recipe_),
              patternRecipe(patternRecipe_) {}
        engine::Ref<Inventory> inv;
        bool pattern;
        CraftItemData result;
        CraftItemData grid;
        bool wasCrafted;
        engine::Ref<Recipe> recipe;
        engine::Ref<PatternRecipe> patternRecipe;
    };

    struct OnToggleInventoryEventArgs : EventArgs {
        OnToggleInventoryEventArgs(engine::Ref<Inventory> inv_, bool isActive_) : inv(inv_), isActive(isActive_) {}
        engine::Ref<Inventory> inv;
        bool isActive;
    };

    struct OnDragItemEventArgs : EventArgs {
        OnDragItemEventArgs(engine::Ref<Inventory> inv_, engine::Vec3 pos_, engine::Ref<engine::GameObject> slot_)
            : inv(inv_), pos(pos_), slot(slot_) {}
        engine::Ref<Inventory> inv;
        engine::Vec3 pos;
        engine::Ref<engine::GameObject> slot;  // the dragged interface slot
    };

    struct OnDropItemUIEventArgs : EventArgs {
        OnDropItemUIEventArgs(engine::Ref<Inventory> inv_, std::int32_t amount_, engine::Vec3 pos_,
                              engine::Ref<Item> item_)
            : inv(inv_), amount(amount_), pos(pos_), item(item_) {}
        engine::Ref<Inventory> inv;
        std::int32_t amount;
        engine::Vec3 pos;
        engine::Ref<Item> item;
    };

    template <class Record>
    using InventoryEvent = engine::Event<InventoryHandler, engine::Ref<InventoryHandler>, const Record*>;

    // Configuration.
    bool autoSaveOnChange = false;
    std::vector<engine::Ref<ItemGroup>> itemAssets;
    std::vector<engine::Ref<RecipeGroup>> recipeAssets;  // crafting

    static engine::Ref<InventoryHandler> current;

    // Connect (bound to the listening object, or unbound) gives a connection to cut; Disconnect
    // drops every handler of one listener.
    InventoryEvent<AddItemEventArgs> OnAddItem;
    InventoryEvent<RemoveItemEventArgs> OnRemoveItem;
    InventoryEvent<SwapItemsEventArgs> OnSwapItem;
    InventoryEvent<SwapItemsTrhuInvEventArgs> OnSwapTrhuInventory;
    InventoryEvent<UseItemEventArgs> OnUseItem;
    InventoryEvent<DropItemEventArgs> OnDropItem;
    InventoryEvent<AddItemEventArgs> OnPickUpItem;
    InventoryEvent<InitializeInventoryEventArgs> OnInitializeInventory;
    InventoryEvent<CraftItemEventArgs> OnCraftItem;
    InventoryEvent<EventArgs> OnChange;
    InventoryEvent<OnToggleInventoryEventArgs> OnToggleInventory;
    InventoryEvent<OnDragItemEventArgs> OnDragItem;
    InventoryEvent<OnDropItemUIEventArgs> OnDropItemUI;

    void Describe(engine::Fields& f) override;
    void OnCreate() override;
    void OnEnable() override;
    void OnStart() override;

    // Only the record matching `e` is read; the others may be null.
    void Broadcast(BroadcastEventType e, const AddItemEventArgs* aea = nullptr,
                   const RemoveItemEventArgs* rea = nullptr, const SwapItemsEventArgs* sea = nullptr,
                   const SwapItemsTrhuInvEventArgs* siea = nullptr, const UseItemEventArgs* uea = nullptr,
                   const DropItemEventArgs* dea = nullptr, const InitializeInventoryEventArgs* iea = nullptr,
                   const CraftItemEventArgs* cia = nullptr);
    // Interface events only: no change event, no snapshot.
    void BroadcastUIEvent(BroadcastEventType e, const OnToggleInventoryEventArgs* oti = nullptr,
                          const OnDragItemEventArgs* odi = nullptr, const OnDropItemUIEventArgs* drop = nullptr);

    // Broadcast through `current`; nothing happens while there is none.
    static void Send(BroadcastEventType e, const AddItemEventArgs& r);
    static void Send(BroadcastEventType e, const RemoveItemEventArgs& r);
    static void Send(BroadcastEventType e, const SwapItemsEventArgs& r);
    static void Send(BroadcastEventType e, const SwapItemsTrhuInvEventArgs& r);
    static void Send(BroadcastEventType e, const UseItemEventArgs& r);
    static void Send(BroadcastEventType e, const DropItemEventArgs& r);
    static void Send(BroadcastEventType e, const InitializeInventoryEventArgs& r);
    static void Send(BroadcastEventType e, const CraftItemEventArgs& r);

    // Catalogue lookups. By position: std::out_of_range outside the list. By name or id: the
    // first match in list order, or none.
    engine::Ref<ItemGroup> GetItemAssetAtIndex(int index) const;
    engine::Ref<ItemGroup> GetItemAssetWithName(std::string_view _strId) const;
    engine::Ref<ItemGroup> GetItemAssetWithID(int id) const;
    engine::Ref<Item> GetItemById(int assetID, int itemID) const;
    engine::Ref<Item> GetItemByIdWithIndex(int assetIndex, int itemID) const;
    engine::Ref<Item> GetItem(int assetIndex, int itemIndex) const;
    engine::Ref<Item> GetItemInIndex(int assetID, int itemIndex) const;
    engine::Ref<Item> GetItemWithName(int id, std::string_view itemName) const;
    engine::Ref<Item> GetItemWithName(std::string_view itemAssetStrId, std::string_view itemName) const;
    // Ids end up ascending along itemAssets; the groups keep their positions.
    void OrderItemsAssetById();

    // Recipe lookups over recipeAssets, by the same rules. Pattern recipes are named by key.
    engine::Ref<RecipeGroup> GetRecipeAssetAtIndex(int index) const;
    engine::Ref<RecipeGroup> GetRecipeAssetWithName(std::string_view _strId) const;
    engine::Ref<RecipeGroup> GetRecipeAssetWithID(int id) const;
    void OrderRecipeAssetById();
    engine::Ref<Recipe> GetRecipeWithName(int id, std::string_view recipeName) const;
    engine::Ref<Recipe> GetRecipeWithName(std::string_view recipeAssetStrId, std::string_view recipeName) const;
    engine::Ref<Recipe> GetRecipeAtIndex(int assetIndex, int recipeIndex) const;
    engine::Ref<PatternRecipe> GetPatternRecipeWithName(int id, std::string_view key) const;
    engine::Ref<PatternRecipe> GetPatternRecipeWithName(std::string_view recipeAssetStrId, std::string_view key) const;
    engine::Ref<PatternRecipe> GetPatternRecipeAtIndex(int assetIndex, int recipeIndex) const;
    engine::Ref<PatternRecipe> GetPatternRecipeWithID(int assetID, int recipeID) const;

   private:
    void TakeCurrent();
};

}  // namespace Kervan
