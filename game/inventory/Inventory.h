#pragma once
// Inventory: a data asset of numbered slots. The configured half (inventorySlots, _id, _key,
// _interactiable, seeds) comes from content; the live half (slots, id, key, interactiable,
// hasInitialized) is made from it when the asset is enabled, each live slot with an item
// instance of its own (a copy of the configured or seeded one), and every operation of
// InventoryController works on the live half. Once live, an inventory is registered with
// InventoryController for the rest of the run.
//
// Start-up when the asset is enabled: SetValues, then Initialize(true, InitializeInventory),
// which loads the first seed (when there is one), registers the inventory and tells the
// broadcaster. The number of live slots stays fixed from then on.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/content/Asset.h"
#include "engine/content/Fields.h"
#include "game/inventory/InventoryFlags.h"
#include "game/inventory/Seed.h"
#include "game/inventory/Slot.h"

namespace Kervan {

class Inventory : public engine::Asset {
   public:
    // Configuration.
    std::vector<Slot> inventorySlots;
    std::int32_t _slotAmounts = 0;  // the editor's slot count; not read at run time
    std::int32_t _id = 0;
    std::string _key;  // empty: the asset's object name
    InventoryProtection _interactiable = kAllInventoryProtection;
    std::vector<engine::Ref<Seed>> seeds;

    // Live state.
    std::vector<Slot> slots;
    std::int32_t id = 0;
    std::string key;
    InventoryProtection interactiable = InventoryProtection::Locked;  // SetValues copies it in
    bool hasInitialized = false;

    void Describe(engine::Fields& f) override;

    int SlotAmount() const { return static_cast<int>(slots.size()); }
    bool HasInitialized() const { return hasInitialized; }
    // Slot `i` of the live list; throws std::out_of_range outside it. Read a copy, write whole.
    Slot& operator[](int i);
    const Slot& operator[](int i) const;

    void SetValues();
    // Live from content or from code: SetValues, then Initialize(true, InitializeInventory).
    void OnEnable() override;
    // While content is edited outside play only the live values are refreshed.
    void OnValidate() { SetValues(); }

    Inventory& Initialize(bool loadSeeds, BroadcastEventType e);
    // A missing inventory is a programming error: logged, then ArgumentNullError.
    static Inventory& Initialize(engine::Ref<Inventory> inv, bool loadSeeds, BroadcastEventType e);
    bool LoadSeed(int index);
};

// A snapshot of the inventory registry.
struct InventoryData {
    std::vector<engine::Ref<Inventory>> inventories;

    InventoryData() = default;
    explicit InventoryData(std::vector<engine::Ref<Inventory>> list) : inventories(std::move(list)) {}
    // Throws std::out_of_range outside the array.
    engine::Ref<Inventory> operator[](int i) const { return inventories.at(static_cast<std::size_t>(i)); }
    void Describe(engine::Fields& f) { f("inventories", inventories); }
};

}  // namespace Kervan
