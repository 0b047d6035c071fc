// Recipe lookups, in a group and over the broadcaster's groups, and the orderings by id.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "InventoryFixture.h"
#include "game/inventory/Recipe.h"

namespace inventory_test {
namespace {

using Kervan::PatternRecipe;
using Kervan::Recipe;
using Kervan::RecipeGroup;

// The three vectors own the recipes, patterns and groups through unique_ptr, so the references
// handed out by the makers stay valid when a vector grows. A group merely refers to recipes kept
// here, which is why one recipe can be listed in two groups.
class RecipeGroupTest : public InventoryTest {
   protected:
    Recipe& MakeRecipe(const std::string& name, int id) {
        auto r = std::make_unique<Recipe>();
        r->SetName(name);
        r->key = "key-" + name;  // lookups by name read the object name, not the key
        r->id = id;
        recipes.push_back(std::move(r));
        return *recipes.back();
    }
    PatternRecipe& MakePattern(const std::string& key, int id) {
        auto r = std::make_unique<PatternRecipe>();
        // Object name and key are made different on purpose: pattern lookups go by key, the
        // reverse of the plain recipes, so a lookup that read the wrong one would find nothing.
        r->SetName("object-" + key);
        r->key = key;
        r->id = id;
        patterns.push_back(std::move(r));
        return *patterns.back();
    }
    RecipeGroup& MakeRecipeGroup(const std::string& strId, int id, std::vector<Recipe*> list,
                                 std::vector<PatternRecipe*> shapes) {
        auto g = std::make_unique<RecipeGroup>();
        g->strId = strId;
        g->id = id;
        for (Recipe* r : list) g->recipesList.emplace_back(r);
        for (PatternRecipe* r : shapes) g->receipePatternsList.emplace_back(r);
        recipeGroups.push_back(std::move(g));
        return *recipeGroups.back();
    }

