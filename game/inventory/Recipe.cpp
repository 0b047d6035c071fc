#include "game/inventory/Recipe.h"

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

void RecipeGroup::Describe(engine::Fields& f) {
    f("recipesList", recipesList);
    f("receipePatternsList", receipePatternsList);
    f("strId", strId);
    f("id", id);
}

namespace {

template <class T, class Pred>
engine::Ref<T> First(const std::vector<engine::Ref<T>>& list, Pred pred) {
    for (const auto& entry : list)
        if (entry && pred(*entry)) return entry;
    return {};
}

template <class T>
void OrderById(std::vector<engine::Ref<T>>& list) {
    std::vector<std::int32_t*> ids;
    for (auto& entry : list)
        if (entry) ids.push_back(&entry->id);
    ExchangeAscending(ids);
}

}  // namespace

engine::Ref<Recipe> RecipeGroup::GetRecipeAtIndex(int index) const {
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
