#pragma once
// InventoryController: the registry of live inventories and every operation that changes
// slots — adding, removing, dropping, using, swapping inside one inventory and moving
// between two — plus queries.
//
// Every changing operation asks the permission layer first (the inventory's
// InventoryProtection, then the slot's SlotProtection and whitelist), changes the live
// `slots` of the inventory by reading a slot, building its new value and writing it back, and
// then reports through InventoryHandler::current with the event type `e` its caller chose
// (None keeps it silent). `overrideSlotProtection` skips the slot tests, never the inventory
// tests.
//
// Results, not errors, report refusals: false, the amount not moved, −1 for a slot occupied
// by another template, or nothing; a refusal changes nothing. A missing inventory or item
// is a programming error: the operation logs an error line and throws ArgumentNullError.
// A slot number outside the live list throws std::out_of_range. A count below 1 is refused.
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "game/inventory/CraftItemData.h"
#include "game/inventory/Inventory.h"
#include "game/inventory/InventoryFlags.h"
#include "game/inventory/Slot.h"
#include "game/inventory/Vector2Int.h"

namespace Kervan {

class InventoryUI;
class ToolTipInfo;
class Recipe;
class PatternRecipe;
class RecipeGroup;

struct CheckItemData {
    engine::Ref<Inventory> inventory;
    std::vector<int> slotsChecked;
    std::vector<int> slotsWithItem;
    int amount = 0;
    bool hasItem = false;
    bool mustBeOnSameSlot = false;
    engine::Ref<Item> checkedItem;
};

class InventoryController {
   public:
    InventoryController() = delete;

    static std::vector<engine::Ref<InventoryUI>> inventoriesUI;
    // Live inventories in the order they initialised.
    static std::vector<engine::Ref<Inventory>> inventories;
    static inline const Slot& nullSlot = Slot::nullSlot;
    static InventoryData inventoryData;

    static constexpr InventoryProtection AllInventoryFlags = static_cast<InventoryProtection>(63);
    static constexpr InventoryProtection SwapInvFlags = InventoryProtection::InventoryToInventory;
    static constexpr InventoryProtection LocalSwapInvFlags = InventoryProtection::SlotToSlot;
    static constexpr InventoryProtection AddInvFlags = InventoryProtection::Add;
    static constexpr InventoryProtection RemoveInvFlags = InventoryProtection::Remove;
    static constexpr InventoryProtection UseInvFlags = InventoryProtection::Use;
    static constexpr InventoryProtection DropInvFlags = InventoryProtection::Drop | InventoryProtection::Remove;
    static constexpr SlotProtection AllSlotFlags = static_cast<SlotProtection>(15);
    static constexpr SlotProtection AddFlags = SlotProtection::Add;
    static constexpr SlotProtection RemoveFlags = SlotProtection::Remove;
    static constexpr SlotProtection SwapFlags = SlotProtection::Swap;
    static constexpr SlotProtection UseFlags = SlotProtection::Use;

    // --- registry and queries
    static engine::Ref<Inventory> GetInventoryById(int id);
    // Throws std::logic_error when no live inventory has the key.
    static engine::Ref<Inventory> GetInventoryWithKey(std::string_view key);
    static engine::Ref<Inventory> GetInventory(int index);
    static Slot GetSlotInInventory(int invIndex, int slotIndex);
    // Only in memory: nothing is written to storage.
    static InventoryData SaveInventoryData();
    static InventoryData LoadInventoryData(const InventoryData& loadData);
    static engine::Ref<ToolTipInfo> GetTooltipInfoFromSlot(engine::Ref<Inventory> inv, int slot);
    // No answer for a missing inventory or item, or when the inventory's protection holds a
    // flag outside `acceptableInvProtections`. Without `slotsToCheck` every slot is checked.
    static std::optional<CheckItemData> CheckItemInInventory(
        engine::Ref<Inventory> inv, engine::Ref<Item> itemToCheck, int minAmount, engine::Ref<Item> itemInstance,
        InventoryProtection acceptableInvProtections, SlotProtection acceptableSlotProtections, bool mustBeOnSameSlot,
        bool ignoreItemInstance, std::optional<std::vector<int>> slotsToCheck = std::nullopt);

