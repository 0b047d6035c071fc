// Item catalogues, recipes and inventories as content: the default game's catalogue, inventories made
// live by loading, and clear errors for bad files.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "InventoryFixture.h"
#include "engine/content/Content.h"
#include "engine/content/FieldsJson.h"
#include "game/inventory/Recipe.h"

namespace inventory_test {
namespace {

// Gives each test a content folder of its own on disk, holding a copy of the default items. A test
// writes its JSON files there and loads them through content, so bad files never touch the real
// content folder.
class ItemContentTest : public InventoryTest {
   protected:
    ItemContentTest() {
        // The process id keeps test programs running side by side apart, and the counter separates
        // the fixtures made within one process.
        static int counter = 0;
        root = std::filesystem::temp_directory_path() /
               ("hearthold-items-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::create_directories(root / "assets");
        // The default catalogue, so test inventories can refer to it.
        std::filesystem::copy(std::filesystem::path(HEARTHOLD_CONTENT_DIR) / "assets" / "items",
                              root / "assets" / "items", std::filesystem::copy_options::recursive);
        // The content is opened last, once the folder and the copied catalogue are in place.
        content = std::make_unique<engine::Content>(root);
    }
    ~ItemContentTest() override {
        // The content goes first, while the folder it was opened on still exists.
        content.reset();
        std::filesystem::remove_all(root);
    }
    void Write(const std::string& relative, const std::string& text) {
        auto path = root / relative;
        std::filesystem::create_directories(path.parent_path());
        // The stream is a temporary that closes at the end of this statement, so the text is on
        // disk before a test loads the file.
        std::ofstream(path) << text;
    }
    // The error text of loading `path`, or "" when it loads.
    std::string LoadError(const std::string& path) {
        // Only ContentError is turned into text. An exception of another type passes through and
        // fails the test, so it cannot be mistaken for a clear message.
        try {
            content->LoadAsset(path);
        } catch (const engine::ContentError& e) {
            // The folder is cut off because it differs from run to run. In a name without a slash,
            // rfind gives npos, npos + 1 wraps to 0 and the whole name is kept.
            return e.file.substr(e.file.rfind('/') + 1) + " | " + e.objectPath + " | " + e.field + " | " + e.message;
        }
        return "";
    }

    std::filesystem::path root;
    std::unique_ptr<engine::Content> content;
};

TEST_F(ItemContentTest, TheDefaultCatalogueHasWeaponsArmoursAndAStackableItem) {
    // This opens the game's real content folder, not the fixture's copy, because the shipped
    // catalogue itself is under test.
    engine::Content game(HEARTHOLD_CONTENT_DIR);
    struct Case {
        const char* group;
        int id;
        std::vector<std::string> items;
    };
    const Case cases[] = {
        {"items/Weapons", 0, {"Sword", "Axe", "Halberd"}},
        {"items/Armors", 1, {"LeatherArmor", "ChainMail"}},
        {"items/Consumables", 2, {"HealthPotion"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.group);
        auto& group = game.LoadAsset<ItemGroup>(c.group);
        EXPECT_EQ(group.id, c.id);
        // The loop below indexes both lists by the same number, so a difference in length has to
        // stop the test here.
        ASSERT_EQ(group.itemsList.size(), c.items.size());
        for (std::size_t i = 0; i < c.items.size(); ++i) {
            ASSERT_TRUE(group.itemsList[i]);
            EXPECT_EQ(group.itemsList[i]->name(), c.items[i]);
            EXPECT_EQ(group.itemsList[i]->itemName, c.items[i]);
            EXPECT_FALSE(group.itemsList[i]->sprite.empty());
            // Addresses are compared, not values: loading an item by its own path must give the
            // very object the group refers to.
            EXPECT_EQ(group.itemsList[i].Get(), &game.LoadAsset<Item>("items/" + c.items[i])) << "shared, not copied";
        }
    }
    auto& potion = game.LoadAsset<Item>("items/HealthPotion");
    EXPECT_TRUE(potion.stackable);
    EXPECT_GT(potion.maxAmount, 1);
    EXPECT_TRUE(potion.destroyOnUse);
    for (const char* gear : {"items/Sword", "items/Axe", "items/Halberd", "items/LeatherArmor", "items/ChainMail"})
        EXPECT_FALSE(game.LoadAsset<Item>(gear).stackable) << gear;
    EXPECT_GT(game.LoadAsset<Item>("items/Halberd").minLevel, game.LoadAsset<Item>("items/Sword").minLevel);
}

TEST_F(ItemContentTest, ALoadedInventoryIsLiveWithItsSlotsWhitelistsAndInstances) {
    // Slot 0 limits its flags, slot 1 is empty but accepts only armours, and slot 2 brings its own
    // item instance. No key is given, so the asset's name has to serve as one.
    Write("assets/inventories/Hero.json", R"json({"type": "Inventory", "fields": {
      "inventorySlots": [
        {"item": "asset:items/Sword", "amount": 1, "whitelist": "asset:items/Weapons", "interative": ["Swap", "Remove"]},
        {"item": null, "amount": 0, "whitelist": "asset:items/Armors"},
        {"item": "asset:items/HealthPotion", "amount": 3,
         "_itemInstance": {"name": "HealthPotion(Instance)", "itemName": "HealthPotion", "sprite": "items/health_potion",
                           "maxAmount": 10, "destroyOnUse": true, "useHowManyWhenUsed": 1, "stackable": true,
                           "showAmount": true, "minLevel": 1}}
      ],
      "_slotAmounts": 3, "_id": 7, "_interactiable": 63}})json");
    // Loading alone makes the inventory live. OnEnable is not called here, yet the events and the
    // registration below are the same as for an inventory enabled by hand.
    auto& hero = content->LoadAsset<Inventory>("inventories/Hero");
    EXPECT_TRUE(hero.HasInitialized());
    EXPECT_EQ(hero.key, "Hero");
    EXPECT_EQ(hero.id, 7);
    EXPECT_EQ(InventoryController::GetInventoryWithKey("Hero").Get(), &hero);
    EXPECT_EQ(spy.Names(), (std::vector<std::string>{"OnInitializeInventory", "OnChange"}));

