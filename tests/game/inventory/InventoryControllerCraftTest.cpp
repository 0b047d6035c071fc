// Crafting: free-form and pattern matching, the search order, sections of the grid, the room
// check and all-or-nothing crafting.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "InventoryFixture.h"
#include "game/inventory/Recipe.h"

namespace inventory_test {
namespace {

using Kervan::CraftItemData;
using Kervan::PatternRecipe;
using Kervan::Recipe;
using Kervan::RecipeGroup;
using Kervan::Vector2Int;
using IC = Kervan::InventoryController;
using E = Kervan::BroadcastEventType;

// Cell contents by letter and amount: {"A", 3}; {"", 0} is empty.
struct Cell {
    // Tested with *cell.item, so it must point to a string, if only an empty one; a null pointer
    // would be dereferenced.
    const char* item;
    int amount;
};
// Stands for an empty cell in the tables below, so that a grid can be read at a glance in its own
// layout.
const Cell _{"", 0};

// Builds recipes, patterns and groups in code and keeps them alive for the length of a test.
// Inventories and items come from the base fixture, which is constructed first, so MakeItem can
// already be used in the initializer list.
class InventoryControllerCraftTest : public InventoryTest {
   protected:
    // The names given here are the strings that Cell entries refer to. The amounts matter to the
    // room checks: a stack of P is full at 5, so P4 takes one more and a second P has to go
    // elsewhere. The sword does not stack, so two swords need two slots.
    InventoryControllerCraftTest()
        : a(MakeItem("A", true, 10)),
          b(MakeItem("B", true, 10)),
          c(MakeItem("C", true, 10)),
          p(MakeItem("P", true, 5)),
          q(MakeItem("Q", true, 5)),
          sword(MakeItem("Sword", false)) {}

    // Linear search by name; the first match wins. An unknown name gives nullptr instead of a test
    // failure, so a misspelt cell would silently put a null item into a slot or pattern.
    Item* ItemNamed(const std::string& name) {
        for (auto& i : items)
            if (i->name() == name) return i.get();
        return nullptr;
    }

    // A crafting inventory: the grid cells, then the product slots.
    Inventory& MakeCrafting(const std::vector<Cell>& grid, const std::vector<Cell>& products) {
        std::vector<Slot> slots;
        // The first character decides: for "" it is the terminating zero, which counts as false
        // and yields an empty slot.
        for (const Cell& cell : grid) slots.push_back(*cell.item ? Slot(ItemNamed(cell.item), cell.amount) : Slot());
        for (const Cell& cell : products)
            slots.push_back(*cell.item ? Slot(ItemNamed(cell.item), cell.amount) : Slot());
        // The order is part of the contract with the tests: grid cells take indices 0 to n-1 and
        // the product slots follow, so Grid can read from index 0 and Contents lists the products
        // last.
        return MakeInventory("Crafting", std::move(slots));
    }
    // Copies the first cells of the inventory into two parallel lists, one entry per cell, empty
    // cells included, so an index in the lists is a cell number. The amounts are a snapshot: they
    // keep their values after a craft has emptied the slots. The count must not exceed the number
    // of slots.
    static CraftItemData Grid(const Inventory& inv, int cells) {
        CraftItemData grid({}, {});
        for (int i = 0; i < cells; ++i) {
            grid.items->push_back(inv[i].item);
            grid.amounts->push_back(inv[i].amount);
        }
        return grid;
    }
    // One string per slot in slot order, such as "A3", or "-" without an item. A slot that kept
    // its item with amount 0 would show as "A0", so a slot that was not properly cleared fails the
    // comparison.
    std::vector<std::string> Contents(const Inventory& inv) {
        std::vector<std::string> out;
        for (auto& s : inv.slots) out.push_back(s.item ? s.item->name() + std::to_string(s.amount) : "-");
        return out;
    }

