#pragma once
// Crafting recipes (data assets). A free-form Recipe wants its factors in any cells of the
// grid; a PatternRecipe wants its items in one shape, row by row from the top left, empty
// cells as missing items. Recipe groups bundle both kinds; the broadcaster holds the groups
// (InventoryHandler::recipeAssets).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/Asset.h"
#include "engine/content/Fields.h"
#include "game/inventory/Item.h"
#include "game/inventory/Vector2Int.h"

namespace Kervan {

class Recipe : public engine::Asset {
   public:
    std::int32_t numberOfFactors = 0;
    std::vector<engine::Ref<Item>> factors;
    std::vector<std::int32_t> amountFactors;  // parallel to factors
    std::int32_t numberOfProducts = 0;
    std::vector<engine::Ref<Item>> products;
    std::vector<std::int32_t> amountProducts;  // parallel to products
    std::int32_t id = 0;
    std::string key;

    void Describe(engine::Fields& f) override;
    // Content: the counts must agree with the lists.
    void OnEnable() override;
};

class PatternRecipe : public engine::Asset {
   public:
    std::int32_t numberOfFactors = 0;
    std::vector<engine::Ref<Item>> factors;
    std::int32_t numberOfProducts = 0;
    std::vector<engine::Ref<Item>> products;
    std::vector<std::int32_t> amountProducts;
    Vector2Int gridSize;
    std::vector<engine::Ref<Item>> pattern;   // gridSize.x × gridSize.y cells
    std::vector<std::int32_t> amountPattern;  // parallel to pattern; 0 for an empty cell
    std::int32_t id = 0;
    std::string key;

    void Describe(engine::Fields& f) override;
    // Content: the counts must agree with the lists, the pattern with its size.
    void OnEnable() override;
};

class RecipeGroup : public engine::Asset {
   public:
    std::vector<engine::Ref<Recipe>> recipesList;
    std::vector<engine::Ref<PatternRecipe>> receipePatternsList;
    std::string strId;
    std::int32_t id = 0;

    void Describe(engine::Fields& f) override;

    // By position: std::out_of_range outside the list. By name, key or id: the first match in
    // list order, or none.
    engine::Ref<Recipe> GetRecipeAtIndex(int index) const;
    engine::Ref<Recipe> GetRecipeWithName(std::string_view name) const;  // the engine object name
    engine::Ref<Recipe> GetRecipeWithID(int id) const;
    engine::Ref<PatternRecipe> GetRecipePatternAtIndex(int index) const;
    engine::Ref<PatternRecipe> GetRecipePatternWithKey(std::string_view key) const;
    engine::Ref<PatternRecipe> GetRecipePatternWithID(int id) const;

    // Ids end up ascending along the list; the recipes keep their positions.
    void OrderRecipeById();
    void OrderRecipePatternById();
};

}  // namespace Kervan