    std::vector<std::unique_ptr<Recipe>> recipes;
    std::vector<std::unique_ptr<PatternRecipe>> patterns;
    std::vector<std::unique_ptr<RecipeGroup>> recipeGroups;
};

TEST_F(RecipeGroupTest, LookupsInAGroupTakeTheFirstMatchAndOrderingsExchangeIds) {
    Recipe& mail = MakeRecipe("Mail", 5);
    Recipe& mail2 = MakeRecipe("Mail", 1);
    Recipe& blade = MakeRecipe("Blade", 3);
    PatternRecipe& axe = MakePattern("Axe", 4);
    PatternRecipe& axe2 = MakePattern("Axe", 2);
    // Both lists hold a duplicate, two recipes named "Mail" and two patterns keyed "Axe", so a
    // lookup by name or key has to choose, and the entry listed first must win.
    RecipeGroup& group = MakeRecipeGroup("Forge", 0, {&mail, &mail2, &blade}, {&axe, &axe2});

    EXPECT_EQ(group.GetRecipeAtIndex(2).Get(), &blade);
    // The valid indexes are 0 to 2. An index outside the list throws, while a name, key or id that
    // matches nothing gives back an empty result.
    EXPECT_THROW(group.GetRecipeAtIndex(3), std::out_of_range);
    EXPECT_EQ(group.GetRecipeWithName("Mail").Get(), &mail);
    EXPECT_FALSE(group.GetRecipeWithName("key-Mail"));
    EXPECT_EQ(group.GetRecipeWithID(1).Get(), &mail2);
    EXPECT_FALSE(group.GetRecipeWithID(9));
    EXPECT_EQ(group.GetRecipePatternAtIndex(1).Get(), &axe2);
    EXPECT_THROW(group.GetRecipePatternAtIndex(-1), std::out_of_range);
    EXPECT_EQ(group.GetRecipePatternWithKey("Axe").Get(), &axe);
    EXPECT_FALSE(group.GetRecipePatternWithKey("object-Axe"));
    EXPECT_EQ(group.GetRecipePatternWithID(2).Get(), &axe2);

    // Ordering has to come after the lookups because it changes which id belongs to which recipe.
    // The ids 5, 1, 3 are sorted and dealt out again by position as 1, 3, 5, so the first "Mail"
    // ends up with the id its namesake had; the patterns go from 4, 2 to 2, 4.
    group.OrderRecipeById();
    group.OrderRecipePatternById();
    EXPECT_EQ(group.recipesList[0].Get(), &mail);  // the recipes stay, their ids move
    EXPECT_EQ((std::vector<int>{mail.id, mail2.id, blade.id}), (std::vector<int>{1, 3, 5}));
    EXPECT_EQ((std::vector<int>{axe.id, axe2.id}), (std::vector<int>{2, 4}));
}

TEST_F(RecipeGroupTest, TheBroadcasterLooksUpGroupsThenRecipes) {
    Recipe& mail = MakeRecipe("Mail", 5);
    Recipe& blade = MakeRecipe("Blade", 3);
    PatternRecipe& axe = MakePattern("Axe", 4);
    // "Forge" appears twice with the same name and the same id 8 but different recipes, so each
    // lookup of a group shows which of the two it stops at.
    RecipeGroup& forge = MakeRecipeGroup("Forge", 8, {&mail}, {&axe});
    RecipeGroup& smithy = MakeRecipeGroup("Smithy", 2, {&blade}, {});
    RecipeGroup& forge2 = MakeRecipeGroup("Forge", 8, {&blade}, {});
    handler->recipeAssets = {&forge, &smithy, &forge2};

    EXPECT_EQ(handler->GetRecipeAssetAtIndex(1).Get(), &smithy);
    EXPECT_THROW(handler->GetRecipeAssetAtIndex(3), std::out_of_range);
    EXPECT_EQ(handler->GetRecipeAssetWithName("Forge").Get(), &forge);
    EXPECT_FALSE(handler->GetRecipeAssetWithName("Kiln"));
    EXPECT_EQ(handler->GetRecipeAssetWithID(2).Get(), &smithy);
    EXPECT_EQ(handler->GetRecipeWithName(8, "Mail").Get(), &mail);
    EXPECT_FALSE(handler->GetRecipeWithName(8, "Blade"));  // only the first group with the id
    EXPECT_EQ(handler->GetRecipeWithName("Smithy", "Blade").Get(), &blade);
    // A group that is not found gives an empty result, just as a missing recipe does; callers by
    // name need no separate check for the group.
    EXPECT_FALSE(handler->GetRecipeWithName("Kiln", "Blade"));
    EXPECT_EQ(handler->GetRecipeAtIndex(2, 0).Get(), &blade);
    // The group index 1 is valid here and the recipe index is not: "Smithy" holds a single recipe.
    // The exception therefore comes from the inner lookup.
    EXPECT_THROW(handler->GetRecipeAtIndex(1, 1), std::out_of_range);
    EXPECT_EQ(handler->GetPatternRecipeWithName(8, "Axe").Get(), &axe);
    EXPECT_EQ(handler->GetPatternRecipeWithName("Forge", "Axe").Get(), &axe);
    EXPECT_FALSE(handler->GetPatternRecipeWithName("Smithy", "Axe"));
    EXPECT_EQ(handler->GetPatternRecipeAtIndex(0, 0).Get(), &axe);
    EXPECT_THROW(handler->GetPatternRecipeAtIndex(1, 0), std::out_of_range);
    EXPECT_EQ(handler->GetPatternRecipeWithID(8, 4).Get(), &axe);
    // Pattern 4 exists, but in "Forge"; id 2 selects "Smithy", whose pattern list is empty, and
    // the search does not go on to other groups.
    EXPECT_FALSE(handler->GetPatternRecipeWithID(2, 4));

    // The group ids 8, 2, 8 become 2, 8, 8 by position. Equal ids are kept as they are, and the
    // groups do not move in the list.
    handler->OrderRecipeAssetById();
    EXPECT_EQ(handler->recipeAssets[0].Get(), &forge);
    EXPECT_EQ((std::vector<int>{forge.id, smithy.id, forge2.id}), (std::vector<int>{2, 8, 8}));
}

}  // namespace
}  // namespace inventory_test