    ASSERT_EQ(hero.SlotAmount(), 3);
    EXPECT_EQ(hero[0].item->name(), "Sword");
    // Swap and Remove add up to 6, and all four slot flags together make 15, which is what slot 1
    // gets without any in its file.
    EXPECT_EQ(Kervan::Bits(hero[0].interative), 6u);
    EXPECT_EQ(hero[1].whitelist->strId, "Armors");
    EXPECT_EQ(Kervan::Bits(hero[1].interative), 15u) << "a slot left unconfigured allows everything";
    EXPECT_EQ(hero[2].ItemInstance()->name(), "HealthPotion(Instance)");
    // The instance is a separate object with a name of its own, but its values match the catalogue
    // potion, so the two count as the same item.
    EXPECT_TRUE(Item::ValueEqual(hero[2].ItemInstance(), hero[2].item.Get()));

    // The whitelist works on the loaded slots.
    auto& armor = content->LoadAsset<Item>("items/ChainMail");
    // The result is the number of items that found no room. The sword is not on slot 1's Armors
    // list, so 1 is left over; the chain mail is, so 0 are left.
    EXPECT_EQ(InventoryController::AddItemToSlot(&hero, hero[0].item, 1, 1), 1);
    EXPECT_EQ(InventoryController::AddItemToSlot(&hero, &armor, 1, 1), 0);
    // No slot is named here, so the two potions join the stack of 3 in slot 2 and make 5.
    EXPECT_EQ(InventoryController::AddItem(&hero, hero[2].item, 2), 0);
    EXPECT_EQ(hero[2].amount, 5);

