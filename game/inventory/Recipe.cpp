/*
 * Describes recipes to the field system, checks them on enabling and looks them up in groups. The
 * checks run through Require, which throws a ContentError naming the asset and the field, and they
 * stop at the first one that fails. Group searches share one template that returns the first
 * match, and ordering by id shares another that exchanges the ids between the entries.
 */
#include "game/inventory/Recipe.h"

#include <string>

#include "engine/content/Content.h"
#include "game/inventory/ItemGroup.h"

namespace Kervan {

void Recipe::Describe(engine::Fields& f) {
    f("numberOfFactors", numberOfFactors);
    f("factors", factors);
    f("amountFactors", amountFactors);
    f("numberOfProducts", numberOfProducts);
    f("products", products);
    f("amountProducts", amountProducts);
    f("id", id);
    f("key", key);
}

void PatternRecipe::Describe(engine::Fields& f) {
    f("numberOfFactors", numberOfFactors);
    f("factors", factors);
    f("numberOfProducts", numberOfProducts);
    f("products", products);
    f("amountProducts", amountProducts);
    f("gridSize", gridSize);
    f("pattern", pattern);
    f("amountPattern", amountPattern);
    f("id", id);
    f("key", key);
}

namespace {

// Only content is checked: recipes made in code are the caller's to get right, and crafting
// refuses a recipe whose counts do not agree.
void Require(const engine::Asset& asset, bool ok, const char* field, const std::string& message) {
    // An empty content path marks an asset made in code, which passes whatever ok says. Code after
    // a Require call therefore cannot assume that the condition held.
    if (ok || asset.contentPath().empty()) return;
    const engine::Content* content = engine::Content::Current();
    throw engine::ContentError(content ? content->AssetFile(asset.contentPath()) : asset.contentPath(), asset.name(),
                               field, message);
}

template <class List>
bool HasCount(const List& list, std::int32_t count) {
    // The sign is tested first, since a negative count would turn into a huge unsigned number in
    // the cast.
    return count >= 0 && list.size() == static_cast<std::size_t>(count);
}

bool AllAtLeast(const std::vector<std::int32_t>& amounts, std::int32_t least) {
    // An empty list passes, so a recipe with numberOfProducts 0 and no products is accepted.
    for (std::int32_t a : amounts)
        if (a < least) return false;
    return true;
}

}  // namespace

void Recipe::OnEnable() {
    Require(*this, numberOfFactors >= 1, "Recipe.numberOfFactors", "a recipe needs at least one factor");
    // Both lists are held to the same count, which keeps them parallel: with numberOfFactors 2,
    // two factors and one amount are refused.
    Require(*this, HasCount(factors, numberOfFactors) && HasCount(amountFactors, numberOfFactors), "Recipe.factors",
            "factors and amountFactors must each hold numberOfFactors entries");
    // A factor amount may be 0, while a product amount below has to be at least 1.
    Require(*this, AllAtLeast(amountFactors, 0), "Recipe.amountFactors", "an amount cannot be negative");
    Require(*this, HasCount(products, numberOfProducts) && HasCount(amountProducts, numberOfProducts),
            "Recipe.products", "products and amountProducts must each hold numberOfProducts entries");
    Require(*this, AllAtLeast(amountProducts, 1), "Recipe.amountProducts", "a product amount must be at least 1");
}

void PatternRecipe::OnEnable() {
    Require(*this, gridSize.x >= 1 && gridSize.y >= 1, "PatternRecipe.gridSize", "a pattern needs at least one cell");
    // The size is tested again because a recipe made in code gets past the check above; a size
    // such as 0 by 3 then counts as 0 cells.
    const std::int32_t cells = gridSize.x >= 1 && gridSize.y >= 1 ? gridSize.x * gridSize.y : 0;
    // One entry is needed for each cell, empty ones included: a grid of 3 by 2 needs 6 items and 6
    // amounts.
    Require(*this, HasCount(pattern, cells) && HasCount(amountPattern, cells), "PatternRecipe.pattern",
            "pattern and amountPattern must each hold gridSize.x * gridSize.y cells");
    // An empty cell has the amount 0, so only negative numbers are refused.
    Require(*this, AllAtLeast(amountPattern, 0), "PatternRecipe.amountPattern", "an amount cannot be negative");
    Require(*this, HasCount(products, numberOfProducts) && HasCount(amountProducts, numberOfProducts),
            "PatternRecipe.products", "products and amountProducts must each hold numberOfProducts entries");
    Require(*this, AllAtLeast(amountProducts, 1), "PatternRecipe.amountProducts",
            "a product amount must be at least 1");
}

void RecipeGroup::Describe(engine::Fields& f) {
    f("recipesList", recipesList);
    f("receipePatternsList", receipePatternsList);
    f("strId", strId);
    f("id", id);
}

namespace {

template <class T, class Pred>
engine::Ref<T> First(const std::vector<engine::Ref<T>>& list, Pred pred) {
    // Empty entries are skipped before the predicate runs, so a predicate may use its argument
    // without a check. With duplicate keys or ids the earlier entry wins.
    for (const auto& entry : list)
        if (entry && pred(*entry)) return entry;
    return {};
}

template <class T>
void OrderById(std::vector<engine::Ref<T>>& list) {
    // The pointers lead into the recipes themselves, so this changes their ids and not the list:
    // ids 7, 2, 5 become 2, 5, 7 in the same recipe order. Empty entries are left out, having no
    // id to exchange.
    std::vector<std::int32_t*> ids;
    for (auto& entry : list)
        if (entry) ids.push_back(&entry->id);
    ExchangeAscending(ids);
}

}  // namespace

engine::Ref<Recipe> RecipeGroup::GetRecipeAtIndex(int index) const {
    // The cast makes a negative index huge, so at() throws out_of_range for it as well.
    return recipesList.at(static_cast<std::size_t>(index));
}

engine::Ref<Recipe> RecipeGroup::GetRecipeWithName(std::string_view name) const {
    return First(recipesList, [&](const Recipe& r) { return r.name() == name; });
}

engine::Ref<Recipe> RecipeGroup::GetRecipeWithID(int id_) const {
    return First(recipesList, [&](const Recipe& r) { return r.id == id_; });
}

engine::Ref<PatternRecipe> RecipeGroup::GetRecipePatternAtIndex(int index) const {
    return receipePatternsList.at(static_cast<std::size_t>(index));
}

engine::Ref<PatternRecipe> RecipeGroup::GetRecipePatternWithKey(std::string_view key) const {
    return First(receipePatternsList, [&](const PatternRecipe& r) { return r.key == key; });
}

engine::Ref<PatternRecipe> RecipeGroup::GetRecipePatternWithID(int id_) const {
    return First(receipePatternsList, [&](const PatternRecipe& r) { return r.id == id_; });
}

void RecipeGroup::OrderRecipeById() { OrderById(recipesList); }
void RecipeGroup::OrderRecipePatternById() { OrderById(receipePatternsList); }

}  // namespace Kervan