    // Products are kept as listed, without merging duplicates: {P, 1}, {P, 1} stays two entries
    // and counts as two products. The returned reference stays valid when more recipes are added,
    // because the vector moves the unique_ptrs and not the recipes.
    Recipe& MakeRecipe(const std::string& name, std::vector<std::pair<Item*, int>> factors,
                       std::vector<std::pair<Item*, int>> products, int id = 0) {
        auto r = std::make_unique<Recipe>();
        r->SetName(name);
        r->key = name;
        r->id = id;
        // The counts are separate fields and must agree with the lists filled below.
        r->numberOfFactors = static_cast<int>(factors.size());
        for (auto& [item, n] : factors) {
            r->factors.emplace_back(item);
            r->amountFactors.push_back(n);
        }
        r->numberOfProducts = static_cast<int>(products.size());
        for (auto& [item, n] : products) {
            r->products.emplace_back(item);
            r->amountProducts.push_back(n);
        }
        recipes.push_back(std::move(r));
        return *recipes.back();
    }
    // Cells are given row by row and should number size.x * size.y. The pattern keeps one entry
    // per cell, while the factors list the filled cells alone: the shape A B / . A has four
    // pattern entries and three factors, with A listed twice.
    PatternRecipe& MakePattern(const std::string& key, Vector2Int size, std::vector<Cell> cells,
                               std::vector<std::pair<Item*, int>> products, int id = 0) {
        auto r = std::make_unique<PatternRecipe>();
        r->SetName(key);
        r->key = key;
        r->id = id;
        r->gridSize = size;
        for (const Cell& cell : cells) {
            // An empty cell is stored as a null item and not skipped; otherwise the cells after it
            // would shift and the index would no longer give the position.
            r->pattern.emplace_back(*cell.item ? ItemNamed(cell.item) : nullptr);
            r->amountPattern.push_back(cell.amount);
            if (*cell.item) {
                r->factors.emplace_back(ItemNamed(cell.item));
                ++r->numberOfFactors;
            }
        }
        r->numberOfProducts = static_cast<int>(products.size());
        for (auto& [item, n] : products) {
            r->products.emplace_back(item);
            r->amountProducts.push_back(n);
        }
        patterns.push_back(std::move(r));
        return *patterns.back();
    }
    // Lists the given recipes and patterns in order and refers to them by pointer, so they must
    // come from MakeRecipe and MakePattern, whose vectors own them.
    RecipeGroup& MakeRecipeGroup(const std::string& strId, std::vector<Recipe*> list,
                                 std::vector<PatternRecipe*> shapes, int id = 0) {
        auto g = std::make_unique<RecipeGroup>();
        g->SetName(strId);
        g->strId = strId;
        g->id = id;
        for (Recipe* r : list) g->recipesList.emplace_back(r);
        for (PatternRecipe* r : shapes) g->receipePatternsList.emplace_back(r);
        recipeGroups.push_back(std::move(g));
        return *recipeGroups.back();
    }

    // Joins names and amounts with a space after each entry, hence "P1 " in the expectations. A
    // result that tests false gives "null", which keeps it apart from a result without products,
    // an empty string.
    static std::string Products(const CraftItemData& d) {
        if (!d) return "null";
        std::string out;
        for (std::size_t i = 0; i < d.items->size(); ++i)
            out += (*d.items)[i]->name() + std::to_string((*d.amounts)[i]) + " ";
        return out;
    }

