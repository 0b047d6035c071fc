// Crafting. Matching only reads the grid data it is handed; crafting then changes the
// inventory's slots. A craft is planned in full before anything changes (every product has a
// slot that takes it, every ingredient can be taken), so it either happens whole or not at all.
#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "game/inventory/InventoryController.h"
#include "game/inventory/InventoryHandler.h"
#include "game/inventory/Recipe.h"
#include "game/inventory/SlotEdit.h"

namespace Kervan {

using engine::Ref;
using Handler = InventoryHandler;
using namespace slot_edit;

namespace {

constexpr const char* kNullInventory = "Null inventory provided for CraftItem";

// One planned removal. `slot` is a cell number of the crafting grid and a slot number of the
// inventory at once, because the grid lies over the inventory's first slots.
struct Take {
    int slot;
    int amount;
};

// NoRoom and Refused part ways in the callers: after NoRoom they still return the products, with
// the event saying nothing was crafted, while after Refused they return nullData.
enum class Outcome { Crafted, NoRoom, Refused };

// Must hold before a cell is read, since the code below dereferences both lists and uses one cell
// number for both.
bool WellFormed(const CraftItemData& grid) {
    return grid.items && grid.amounts && grid.items->size() == grid.amounts->size();
}

// A side of zero or less gives 0, so two negative sides can't pass as a real grid: (-2, -3) gives
// 0, not 6.
int Cells(Vector2Int size) { return size.x > 0 && size.y > 0 ? size.x * size.y : 0; }

// The first `count` products, or none when the recipe does not hold that many.
std::optional<CraftItemData> Products(int count, const std::vector<Ref<Item>>& products,
                                      const std::vector<std::int32_t>& amounts) {
    // The lists may be longer than `count`, and entries past it are ignored.
    if (count < 0 || static_cast<std::size_t>(count) > products.size() ||
        static_cast<std::size_t>(count) > amounts.size())
        return std::nullopt;
    // A null product rejects the recipe here, which lets PlaceAndTake dereference each product
    // without a test.
    for (int k = 0; k < count; ++k)
        if (!products[static_cast<std::size_t>(k)]) return std::nullopt;
    return CraftItemData(std::vector<Ref<Item>>(products.begin(), products.begin() + count),
                         std::vector<std::int32_t>(amounts.begin(), amounts.begin() + count));
}

// What AddItemToSlot (slot protection overridden) would do in full: take every item.
bool TakesWhole(const Slot& s, const Item& product, int amount) {
    if (amount < 1 || !InventoryController::Admits(s, &product)) return false;
    // An unstackable product needs an empty slot and an amount of exactly 1. A stackable one may
    // also join a stack of the same template, provided the instance in the slot still equals that
    // template by value. With maxAmount 10, a stack of 7 takes 3 but not 4, as a partial fit
    // counts as none.
    if (!product.stackable) return !s.item && amount == 1;
    if (!s.item) return amount <= product.maxAmount;
    return s.item.Get() == &product && Item::ValueEqual(s.ItemInstance(), &product) &&
           s.amount + amount <= product.maxAmount;
}

// Expects the grid in slots 0 to gridCells - 1 and the product slots right behind it. It runs in
// stages: count the room, ask the inventory's permissions, plan the places, check the ingredients,
// and only then change slots. A new check belongs before the `before` snapshot, where returning
// early leaves the inventory untouched.
Outcome PlaceAndTake(const Ref<Inventory>& inv, int gridCells, int productSlots, const CraftItemData& result,
                     const std::vector<Take>& takes, const CraftItemData& grid) {
    Inventory& target = *inv;
    const auto& products = *result.items;
    const auto& amounts = *result.amounts;
    const int count = static_cast<int>(products.size());
    // Cuts the product area off at the end of the inventory: with 9 grid cells, 3 product slots
    // and 10 slots in all, `last` is 10 and only slot 9 is counted.
    const int last = std::min(target.SlotAmount(), gridCells + std::max(productSlots, 0));

    // Room: an empty product slot takes one product, an occupied one each product it can stack.
    int room = 0;
    for (int i = gridCells; i < last; ++i) {
        const Slot& s = target[i];
        if (!s.item) {
            ++room;
            continue;
        }
        for (int k = 0; k < count; ++k)
            if (s.item.Get() == products[static_cast<std::size_t>(k)].Get() &&
                products[static_cast<std::size_t>(k)]->maxAmount >= s.amount + amounts[static_cast<std::size_t>(k)])
                ++room;
    }
    // This comes ahead of the permission checks, so a full product area gives NoRoom even when the
    // inventory would also forbid adding.
    if (room < count) return Outcome::NoRoom;

    if (!InventoryController::AcceptsInventoryProtection(inv, MethodType::Add)) return Outcome::Refused;
    // Remove permission is asked as soon as `takes` has an entry, even if each entry has amount 0.
    if (!takes.empty() && !InventoryController::AcceptsInventoryProtection(inv, MethodType::Remove))
        return Outcome::Refused;

    // Each product from its own start on (one further per product, plus the slots skipped so
    // far), into the first slot that takes it whole; planned on copies of the slots.
    std::vector<Slot> plan = target.slots;
    std::vector<int> places;
    int skipped = 0;
    for (int k = 0; k < count; ++k) {
        const Item& product = *products[static_cast<std::size_t>(k)];
        const int amount = amounts[static_cast<std::size_t>(k)];
        // Since `skipped` grows by the slots passed over, each start lies one behind the previous
        // place, and no two products share a slot. With 9 grid cells, if product 0 passes slot 9
        // and lands in 10, `skipped` becomes 1 and product 1 starts at 9 + 1 + 1 = 11.
        const int start = gridCells + k + skipped;
        int i = start;
        while (i < target.SlotAmount() && !TakesWhole(plan[static_cast<std::size_t>(i)], product, amount)) ++i;
        // Possible even though the room count passed. One stack that could take either of two
        // equal products counts as room for 2, yet the second product has to start behind it and
        // may find nothing there.
        if (i >= target.SlotAmount()) return Outcome::Refused;
        skipped += i - start;
        Slot& planned = plan[static_cast<std::size_t>(i)];
        if (planned.item)
            planned.amount += amount;
        else
            planned =
                planned.SetItemProperties(products[static_cast<std::size_t>(k)], amount, product.durability, &product);
        places.push_back(i);
    }

    for (const Take& t : takes) {
        if (t.amount < 1) continue;  // a factor that is only needed, not used up
        // Take slots come from grid cells, so a grid with more cells than the inventory has slots
        // is caught here, before the slot is read.
        if (t.slot < 0 || t.slot >= target.SlotAmount()) return Outcome::Refused;
        // Reading the live slot instead of `plan` is enough: products are planned from gridCells
        // on, and ingredients lie below it.
        const Slot& s = target[t.slot];
        // The grid handed in must still be what the slots hold.
        if (!s.item || s.item.Get() != (*grid.items)[static_cast<std::size_t>(t.slot)].Get() || s.amount < t.amount ||
            !InventoryController::AcceptsSlotProtection(s, MethodType::Remove))
            return Outcome::Refused;
    }

    // The snapshot for putting the slots back, taken after the last check that can refuse and
    // before the first change.
    const std::vector<Slot> before = target.slots;
    bool whole = true;
    // Products go in before ingredients come out, at the places planned above. A result of 0
    // counts as success, and the first failure ends both loops through `whole`.
    for (int k = 0; k < count && whole; ++k)
        whole = InventoryController::AddItemToSlot(inv, products[static_cast<std::size_t>(k)],
                                                   amounts[static_cast<std::size_t>(k)], places[k], nullptr,
                                                   BroadcastEventType::AddItem, true) == 0;
    for (std::size_t j = 0; j < takes.size() && whole; ++j)
        if (takes[j].amount > 0)
            whole = InventoryController::RemoveItemInSlot(inv, takes[j].slot, takes[j].amount, true, nullptr,
                                                          BroadcastEventType::RemoveItem);
    if (!whole) {
        // The plan mirrors the operations, so this is a broken invariant; put the slots back.
        engine::Log::Error("CraftItem: the craft did not go as planned, the slots were put back");
        target.slots = before;
        return Outcome::Refused;
    }
    return Outcome::Crafted;
}

// Same-size pattern rule: every cell's template as in the pattern, and at least its amount.
bool SameShape(const CraftItemData& grid, const PatternRecipe& p) {
    const auto& items = *grid.items;
    if (items.size() != p.pattern.size()) return false;
    // Templates are compared by pointer, so an empty cell matches only an empty cell of the
    // pattern.
    for (std::size_t c = 0; c < items.size(); ++c)
        if (items[c].Get() != p.pattern[c].Get()) return false;
    return InventoryController::SequenceEqualOrGreter(p.amountPattern, *grid.amounts);
}

}  // namespace

bool InventoryController::SequenceEqualOrGreter(const std::vector<std::int32_t>& firstInt,
                                                const std::vector<std::int32_t>& greterInt) {
    // The second list may be longer, and its extra entries are not looked at. {1, 2} against {3,
    // 2, 0} holds, while {1, 2} against {3, 1} fails at the second entry.
    if (greterInt.size() < firstInt.size()) return false;
    for (std::size_t i = 0; i < firstInt.size(); ++i)
        if (greterInt[i] < firstInt[i]) return false;
    return true;
}

// Copies out the placement numbered `offsetIndex`, counting left to right and then down, and lists
// its cells of the original grid in `usedIndexes` in the same order as the section's items. Bad
// sizes or an offset past the last placement give nullData and leave `usedIndexes` empty.
CraftItemData InventoryController::GetSectionFromGrid(const CraftItemData& originalGrid, Vector2Int originalGridSize,
                                                      Vector2Int sectionSize, int offsetIndex,
                                                      std::vector<int>& usedIndexes) {
    usedIndexes.clear();
    const int cells = Cells(originalGridSize);
    if (!WellFormed(originalGrid) || cells == 0 || originalGrid.items->size() != static_cast<std::size_t>(cells) ||
        Cells(sectionSize) == 0 || sectionSize.x > originalGridSize.x || sectionSize.y > originalGridSize.y)
        return CraftItemData::nullData;
    const int perRow = originalGridSize.x - sectionSize.x + 1;
    const int placements = perRow * (originalGridSize.y - sectionSize.y + 1);
    if (offsetIndex < 0 || offsetIndex >= placements) return CraftItemData::nullData;
    // Each finished row of placements skips the sectionSize.x - 1 cells where a section would run
    // over the row's end. For 2x2 in a 3x3 grid, perRow is 2, so offset 2 gives 2 + 1 * 1 = 3 and
    // the section covers cells 3, 4, 6 and 7.
    const int start = offsetIndex + offsetIndex / perRow * (sectionSize.x - 1);
    CraftItemData section({}, {});
    for (int row = 0; row < sectionSize.y; ++row)
        for (int col = 0; col < sectionSize.x; ++col) {
            const int cell = start + row * originalGridSize.x + col;
            section.items->push_back((*originalGrid.items)[static_cast<std::size_t>(cell)]);
            section.amounts->push_back((*originalGrid.amounts)[static_cast<std::size_t>(cell)]);
            usedIndexes.push_back(cell);
        }
    return section;
}

CraftItemData InventoryController::CraftItem(Ref<Inventory> inv, const CraftItemData& grid, Vector2Int gridSize,
                                             bool craftItem, bool allowPatternRecipe, int productSlots) {
    RequireInventory(inv, kNullInventory);
    Handler* handler = Handler::current.Get();
    if (!handler) return CraftItemData::nullData;
    // A copy: a listener may change the broadcaster's groups.
    const std::vector<Ref<RecipeGroup>> groups = handler->recipeAssets;
    for (const auto& group : groups) {
        if (!group) continue;
        // The first group with a result wins. A craft that was refused comes back as nullData as
        // well, so the search then goes on to later recipes and groups.
        CraftItemData result = CraftItem(inv, grid, gridSize, craftItem, group, allowPatternRecipe, productSlots);
        if (result) return result;
    }
    return CraftItemData::nullData;
}

CraftItemData InventoryController::CraftItem(Ref<Inventory> inv, const CraftItemData& grid, Vector2Int gridSize,
                                             bool craftItem, Ref<RecipeGroup> asset, bool allowPatternRecipe,
                                             int productSlots) {
    RequireInventory(inv, kNullInventory);
    if (!asset) return CraftItemData::nullData;
    const RecipeGroup& group = *asset;
    if (allowPatternRecipe) {
        // Patterns are tried before shapeless recipes, so a grid that satisfies both gives the
        // pattern's products. The lists are copied for the same reason as the groups above.
        const auto patterns = group.receipePatternsList;
        for (const auto& p : patterns) {
            if (!p) continue;
            CraftItemData result =
                CraftItem(inv, grid, gridSize, craftItem, p, productSlots, BroadcastEventType::Craft);
            if (result) return result;
        }
    }
    const auto recipes = group.recipesList;
    for (const auto& r : recipes) {
        if (!r) continue;
        CraftItemData result = CraftItem(inv, grid, craftItem, r, productSlots, BroadcastEventType::Craft);
        if (result) return result;
    }
    return CraftItemData::nullData;
}

// With `craftItem` false this is a preview: it matches, sends the event with crafted false and
// returns the products without touching a slot. The same happens when there is no room, so only
// the event tells whether items moved.
CraftItemData InventoryController::CraftItem(Ref<Inventory> inv, const CraftItemData& grid, Vector2Int gridSize,
                                             bool craftItem, Ref<PatternRecipe> pattern, int productSlots,
                                             BroadcastEventType e) {
    RequireInventory(inv, kNullInventory);
    if (!pattern || !WellFormed(grid)) return CraftItemData::nullData;
    const PatternRecipe& p = *pattern;
    const int patternCells = Cells(p.gridSize);
    const int gridCells = Cells(gridSize);
    if (patternCells == 0 || p.pattern.size() != static_cast<std::size_t>(patternCells) ||
        p.amountPattern.size() != p.pattern.size() || grid.items->size() != static_cast<std::size_t>(gridCells))
        return CraftItemData::nullData;
    if (gridCells < patternCells || productSlots < p.numberOfProducts) return CraftItemData::nullData;
    std::optional<CraftItemData> result = Products(p.numberOfProducts, p.products, p.amountProducts);
    if (!result) return CraftItemData::nullData;

    CraftItemData matched = grid;
    std::vector<Take> takes;
    if (gridSize == p.gridSize) {
        if (!SameShape(grid, p)) return CraftItemData::nullData;
        for (int c = 0; c < gridCells; ++c)
            if ((*grid.items)[static_cast<std::size_t>(c)])
                takes.push_back({c, p.amountPattern[static_cast<std::size_t>(c)]});
    } else {
        // The cell count alone doesn't prove a fit: a 9x1 grid has more cells than a 2x2 pattern
        // but is too low for it.
        if (gridSize.x < p.gridSize.x || gridSize.y < p.gridSize.y) return CraftItemData::nullData;
        const int placements = (gridSize.x - p.gridSize.x + 1) * (gridSize.y - p.gridSize.y + 1);
        std::vector<int> used;
        bool found = false;
        for (int n = 0; n < placements && !found; ++n) {
            CraftItemData section = GetSectionFromGrid(grid, gridSize, p.gridSize, n, used);
            // The section has the pattern's own size, so this call takes the same-size branch and
            // goes no deeper. It changes no slot, but a match does send `e` with crafted false.
            if (!CraftItem(inv, section, p.gridSize, false, pattern, productSlots, e)) continue;
            // An item outside the section rules this placement out, and the next one is tried.
            bool restEmpty = true;
            for (int c = 0; c < gridCells && restEmpty; ++c)
                if ((*grid.items)[static_cast<std::size_t>(c)] && std::find(used.begin(), used.end(), c) == used.end())
                    restEmpty = false;
            if (!restEmpty) continue;
            // Ends the loop before GetSectionFromGrid can clear `used`, which must still describe
            // the matched placement below.
            found = true;
            matched = std::move(section);
        }
        if (!found) return CraftItemData::nullData;
        // Maps section cells back to grid cells: with `used` 3, 4, 6, 7, section cell 2 is taken
        // from slot 6 in the amount of amountPattern[2].
        for (std::size_t j = 0; j < used.size(); ++j)
            if ((*matched.items)[j]) takes.push_back({used[j], p.amountPattern[j]});
    }

    bool crafted = false;
    if (craftItem) {
        // Gets the whole grid rather than `matched`, because the take slots are numbered in the
        // whole grid.
        const Outcome outcome = PlaceAndTake(inv, gridCells, productSlots, *result, takes, grid);
        crafted = outcome == Outcome::Crafted;
        if (outcome == Outcome::Refused) {
            Handler::Send(e, Handler::CraftItemEventArgs(inv, true, *result, matched, false, nullptr, pattern));
            return CraftItemData::nullData;
        }
    }
    Handler::Send(e, Handler::CraftItemEventArgs(inv, true, *result, matched, crafted, nullptr, pattern));
    return *result;
}

// The shapeless match: where an item lies doesn't matter, but each filled cell must serve exactly
// one factor and each factor needs a cell of its own.
CraftItemData InventoryController::CraftItem(Ref<Inventory> inv, const CraftItemData& grid, bool craftItem,
                                             Ref<Recipe> recipe, int productSlots, BroadcastEventType e) {
    RequireInventory(inv, kNullInventory);
    if (!recipe || !WellFormed(grid)) return CraftItemData::nullData;
    const Recipe& r = *recipe;
    if (productSlots < r.numberOfProducts) return CraftItemData::nullData;
    const int factorCount = r.numberOfFactors;
    // At least one factor is required, otherwise an empty grid would match.
    if (factorCount < 1 || static_cast<std::size_t>(factorCount) > r.factors.size() ||
        static_cast<std::size_t>(factorCount) > r.amountFactors.size())
        return CraftItemData::nullData;
    std::optional<CraftItemData> result = Products(r.numberOfProducts, r.products, r.amountProducts);
    if (!result) return CraftItemData::nullData;

    // Each cell takes the first factor of its template not taken yet.
    const auto& items = *grid.items;
    const auto& amounts = *grid.amounts;
    std::vector<bool> factorTaken(static_cast<std::size_t>(factorCount), false);
    std::vector<Take> takes;
    for (std::size_t c = 0; c < items.size(); ++c) {
        if (!items[c]) continue;
        std::optional<int> factor;
        for (int f = 0; f < factorCount && !factor; ++f)
            if (!factorTaken[static_cast<std::size_t>(f)] &&
                r.factors[static_cast<std::size_t>(f)].Get() == items[c].Get())
                factor = f;
        if (!factor) return CraftItemData::nullData;  // an item the recipe has no use for
        // Two factors of the same template need two cells. One cell holding 2 serves a single
        // factor, and the count check after the loop then fails.
        factorTaken[static_cast<std::size_t>(*factor)] = true;
        const int need = r.amountFactors[static_cast<std::size_t>(*factor)];
        if (amounts[c] < need) return CraftItemData::nullData;
        // Only the needed amount is taken, so any surplus stays in the cell. An amount of 0 is
        // recorded too, which keeps the count check right.
        takes.push_back({static_cast<int>(c), need});
    }
    if (static_cast<int>(takes.size()) != factorCount) return CraftItemData::nullData;

    bool crafted = false;
    if (craftItem) {
        // No grid size is passed to this overload, so the number of cells handed in decides where
        // the product slots begin.
        const Outcome outcome = PlaceAndTake(inv, static_cast<int>(items.size()), productSlots, *result, takes, grid);
        crafted = outcome == Outcome::Crafted;
        if (outcome == Outcome::Refused) {
            Handler::Send(e, Handler::CraftItemEventArgs(inv, true, *result, grid, false, recipe, nullptr));
            return CraftItemData::nullData;
        }
    }
    Handler::Send(e, Handler::CraftItemEventArgs(inv, true, *result, grid, crafted, recipe, nullptr));
    return *result;
}

}  // namespace Kervan