    // --- permissions
    static bool AcceptsInventoryProtection(engine::Ref<Inventory> inv, MethodType methodType);
    static bool AcceptsSlotProtection(const Slot& slot, MethodType methodType);
    // No whitelist, or the whitelist lists the template.
    static bool Admits(const Slot& slot, const Item* item);

    // --- adding; each returns the number of items not added
    // Fills stacks of the same template and instance first, then empty slots.
    static int AddItem(engine::Ref<Inventory> inv, engine::Ref<Item> item, int amount, engine::Ref<Item> itemInstance,
                       BroadcastEventType e, bool overrideSlotProtection = false,
                       std::optional<int> durability = std::nullopt);
    static int AddItemToNewSlot(engine::Ref<Inventory> inv, engine::Ref<Item> item, int amount,
                                engine::Ref<Item> itemInstance, BroadcastEventType e,
                                bool overrideSlotProtection = false, std::optional<int> durability = std::nullopt);
    // −1 when the slot holds another template.
    static int AddItemToSlot(engine::Ref<Inventory> inv, engine::Ref<Item> item, int amount, int slotNumber,
                             engine::Ref<Item> itemInstance, BroadcastEventType e, bool overrideSlotProtection = false,
                             std::optional<int> durability = std::nullopt);
    // Convenience forms: event AddItem, no instance, slot protection honoured.
    static int AddItem(engine::Ref<Inventory> inv, engine::Ref<Item> item, int amount,
                       std::optional<int> durability = std::nullopt);
    static int AddItem(engine::Ref<Inventory> inv, engine::Ref<Item> item, int amount, int slotNumber,
                       std::optional<int> durability);
    static int AddItemToNewSlot(engine::Ref<Inventory> inv, engine::Ref<Item> item, int amount,
                                std::optional<int> durability = std::nullopt);
    static int AddItemToSlot(engine::Ref<Inventory> inv, engine::Ref<Item> item, int amount, int slotNumber,
                             std::optional<int> durability = std::nullopt);

    // --- removing and dropping
    // By template, all or nothing.
    static bool RemoveItem(engine::Ref<Inventory> inv, engine::Ref<Item> item, int amount, bool ignoreInstance,
                           engine::Ref<Item> itemInstance, BroadcastEventType e,
                           std::optional<engine::Vec3> dropPosition = std::nullopt,
                           bool overrideSlotProtection = false);
    // One slot, all or nothing.
    static bool RemoveItemInSlot(engine::Ref<Inventory> inv, int slot, int amount, bool ignoreInstance,
                                 engine::Ref<Item> itemInstance, BroadcastEventType e,
                                 std::optional<engine::Vec3> dropPosition = std::nullopt,
                                 bool overrideSlotProtecion = false);
    // One slot, as many as it holds; returns the number not removed.
    static int RemoveItem(engine::Ref<Inventory> inv, int slot, int amount, bool ignoreInstance,
                          engine::Ref<Item> itemInstance, BroadcastEventType e,
                          std::optional<engine::Vec3> dropPosition = std::nullopt, bool overrideSlotProtecion = false);
    // Needs both Drop and Remove on the inventory.
    static bool DropItem(engine::Ref<Inventory> inv, int amount, std::optional<engine::Vec3> dropPosition,
                         engine::Ref<Item> item, BroadcastEventType e, bool overrideSlotProtecion = false);
    // Throws ArgumentOutOfRangeError ("slot") outside the slots.
    static bool DropItem(engine::Ref<Inventory> inv, int amount, std::optional<engine::Vec3> dropPosition, int slot,
                         BroadcastEventType e, bool overrideSlotProtecion = false);

    // --- using
    static void UseItemInSlot(engine::Ref<Inventory> inv, int slot, BroadcastEventType e,
                              bool overrideSlotProtection = false);
    static void UseItem(engine::Ref<Inventory> inv, engine::Ref<Item> item, BroadcastEventType e,
                        bool overrideSlotProtection = false);