    Item& a;
    Item& b;
    Item& c;
    Item& p;
    Item& q;
    Item& sword;
    // Owners of what the Make functions hand out by reference. Unique pointers keep the addresses
    // fixed, which the tests rely on when they compare a recorded recipe with &recipe.
    std::vector<std::unique_ptr<Recipe>> recipes;
    std::vector<std::unique_ptr<PatternRecipe>> patterns;
    std::vector<std::unique_ptr<RecipeGroup>> recipeGroups;
};

TEST_F(InventoryControllerCraftTest, AFreeFormRecipeWantsItsFactorsInAnyCellsAndNothingElse) {
    // Two A and one B in, one P out. From B1 and A3 the craft leaves the B cell empty and A1
    // behind, since just the needed amounts are taken.
    Recipe& recipe = MakeRecipe("AAB", {{&a, 2}, {&b, 1}}, {{&p, 1}});
    struct Case {
        const char* name;
        std::vector<Cell> grid;
        bool matches;
        std::vector<std::string> afterCraft;  // grid cells, then the product slot
    };
    // Extra amount in a matching cell is fine, an extra filled cell is not. That is why "A in two
    // cells" fails although the four A would be enough: a factor has to be met by a single cell.
    const Case cases[] = {
        {"B x1 and A x3", {{"B", 1}, {"A", 3}, _, _}, true, {"-", "A1", "-", "-", "P1"}},
        {"far apart", {{"A", 3}, _, _, {"B", 1}}, true, {"A1", "-", "-", "-", "P1"}},
        {"exact amounts", {_, {"A", 2}, {"B", 1}, _}, true, {"-", "-", "-", "-", "P1"}},
        {"more B than needed", {{"A", 2}, {"B", 4}, _, _}, true, {"-", "B3", "-", "-", "P1"}},
        {"an extra C", {{"B", 1}, {"A", 3}, {"C", 1}, _}, false, {"B1", "A3", "C1", "-", "-"}},
        {"an extra C first", {{"C", 1}, {"B", 1}, {"A", 3}, _}, false, {"C1", "B1", "A3", "-", "-"}},
        {"A short", {{"B", 1}, {"A", 1}, _, _}, false, {"B1", "A1", "-", "-", "-"}},
        {"B missing", {{"A", 3}, _, _, _}, false, {"A3", "-", "-", "-", "-"}},
        {"A in two cells", {{"A", 2}, {"A", 2}, {"B", 1}, _}, false, {"A2", "A2", "B1", "-", "-"}},
        {"empty grid", {_, _, _, _}, false, {"-", "-", "-", "-", "-"}},
    };
    for (const Case& k : cases) {
        Inventory& inv = MakeCrafting(k.grid, {_});
        // One snapshot serves both calls below, which holds because the preview leaves the
        // inventory as it was.
        const CraftItemData grid = Grid(inv, 4);
        const CraftItemData preview = IC::CraftItem(&inv, grid, false, &recipe, 1, E::Craft);
        EXPECT_EQ(static_cast<bool>(preview), k.matches) << k.name;
        const auto before = Contents(inv);
        // A preview that matches also raises the craft event. Without clearing, its record could
        // satisfy the check after the real craft.
        spy.Clear();
        const CraftItemData made = IC::CraftItem(&inv, grid, true, &recipe, 1, E::Craft);
        EXPECT_EQ(Products(made), k.matches ? "P1 " : "null") << k.name;
        EXPECT_EQ(Contents(inv), k.afterCraft) << k.name;
        if (k.matches) {
            // ASSERT and not EXPECT, because the lines below dereference the record. A failure
            // ends the whole test, so the remaining cases are not run.
            ASSERT_TRUE(spy.craft) << k.name;
            EXPECT_TRUE(spy.craft->wasCrafted) << k.name;
            EXPECT_EQ(spy.craft->recipe.Get(), &recipe) << k.name;
            EXPECT_FALSE(spy.craft->patternRecipe) << k.name;
        } else {
            EXPECT_FALSE(spy.craft) << k.name;
            EXPECT_EQ(Contents(inv), before) << k.name;
        }
    }
}

TEST_F(InventoryControllerCraftTest, APatternMatchesWhereverItStandsWhenTheRestOfTheGridIsEmpty) {
    // A B
    // . A
    PatternRecipe& shape = MakePattern("corner", {2, 2}, {{"A", 1}, {"B", 2}, _, {"A", 1}}, {{&q, 1}});
    struct Case {
        const char* name;
        std::vector<Cell> grid;  // 3 x 3, row by row from the top left
        // The cells the shape is expected to cover, or empty when no match is expected; the test
        // derives its expectation from this.
        std::vector<int> section;
        std::vector<std::string> afterCraft;  // the nine cells
    };
    const Cell A{"A", 1}, B{"B", 2}, A3{"A", 3}, B5{"B", 5};
    // The failing cases each break one rule: C1 in cell 0 spoils an otherwise perfect match in
    // cells 4, 5, 7 and 8, a mirrored shape is a different shape, and a cell the pattern leaves
    // empty must be empty in the grid. With A3 and B5 the craft takes 1 and 2, leaving A2 and B3.
    const Case cases[] = {
        {"lower right", {_, _, _, _, A, B, _, _, A}, {4, 5, 7, 8}, {"-", "-", "-", "-", "-", "-", "-", "-", "-"}},
        {"upper left", {A, B, _, _, A, _, _, _, _}, {0, 1, 3, 4}, {"-", "-", "-", "-", "-", "-", "-", "-", "-"}},
        {"upper right, more than needed",
         {_, A3, B5, _, _, A, _, _, _},
         {1, 2, 4, 5},
         {"-", "A2", "B3", "-", "-", "-", "-", "-", "-"}},
        {"an item outside", {{"C", 1}, _, _, _, A, B, _, _, A}, {}, {"C1", "-", "-", "-", "A1", "B2", "-", "-", "A1"}},
        {"mirrored", {_, _, _, _, B, A, _, A, _}, {}, {"-", "-", "-", "-", "B2", "A1", "-", "A1", "-"}},
        {"B short", {_, _, _, _, A, {"B", 1}, _, _, A}, {}, {"-", "-", "-", "-", "A1", "B1", "-", "-", "A1"}},
        {"a cell the shape keeps empty",
         {_, _, _, _, A, B, _, A, A},
         {},
         {"-", "-", "-", "-", "A1", "B2", "-", "A1", "A1"}},
    };
    for (const Case& k : cases) {
        Inventory& inv = MakeCrafting(k.grid, {_});
        const CraftItemData grid = Grid(inv, 9);
        const bool matches = !k.section.empty();
        spy.Clear();
        const CraftItemData made = IC::CraftItem(&inv, grid, {3, 3}, true, &shape, 1, E::Craft);
        EXPECT_EQ(Products(made), matches ? "Q1 " : "null") << k.name;
        // The last entry is the product slot. It is checked on its own and removed, so that the
        // nine grid cells can be compared with the table.
        std::vector<std::string> cells = Contents(inv);
        EXPECT_EQ(cells.back(), matches ? "Q1" : "-") << k.name;
        cells.pop_back();
        EXPECT_EQ(cells, k.afterCraft) << k.name;
        if (!matches) continue;
        ASSERT_TRUE(spy.craft) << k.name;
        EXPECT_TRUE(spy.craft->wasCrafted) << k.name;
        EXPECT_EQ(spy.craft->patternRecipe.Get(), &shape) << k.name;
        // The final record carries the section that matched.
        ASSERT_TRUE(spy.craft->grid) << k.name;
        std::vector<Item*> section;
        for (auto& i : *spy.craft->grid.items) section.push_back(i.Get());
        std::vector<Item*> expected;
        // Read from the snapshot, since the craft has already taken the ingredients out of the
        // inventory. For cells 4, 5, 7 and 8 this gives A, B, null, A; at() throws if the table
        // names a cell outside the grid.
        for (int cell : k.section) expected.push_back(grid.items->at(static_cast<std::size_t>(cell)).Get());
        EXPECT_EQ(section, expected) << k.name;
    }
}

// A 2 x 1 shape has just one placement in a 2 x 1 grid, so position and amount decide alone: A9 B3
// covers A2 B1, while B1 A2 has the right items in the wrong cells.
TEST_F(InventoryControllerCraftTest, AShapeOfTheGridsOwnSizeIsComparedCellByCell) {
    PatternRecipe& shape = MakePattern("bar", {2, 1}, {{"A", 2}, {"B", 1}}, {{&p, 2}});
    struct Case {
        const char* name;
        std::vector<Cell> grid;
        bool matches;
    };
    const Case cases[] = {
        {"same", {{"A", 2}, {"B", 1}}, true},     {"more", {{"A", 9}, {"B", 3}}, true},
        {"swapped", {{"B", 1}, {"A", 2}}, false}, {"short", {{"A", 1}, {"B", 1}}, false},
        {"a cell missing", {{"A", 2}, _}, false},
    };
    for (const Case& k : cases) {
        Inventory& inv = MakeCrafting(k.grid, {_});
        EXPECT_EQ(static_cast<bool>(IC::CraftItem(&inv, Grid(inv, 2), {2, 1}, false, &shape, 1, E::Craft)), k.matches)
            << k.name;
    }
}

// The offset counts placements, not cells. A row holds grid.x - section.x + 1 of them: in a 4 x 3
// grid a 2 x 2 section has 3 per row, so offset 5 is row 1, column 2, with its top left at cell 1
// * 4 + 2 = 6. Offsets below zero or past the last placement, and sections wider than the grid,
// give nothing.
TEST_F(InventoryControllerCraftTest, SectionsAreNumberedRowByRow) {
    struct Case {
        Vector2Int grid;
        Vector2Int section;
        int offset;
        std::vector<int> used;  // empty: no such placement
    };
    const Case cases[] = {
        {{3, 3}, {2, 2}, 0, {0, 1, 3, 4}}, {{3, 3}, {2, 2}, 1, {1, 2, 4, 5}},
        {{3, 3}, {2, 2}, 2, {3, 4, 6, 7}}, {{3, 3}, {2, 2}, 3, {4, 5, 7, 8}},
        {{3, 3}, {2, 2}, 4, {}},           {{4, 3}, {2, 2}, 2, {2, 3, 6, 7}},
        {{4, 3}, {2, 2}, 3, {4, 5, 8, 9}}, {{4, 3}, {2, 2}, 5, {6, 7, 10, 11}},
        {{3, 3}, {1, 3}, 2, {2, 5, 8}},    {{3, 3}, {3, 3}, 0, {0, 1, 2, 3, 4, 5, 6, 7, 8}},
        {{3, 3}, {4, 1}, 0, {}},           {{3, 3}, {2, 2}, -1, {}},
    };
    for (const Case& k : cases) {
        CraftItemData grid({}, {});
        std::vector<Item*> cellItems;
        for (int i = 0; i < k.grid.x * k.grid.y; ++i) {
            // Alternating items let the test see that items and amounts were copied from the same
            // cells.
            grid.items->emplace_back(i % 2 ? &a : &b);
            grid.amounts->push_back(i);
        }
        // A leftover value that must be gone afterwards: the list is expected to be replaced on
        // success and emptied when there is no such placement.
        std::vector<int> used{99};
        const CraftItemData section = IC::GetSectionFromGrid(grid, k.grid, k.section, k.offset, used);
        const std::string name =
            std::to_string(k.grid.x) + "x" + std::to_string(k.grid.y) + " #" + std::to_string(k.offset);
        EXPECT_EQ(used, k.used) << name;
        EXPECT_EQ(static_cast<bool>(section), !k.used.empty()) << name;
        if (!section) continue;
        // The amounts are the cell numbers, so they show which cells were copied.
        EXPECT_EQ(*section.amounts, std::vector<std::int32_t>(k.used.begin(), k.used.end())) << name;
        for (std::size_t j = 0; j < k.used.size(); ++j)
            EXPECT_EQ((*section.items)[j].Get(), k.used[j] % 2 ? &a : &b) << name;
    }
}

// Compares pairwise and ignores surplus elements of the second sequence, so {3, 2, 0} covers {1,
// 2}. A second sequence that is too short fails: {5} covers the 0 of {0, 1} but has nothing for
// the 1. An empty first sequence is met by an empty second one.
TEST_F(InventoryControllerCraftTest, SequenceEqualOrGreterComparesOverTheFirstSequence) {
    struct Case {
        std::vector<std::int32_t> first, greater;
        bool result;
    };
    const Case cases[] = {
        {{1, 2}, {1, 2}, true}, {{1, 2}, {3, 2, 0}, true}, {{1, 2}, {1, 1}, false},
        {{}, {}, true},         {{0, 1}, {5}, false},      {{0, 0}, {0, 0}, true},
    };
    for (const Case& k : cases) EXPECT_EQ(IC::SequenceEqualOrGreter(k.first, k.greater), k.result);
}

TEST_F(InventoryControllerCraftTest, ACraftPlacesEveryProductAndTakesTheIngredientsOrChangesNothing) {
    Recipe& two = MakeRecipe("two", {{&a, 1}}, {{&p, 1}, {&sword, 1}});
    Recipe& twoP = MakeRecipe("twoP", {{&a, 1}}, {{&p, 1}, {&p, 1}});
    // Counts as two products, although three items are made. Two product slots therefore pass the
    // count check, and the craft fails later, when P and one sword have filled both slots.
    Recipe& swords = MakeRecipe("swords", {{&a, 1}}, {{&p, 1}, {&sword, 2}});
    struct Case {
        const char* name;
        Recipe* recipe;
        std::vector<Cell> products;  // the product slots; the last ones are past the product slots
        int productSlots;
        // Expected wasCrafted in the event, as opposed to the next field, which says whether the
        // call returns data. They differ when both slots hold other items: data comes back though
        // nothing was made, so a non-null result alone does not prove a craft.
        bool crafted;
        bool answer;
        std::vector<std::string> after;
    };
    const Case cases[] = {
        {"room for both", &two, {_, _}, 2, true, true, {"-", "P1", "Sword1"}},
        {"stacked on a P", &two, {{"P", 2}, _}, 2, true, true, {"-", "P3", "Sword1"}},
        // Room check: neither slot takes anything.
        {"both slots hold other items", &two, {{"C", 1}, {"B", 1}}, 2, false, true, {"A1", "C1", "B1"}},
        // The room check counts the P stack twice, yet the second P has nowhere to go.
        {"second product does not fit", &twoP, {{"P", 4}, {"C", 1}}, 2, false, false, {"A1", "P4", "C1"}},
        {"two swords in one slot", &swords, {_, _}, 2, false, false, {"A1", "-", "-"}},
        {"too few product slots", &two, {_, _}, 1, false, false, {"A1", "-", "-"}},
        // The walk goes on past the product slots.
        {"placed further on", &twoP, {{"P", 4}, {"C", 1}, _}, 2, true, true, {"-", "P5", "C1", "P1"}},
    };
    for (const Case& k : cases) {
        Inventory& inv = MakeCrafting({{"A", 1}}, k.products);
        spy.Clear();
        const CraftItemData made = IC::CraftItem(&inv, Grid(inv, 1), true, k.recipe, k.productSlots, E::Craft);
        EXPECT_EQ(static_cast<bool>(made), k.answer) << k.name;
        EXPECT_EQ(Contents(inv), k.after) << k.name;
        // With fewer product slots than product entries the call is refused before an event is
        // raised, so there is no record to look at.
        if (k.productSlots < k.recipe->numberOfProducts) {
            EXPECT_FALSE(spy.craft) << k.name;
            continue;
        }
        ASSERT_TRUE(spy.craft) << k.name;
        EXPECT_EQ(spy.craft->wasCrafted, k.crafted) << k.name;
        const auto names = spy.Names();
        // Either event counts as a change. A failed craft must raise neither, so listeners do not
        // get to see a product that was placed and then withdrawn.
        const bool changed = std::count(names.begin(), names.end(), "OnAddItem") +
                             std::count(names.begin(), names.end(), "OnRemoveItem");
        EXPECT_EQ(changed, k.crafted) << k.name;
    }
}

TEST_F(InventoryControllerCraftTest, APreviewChangesNothingAndSaysSo) {
    Recipe& recipe = MakeRecipe("AAB", {{&a, 2}, {&b, 1}}, {{&p, 1}});
    PatternRecipe& shape = MakePattern("corner", {1, 2}, {{"A", 1}, {"B", 1}}, {{&q, 1}});
    // Read as 2 x 2, A and B stand in the right column. The 1 x 2 shape fails at offset 0, cells 0
    // and 2, and matches at offset 1, cells 1 and 3. The free-form recipe finds the same cells
    // without regard to position.
    Inventory& inv = MakeCrafting({_, {"A", 3}, _, {"B", 1}}, {_});
    const auto before = Contents(inv);
    const CraftItemData grid = Grid(inv, 4);
    EXPECT_EQ(Products(IC::CraftItem(&inv, grid, false, &recipe, 1, E::Craft)), "P1 ");
    ASSERT_TRUE(spy.craft);
    EXPECT_FALSE(spy.craft->wasCrafted);
    // Makes sure that the record checked next comes from the pattern preview and not from the one
    // before.
    spy.Clear();
    EXPECT_EQ(Products(IC::CraftItem(&inv, grid, {2, 2}, false, &shape, 1, E::Craft)), "Q1 ");
    // Each placement tried is checked with its own event; the last one is the match.
    ASSERT_TRUE(spy.craft);
    EXPECT_FALSE(spy.craft->wasCrafted);
    EXPECT_EQ(Contents(inv), before);
    const auto names = spy.Names();
    EXPECT_EQ(std::count(names.begin(), names.end(), "OnAddItem"), 0);
    EXPECT_EQ(std::count(names.begin(), names.end(), "OnRemoveItem"), 0);
}

// The grid A1 B1 satisfies all three recipes, and each makes a different product, so the product
// tells which one was found first: P for free, Q for shape, C for other.
TEST_F(InventoryControllerCraftTest, GroupsAreSearchedInOrderPatternsFirstWhenAllowed) {
    Recipe& free = MakeRecipe("free", {{&a, 1}, {&b, 1}}, {{&p, 1}});
    PatternRecipe& shape = MakePattern("shape", {2, 1}, {{"A", 1}, {"B", 1}}, {{&q, 1}});
    Recipe& other = MakeRecipe("other", {{&a, 1}, {&b, 1}}, {{&c, 1}});
    RecipeGroup& first = MakeRecipeGroup("first", {&free}, {&shape});
    RecipeGroup& second = MakeRecipeGroup("second", {&other}, {});
    Inventory& inv = MakeCrafting({{"A", 1}, {"B", 1}}, {_});
    const CraftItemData grid = Grid(inv, 2);
    struct Case {
        const char* name;
        std::vector<RecipeGroup*> groups;
        bool allowPatterns;
        const char* products;
    };
    // Patterns come first within a group, not across groups: with second in front, its free-form
    // recipe gives C although the pattern in the later group would match too.
    const Case cases[] = {
        {"patterns first", {&first, &second}, true, "Q1 "},
        {"no patterns", {&first, &second}, false, "P1 "},
        {"groups in order", {&second, &first}, true, "C1 "},
        {"no groups", {}, true, "null"},
    };
    for (const Case& k : cases) {
        handler->recipeAssets.clear();
        for (RecipeGroup* g : k.groups) handler->recipeAssets.emplace_back(g);
        EXPECT_EQ(Products(IC::CraftItem(&inv, grid, {2, 1}, false, k.allowPatterns, 1)), k.products) << k.name;
    }
    // Kept until the end because the searches above need the current handler. The group set on the
    // next line does contain a match, so the null result comes from the missing handler and not
    // from an empty list.
    InventoryHandler::current = nullptr;
    handler->recipeAssets = {&first};
    EXPECT_EQ(Products(IC::CraftItem(&inv, grid, {2, 1}, false, true, 1)), "null");  // no broadcaster
}

// Covers the search through all groups, through one group, a single pattern and a single recipe.
// Grid and recipes fit together, which leaves the null inventory as the one thing wrong with each
// call.
TEST_F(InventoryControllerCraftTest, AMissingInventoryIsAProgrammingError) {
    Recipe& recipe = MakeRecipe("r", {{&a, 1}}, {{&p, 1}});
    PatternRecipe& shape = MakePattern("s", {1, 1}, {{"A", 1}}, {{&p, 1}});
    RecipeGroup& group = MakeRecipeGroup("g", {&recipe}, {&shape});
    const CraftItemData grid({&a}, {1});
    const char* line = "Null inventory provided for CraftItem";
    const char* message = "Null inventory provided";
    // The calls are wrapped in lambdas so that the helper can run them itself and check the error
    // each one reports.
    ExpectMissingArgumentErrors({
        {line, "inv", message,
         [&] {
             IC::CraftItem(nullptr, grid, {1, 1}, true, true, 1);
         }},
        {line, "inv", message,
         [&] {
             IC::CraftItem(nullptr, grid, {1, 1}, true, &group, true, 1);
         }},
        {line, "inv", message,
         [&] {
             IC::CraftItem(nullptr, grid, {1, 1}, true, &shape, 1, E::Craft);
         }},
        {line, "inv", message, [&] { IC::CraftItem(nullptr, grid, true, &recipe, 1, E::Craft); }},
    });
}

}  // namespace
}  // namespace inventory_test
