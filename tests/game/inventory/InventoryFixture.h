/*
 * Gives each test a broadcaster in a scene and a listener that hears it from the start. The
 * constructor clears the static state, adds an InventoryHandler to the scene and attaches the Spy;
 * a test then builds items, groups and inventories through the Make functions, acts on them, and
 * compares what the Spy heard with what it expects. The fixture owns what the Make functions
 * build, while the scene holds the broadcaster. The statics are cleared again at the end, so a
 * registered inventory or a current broadcaster does not leak into the next test.
 */
#pragma once
// A world with one broadcaster, items and inventories made in code, and a spy that records
// every inventory event in the order it arrived, with a copy of its record.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "TestWorld.h"
#include "game/inventory/HeroLevelGate.h"
#include "game/inventory/Inventory.h"
#include "game/inventory/InventoryController.h"
#include "game/inventory/InventoryHandler.h"
#include "game/inventory/InventoryTypes.h"
#include "game/inventory/Item.h"
#include "game/inventory/ItemGroup.h"

namespace inventory_test {

using Kervan::BroadcastEventType;
using Kervan::Inventory;
using Kervan::InventoryController;
using Kervan::InventoryHandler;
using Kervan::InventoryProtection;
using Kervan::Item;
using Kervan::ItemGroup;
using Kervan::Slot;
using Kervan::SlotProtection;
using H = Kervan::InventoryHandler;

struct Heard {
    std::string event;
    // False when the event was raised with a null record; the event still counts as heard.
    bool hasRecord;
};

// The callbacks made in Attach capture this object's address and those of its fields, so a Spy
// must stay where it is for as long as the broadcaster can raise events.
struct Spy {
    std::vector<Heard> heard;
    // Filled by both OnAddItem and OnPickUpItem, which share one record type; `heard` tells which
    // of the two it was.
    std::optional<H::AddItemEventArgs> add;
    std::optional<H::RemoveItemEventArgs> remove;
    std::optional<H::SwapItemsEventArgs> swap;
    std::optional<H::SwapItemsTrhuInvEventArgs> swapThru;
    std::optional<H::UseItemEventArgs> use;
    std::optional<H::DropItemEventArgs> drop;
    std::optional<H::InitializeInventoryEventArgs> init;
    std::optional<H::CraftItemEventArgs> craft;
    std::vector<const H::EventArgs*> changes;  // only compared against the records passed in
    std::vector<std::string> dropItemNames;    // read while the dropped instance still exists

    void Attach(InventoryHandler& h) {
        Listen(h.OnAddItem, "OnAddItem", add);
        Listen(h.OnRemoveItem, "OnRemoveItem", remove);
        Listen(h.OnSwapItem, "OnSwapItem", swap);
        Listen(h.OnSwapTrhuInventory, "OnSwapTrhuInventory", swapThru);
        Listen(h.OnUseItem, "OnUseItem", use);
        Listen(h.OnDropItem, "OnDropItem", drop);
        Listen(h.OnPickUpItem, "OnPickUpItem", add);
        Listen(h.OnInitializeInventory, "OnInitializeInventory", init);
        Listen(h.OnCraftItem, "OnCraftItem", craft);
        h.OnDropItem.Connect([this](engine::Ref<InventoryHandler>, const H::DropItemEventArgs* e) {
            if (e && e->item) dropItemNames.push_back(e->item->itemName);
        });
        // Null records are stored too, so `changes` has one entry for each OnChange in `heard`.
        h.OnChange.Connect([this](engine::Ref<InventoryHandler>, const H::EventArgs* e) {
            heard.push_back({"OnChange", e != nullptr});
            changes.push_back(e);
        });
        h.OnToggleInventory.Connect([this](engine::Ref<InventoryHandler>, const H::OnToggleInventoryEventArgs* e) {
            heard.push_back({"OnToggleInventory", e != nullptr});
        });
        h.OnDragItem.Connect([this](engine::Ref<InventoryHandler>, const H::OnDragItemEventArgs* e) {
            heard.push_back({"OnDragItem", e != nullptr});
        });
        h.OnDropItemUI.Connect([this](engine::Ref<InventoryHandler>, const H::OnDropItemUIEventArgs* e) {
            heard.push_back({"OnDropItemUI", e != nullptr});
        });
    }

    std::vector<std::string> Names() const {
        std::vector<std::string> out;
        for (auto& h : heard) out.push_back(h.event);
        return out;
    }
    // Forgets what was heard but keeps the subscriptions, so one Attach serves the whole test.
    void Clear() {
        heard.clear();
        changes.clear();
        dropItemNames.clear();
        add.reset();
        remove.reset();
        swap.reset();
        swapThru.reset();
        use.reset();
        drop.reset();
        init.reset();
        craft.reset();
    }