    // Dumps write the same fields back.
    engine::Json out = engine::Json::object();
    engine::WriteContext wctx;
    engine::FieldWriter writer(out, wctx);
    hero.Describe(writer);
    // The configured list still has the items from the file, while the live slots, written under
    // their own field, show the chain mail added above. The instance is written with a type
    // although the file gave none.
    EXPECT_EQ(out["inventorySlots"][0]["item"], "asset:items/Sword");
    EXPECT_EQ(out["inventorySlots"][2]["_itemInstance"]["type"], "Item");
    EXPECT_EQ(out["slots"][1]["item"], "asset:items/ChainMail");
}

TEST_F(ItemContentTest, BadItemContentGivesAClearError) {
    struct Case {
        const char* file;
        const char* text;
        const char* error;
    };
    // The first five cases give the whole line of file, object, field and message. The last two
    // give only a part: a missing item is reported under its own file name, Nothing.json, not
    // under the group that refers to it. FlagRange uses 16, the first value past the four slot
    // flags.
    const Case cases[] = {
        {"Mistyped", R"({"type": "Item", "fields": {"maxAmount": "five"}})",
         "Mistyped.json | Mistyped | Item.maxAmount | expected a whole number, got a text"},
        {"Unknown", R"({"type": "Item", "fields": {"damage": 5}})",
         "Unknown.json | Unknown | Item.damage | unknown field"},
        {"NoRoom", R"({"type": "Item", "fields": {"stackable": true, "maxAmount": 0}})",
         "NoRoom.json | NoRoom | Item.maxAmount | a stackable item needs a maxAmount of at least 1"},
        {"BadFlag", R"({"type": "Inventory", "fields": {"_interactiable": ["Add", "Steal"]}})",
         "BadFlag.json | BadFlag | Inventory._interactiable | unknown flag \"Steal\""},
        {"FlagRange", R"({"type": "Inventory", "fields": {"inventorySlots": [{"interative": 16}]}})",
         "FlagRange.json | FlagRange | Inventory.inventorySlots[0].interative | flags must lie between 0 and 15"},
        {"BadGroup", R"({"type": "ItemGroup", "fields": {"itemsList": ["asset:items/Nothing"]}})", "Nothing.json"},
        {"NotAnItem", R"({"type": "ItemGroup", "fields": {"itemsList": ["asset:items/Weapons"]}})",
         "is not of the type this field holds"},
    };
    for (const auto& c : cases) {
        Write(std::string("assets/bad/") + c.file + ".json", c.text);
        std::string error = LoadError(std::string("bad/") + c.file);
        // The expected text is searched for inside the error, so a case may give a part of it.
        EXPECT_NE(error.find(c.error), std::string::npos) << c.file << ": " << error;
    }
}

TEST_F(ItemContentTest, TheDefaultForgeRecipesTurnLootIntoBetterEquipment) {
    engine::Content game(HEARTHOLD_CONTENT_DIR);
    auto& forge = game.LoadAsset<Kervan::RecipeGroup>("recipes/Forge");
    EXPECT_EQ(forge.strId, "Forge");
    ASSERT_EQ(forge.recipesList.size(), 2u);
    ASSERT_EQ(forge.receipePatternsList.size(), 1u);
    // An empty reference counts as level -1, so an empty factor never outranks a product and an
    // empty product fails the comparison.
    auto level = [&](const engine::Ref<Item>& item) { return item ? item->minLevel : -1; };
    for (const auto& recipe : forge.recipesList) {
        ASSERT_TRUE(recipe);
        ASSERT_EQ(recipe->products.size(), 1u) << recipe->key;
        for (const auto& factor : recipe->factors)
            EXPECT_GT(level(recipe->products[0]), level(factor)) << recipe->key << " makes better equipment";
    }
    const Kervan::PatternRecipe& axe = *forge.receipePatternsList[0];
    // A grid of 1 x 2 has two cells, so pattern[1] below is its last one.
    EXPECT_EQ(axe.gridSize, (Kervan::Vector2Int{1, 2}));
    EXPECT_EQ(axe.products[0].Get(), &game.LoadAsset<Item>("items/Axe"));
    EXPECT_EQ(axe.pattern[1].Get(), &game.LoadAsset<Item>("items/Sword"));
    EXPECT_EQ(forge.GetRecipeWithName("Halberd")->products[0]->itemName, "Halberd");
    EXPECT_EQ(forge.GetRecipePatternWithKey("Axe").Get(), &axe);
    auto& inv = game.LoadAsset<Inventory>("inventories/Forge");
    EXPECT_EQ(inv.SlotAmount(), 5);  // a 2 x 2 grid and one product slot
}

TEST_F(ItemContentTest, BadRecipeContentGivesAClearError) {
    struct Case {
        const char* file;
        const char* text;
        const char* error;
    };
    // Each file parses and breaks one rule about its numbers. Short promises two factors but lists
    // one, with two amounts. Ragged needs 2 x 2 = 4 cells and has 3. Flat has 0 x 2 = 0 cells.
    const Case cases[] = {
        {"Short", R"({"type": "Recipe", "fields": {"numberOfFactors": 2, "factors": ["asset:items/Sword"],
          "amountFactors": [1, 1], "numberOfProducts": 1, "products": ["asset:items/Axe"], "amountProducts": [1]}})",
         "Short.json | Short | Recipe.factors | factors and amountFactors must each hold numberOfFactors entries"},
        {"Nothing", R"({"type": "Recipe", "fields": {"numberOfProducts": 0}})",
         "Nothing.json | Nothing | Recipe.numberOfFactors | a recipe needs at least one factor"},
        {"NoneMade", R"({"type": "Recipe", "fields": {"numberOfFactors": 1, "factors": ["asset:items/Sword"],
          "amountFactors": [1], "numberOfProducts": 1, "products": ["asset:items/Axe"], "amountProducts": [0]}})",
         "NoneMade.json | NoneMade | Recipe.amountProducts | a product amount must be at least 1"},
        {"Ragged", R"({"type": "PatternRecipe", "fields": {"gridSize": {"x": 2, "y": 2},
          "pattern": ["asset:items/Sword", null, null], "amountPattern": [1, 0, 0]}})",
         "Ragged.json | Ragged | PatternRecipe.pattern | pattern and amountPattern must each hold gridSize.x * "
         "gridSize.y cells"},
        {"Flat", R"({"type": "PatternRecipe", "fields": {"gridSize": {"x": 0, "y": 2}}})",
         "Flat.json | Flat | PatternRecipe.gridSize | a pattern needs at least one cell"},
    };
    for (const Case& c : cases) {
        // The recipes refer to items such as asset:items/Sword, which resolve because the fixture
        // copied the catalogue into this folder.
        Write(std::string("assets/recipes/") + c.file + ".json", c.text);
        // The whole error is compared here, so a change to the wording or to the field named
        // breaks the case.
        EXPECT_EQ(LoadError(std::string("recipes/") + c.file), c.error) << c.file;
    }
}

}  // namespace
}  // namespace inventory_test