    // --- rearranging inside one inventory
    static void SwapItemsInSlots(engine::Ref<Inventory> inv, int nativeSlot, int targetSlot, BroadcastEventType e,
                                 bool overrideSlotProtection = false);
    // Moves `_amount` (the whole stack when none) of the native stack; returns the number not moved.
    static int SwapItemsInCertainAmountInSlots(engine::Ref<Inventory> inv, int nativeSlot, int targetSlot,
                                               std::optional<int> _amount, BroadcastEventType e,
                                               bool overrideSlotProtection = false);

    // --- moving between inventories (with the hero level gate, see HeroLevelGate)
    static void SwapItemsThruInventoriesInSlots(engine::Ref<Inventory> nativeInv, engine::Ref<Inventory> targetInv,
                                                int nativeSlot, int targetSlot, BroadcastEventType e,
                                                bool overrideSlotProtection = false);
    // Returns the number not moved: 0 when done, `amount` when refused.
    static int SwapItemThruInventoriesSlotToSlot(engine::Ref<Inventory> nativeInv, engine::Ref<Inventory> targetInv,
                                                 int nativeSlotNumber, int targetSlotNumber, int amount,
                                                 BroadcastEventType e, bool overrideSlotProtection = false);
    // Moves `amount` of a template wherever it lies in the native inventory into wherever there
    // is room in the target, all or nothing.
    static bool SwapItemThruInventories(engine::Ref<Inventory> nativeInv, engine::Ref<Inventory> targetInv,
                                        engine::Ref<Item> item, int amount, bool shouldUseInstanceItem,
                                        engine::Ref<Item> itemInstance, bool overrideSlotProtection,
                                        BroadcastEventType e);

    // --- crafting
    // The first `grid.items->size()` slots of `inv` are the craft grid, row by row from the top
    // left; the `productSlots` slots after them take the products. `craftItem` false only checks.
    // A match answers the recipe's products (nullData: no match) and sends a Craft event. A
    // craft places every product and takes every ingredient, or changes nothing; its event
    // says wasCrafted false when nothing was made.
    // Every group of the broadcaster: per group the patterns (when allowed), then the
    // free-form recipes, each in list order; the first match wins.
    static CraftItemData CraftItem(engine::Ref<Inventory> inv, const CraftItemData& grid, Vector2Int gridSize,
                                   bool craftItem, bool allowPatternRecipe, int productSlots);
    static CraftItemData CraftItem(engine::Ref<Inventory> inv, const CraftItemData& grid, Vector2Int gridSize,
                                   bool craftItem, engine::Ref<RecipeGroup> asset, bool allowPatternRecipe,
                                   int productSlots);
    // The shape anywhere in a larger grid, every cell outside it empty.
    static CraftItemData CraftItem(engine::Ref<Inventory> inv, const CraftItemData& grid, Vector2Int gridSize,
                                   bool craftItem, engine::Ref<PatternRecipe> pattern, int productSlots,
                                   BroadcastEventType e);
    static CraftItemData CraftItem(engine::Ref<Inventory> inv, const CraftItemData& grid, bool craftItem,
                                   engine::Ref<Recipe> recipe, int productSlots, BroadcastEventType e);
    // Placement n of a section: placements run row by row, (grid width − section width + 1) to a
    // row. nullData (and no indexes) for a section that does not fit or a placement past the last.
    static CraftItemData GetSectionFromGrid(const CraftItemData& originalGrid, Vector2Int originalGridSize,
                                            Vector2Int sectionSize, int offsetIndex, std::vector<int>& usedIndexes);
    // Every greterInt[i] ≥ firstInt[i] over firstInt; false when greterInt is shorter.
    static bool SequenceEqualOrGreter(const std::vector<std::int32_t>& firstInt,
                                      const std::vector<std::int32_t>& greterInt);

   private:
    static bool SwapThruInventories(Inventory& nativeInv, Inventory& targetInv, int nativeSlot, int targetSlot,
                                    BroadcastEventType e, bool overrideSlotProtection);
};

}  // namespace Kervan