   private:
    // R is deduced from the optional passed in, which ties each event to a field of its own record
    // type. The record is copied because the pointer need not outlive the call. A null record
    // leaves the previous copy in place, so check `hasRecord` or call Clear before trusting the
    // field.
    template <class E, class R>
    void Listen(E& event, const char* name, std::optional<R>& last) {
        event.Connect([this, name, &last](engine::Ref<InventoryHandler>, const R* e) {
            heard.push_back({name, e != nullptr});
            if (e) last.emplace(*e);
        });
    }
};

// One call that must refuse a missing inventory or item: the error line it logs, and the
// parameter and message of the missing-argument error it raises.
struct MissingArgumentCase {
    const char* logLine;
    const char* param;
    const char* message;
    std::function<void()> call;
};

class InventoryTest : public testing_support::WorldTest {
   protected:
    // The log is cleared before each call, so a line from an earlier case cannot satisfy a later
    // one. An error of another type is not caught here and ends the loop by failing the test. The
    // log line is checked even when nothing was thrown.
    template <std::size_t N>
    void ExpectMissingArgumentErrors(const MissingArgumentCase (&cases)[N]) {
        for (const auto& c : cases) {
            log.Clear();
            try {
                c.call();
                ADD_FAILURE() << c.logLine << ": no error";
            } catch (const Kervan::ArgumentNullError& e) {
                EXPECT_EQ(e.paramName, c.param) << c.logLine;
                EXPECT_STREQ(e.what(), c.message) << c.logLine;
            }
            EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.logLine)) << c.logLine;
        }
    }

    InventoryTest() {
        Kervan::RegisterInventoryTypes();
        // Must come before the broadcaster is added: run afterwards, it would wipe the `current`
        // that the new component has just claimed.
        ResetStatics();
        handler = &scene.CreateObject("Inventories").AddComponent<InventoryHandler>();
        spy.Attach(*handler);
    }
    // Runs before the members are destroyed, so the static lists let go of the inventories while
    // these still exist.
    ~InventoryTest() override { ResetStatics(); }

    static void ResetStatics() {
        InventoryController::inventories.clear();
        InventoryController::inventoryData = {};
        InventoryHandler::current = nullptr;
        Kervan::HeroLevelGate::shownLevel = nullptr;
    }

    // The item lives behind a unique_ptr, so the returned reference stays valid while the vector
    // grows. Both names are set because Names() reads the object's name and the Spy reads
    // `itemName`.
    Item& MakeItem(const std::string& name, bool stackable, int maxAmount = 1, int durability = 0,
                   bool hasDurability = false) {
        auto item = std::make_unique<Item>();
        item->SetName(name);
        item->itemName = name;
        item->stackable = stackable;
        item->maxAmount = maxAmount;
        item->durability = durability;
        item->hasDurability = hasDurability;
        item->OnEnable();
        items.push_back(std::move(item));
        return *items.back();
    }

    // The group only refers to the items, which must come from MakeItem or otherwise outlive it.
    // Groups may share an item or an id.
    ItemGroup& MakeGroup(const std::string& name, std::vector<Item*> list, int id = 0) {
        auto group = std::make_unique<ItemGroup>();
        group->SetName(name);
        group->strId = name;
        group->id = id;
        for (Item* i : list) group->itemsList.emplace_back(i);
        groups.push_back(std::move(group));
        return *groups.back();
    }

    // A live inventory: configured, then enabled (registered, start-up event sent).
    Inventory& MakeInventory(const std::string& name, std::vector<Slot> slots,
                             InventoryProtection protection = Kervan::kAllInventoryProtection) {
        auto inv = std::make_unique<Inventory>();
        inv->SetName(name);
        inv->inventorySlots = std::move(slots);
        // Counted from the moved-to vector, since `slots` has already been emptied into it.
        inv->_slotAmounts = static_cast<int>(inv->inventorySlots.size());
        inv->_interactiable = protection;
        inv->OnEnable();
        inventories.push_back(std::move(inv));
        // Drops the start-up event, so a test begins with an empty record. It also drops anything
        // heard earlier, so make all inventories before the action under test.
        spy.Clear();
        return *inventories.back();
    }

    // Slots holding `amounts` of `item` (0: empty).
    static std::vector<Slot> Stacks(Item& item, std::vector<int> amounts) {
        std::vector<Slot> out;
        // Amounts {3, 0, 2} give a stack of 3, an empty slot and a stack of 2. The amount is not
        // compared with the item's `maxAmount`, so overfull stacks can be set up as well.
        for (int a : amounts) out.push_back(a > 0 ? Slot(&item, a, false, item.durability) : Slot());
        return out;
    }

    // Reads `slots`, not the `inventorySlots` that MakeInventory fills in before enabling.
    static std::vector<int> Amounts(const Inventory& inv) {
        std::vector<int> out;
        for (auto& s : inv.slots) out.push_back(s.amount);
        return out;
    }
    static std::vector<std::string> Names(const Inventory& inv) {
        std::vector<std::string> out;
        for (auto& s : inv.slots) out.push_back(s.item ? s.item->name() : "-");
        return out;
    }

    InventoryHandler* handler = nullptr;
    Spy spy;
    // Members are destroyed in reverse order, so inventories go first, then groups, then the items
    // both refer to.
    std::vector<std::unique_ptr<Item>> items;
    std::vector<std::unique_ptr<ItemGroup>> groups;
    std::vector<std::unique_ptr<Inventory>> inventories;
};

}  // namespace inventory_test
