/*
 * Feeds JSON text to SpriteLooks and checks the values read, the place an error reports and the
 * looks an armature name resolves to. Those tests bring their own short texts, so they need no
 * files. The last test loads the real looks folder, gathers sprite and armature names from the
 * default content with CollectNames into a Named, and asks SpriteLooks for them, leaving out
 * armatures that a sprite draws.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "engine/content/ContentJson.h"
#include "engine/window/SpriteLooks.h"

using namespace engine;

namespace {

// The goblin gives many fields and "plain" gives none, so the two together pin down what is read
// and what stands in for a missing key.
TEST(SpriteLooksTest, ReadsLooksWithTheirDefaults) {
    SpriteLooks looks;
    looks.LoadText(R"({
      "units/goblin": {
        "size": [0.8, 1.0], "pivot": [0.5, 0], "outline": "#202020", "outlineWidth": 3,
        "shapes": [
          {"shape": "ellipse", "at": [0.5, 0.4], "size": [0.8, 0.7], "color": "#4f8a2e"},
          {"shape": "rect", "color": [1, 0, 0, 0.5], "outline": "none", "rotation": 15},
          {"shape": "polygon", "points": [[0, 0], [1, 0], [0.5, 1]], "color": "#ff000080", "outline": "#ffffff"}
        ],
        "caption": "Gob", "captionSize": 0.2, "bar": false, "fill": "vertical"
      },
      "plain": {}
    })",
                   "units.json");
    ASSERT_EQ(looks.size(), 2u);
    const SpriteLook* g = looks.Find("units/goblin");
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->file, "units.json");
    EXPECT_EQ(g->size, Vec2(0.8f, 1.0f));
    EXPECT_EQ(g->pivot, Vec2(0.5f, 0));
    EXPECT_NEAR(g->outline.r, 32 / 255.0f, 1e-6f);
    EXPECT_EQ(g->outlineWidth, 3);
    ASSERT_EQ(g->shapes.size(), 3u);
    EXPECT_EQ(g->shapes[0].kind, LookShapeKind::Ellipse);
    EXPECT_NEAR(g->shapes[0].color.g, 0x8a / 255.0f, 1e-6f);
    // A missing outline differs from "none": the ellipse leaves the key out and gets false, while
    // the rect below writes "none" and gets true with alpha 0.
    EXPECT_FALSE(g->shapes[0].hasOutline);
    // The rect gives neither "at" nor "size", so it is centred and fills the look.
    EXPECT_EQ(g->shapes[1].at, Vec2(0.5f, 0.5f));
    EXPECT_EQ(g->shapes[1].size, Vec2(1, 1));
    EXPECT_TRUE(g->shapes[1].hasOutline);
    EXPECT_EQ(g->shapes[1].outline.a, 0);  // "none"
    EXPECT_EQ(g->shapes[1].color.a, 0.5f);
    EXPECT_EQ(g->shapes[2].points.size(), 3u);
    // A fourth hex pair is the alpha: 80 is 128 of 255.
    EXPECT_NEAR(g->shapes[2].color.a, 128 / 255.0f, 1e-6f);
    EXPECT_EQ(g->caption, "Gob");
    EXPECT_EQ(g->fill, FillDirection::Vertical);
    const SpriteLook* plain = looks.Find("plain");
    ASSERT_NE(plain, nullptr);
    EXPECT_TRUE(plain->shapes.empty());
    EXPECT_EQ(plain->size, Vec2(1, 1));
    EXPECT_FALSE(plain->bar);
    EXPECT_EQ(looks.Find("units/knight"), nullptr);
}

// The field is a path inside the look with indices from 0, so a bad red in the second shape gives
// shapes[1].color[0]. It is empty when the look itself is no object; the look's name is empty too
// when the root is an array or the text does not parse.
TEST(SpriteLooksTest, BadDataNamesTheFileTheLookAndTheField) {
    struct Case {
        const char* text;
        const char* look;
        const char* field;
    } cases[] = {
        {R"({"a": {"size": [0, 1]}})", "a", "size"},
        {R"({"a": {"size": [1]}})", "a", "size"},
        {R"({"a": {"colour": "#fff"}})", "a", "colour"},
        {R"({"a": {"outline": "red"}})", "a", "outline"},
        {R"({"a": {"outline": "#12345g"}})", "a", "outline"},
        {R"({"a": {"shapes": [{"shape": "star"}]}})", "a", "shapes[0].shape"},
        {R"({"a": {"shapes": [{"at": [0, 0]}]}})", "a", "shapes[0].shape"},
        {R"({"a": {"shapes": [{"shape": "rect"}, {"shape": "rect", "color": [2, 0, 0]}]}})", "a", "shapes[1].color[0]"},
        {R"({"a": {"shapes": [{"shape": "polygon", "points": [[0, 0], [1, 1]]}]}})", "a", "shapes[0].points"},
        {R"({"a": {"shapes": [{"shape": "rect", "points": [[0, 0], [1, 1], [1, 0]]}]}})", "a", "shapes[0].points"},
        {R"({"a": {"shapes": [{"shape": "rect", "size": [-1, 1]}]}})", "a", "shapes[0].size[0]"},
        {R"({"a": {"outlineWidth": 1e9}})", "a", "outlineWidth"},
        {R"({"a": {"bar": 1}})", "a", "bar"},
        {R"({"a": {"fill": "radial"}})", "a", "fill"},
        {R"({"a": {"shapes": [{"shape": "rect", "wobble": 1}]}})", "a", "shapes[0].wobble"},
        {R"({"a": 5})", "a", ""},
        {R"([1, 2])", "", ""},
        {R"({"a": {)", "", ""},
    };
    // Each case gets a new SpriteLooks, or the reused name "a" would be refused as a second
    // description.
    for (const Case& c : cases) {
        SpriteLooks looks;
        try {
            looks.LoadText(c.text, "bad.json");
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const ContentError& e) {
            EXPECT_EQ(e.file, "bad.json") << c.text;
            EXPECT_EQ(e.objectPath, c.look) << c.text;
            EXPECT_EQ(e.field, c.field) << c.text << " -> " << e.what();
        }
    }
}

TEST(SpriteLooksTest, DeepTextIsRefusedAndANameIsDescribedOnce) {
    // The brackets match, so this is no syntax error: the depth has to be what stops the load,
    // which the word "deeper" confirms.
    std::string deep = R"({"a": {"shapes": )" + std::string(5000, '[') + std::string(5000, ']') + "}}";
    SpriteLooks looks;
    try {
        looks.LoadText(deep, "deep.json");
        ADD_FAILURE() << "deep text accepted";
    } catch (const ContentError& e) {
        EXPECT_NE(std::string(e.what()).find("deeper"), std::string::npos) << e.what();
    }
    // The refused text described "a" as well. This load stands outside a try block, so the test
    // passes only if the failed load left no such look behind.
    looks.LoadText(R"({"a": {}})", "first.json");
    try {
        looks.LoadText(R"({"a": {}})", "second.json");
        ADD_FAILURE() << "a second description was accepted";
    } catch (const ContentError& e) {
        EXPECT_EQ(e.file, "second.json");
        EXPECT_NE(e.message.find("first.json"), std::string::npos);
    }
}

// Hero_1H_2B_3S has no look of its own, so it is put together from Hero and its parts, base first,
// although the text lists 1H last. Parts without a look are skipped, as in Hero_4H_1B_1S, and
// without a base look the result is empty, as for Orc_1H.
TEST(SpriteLooksTest, AnArmatureTakesItsExactLookOrItsPartsLaidOver) {
    SpriteLooks looks;
    looks.LoadText(R"({"units/Knight": {}, "Hero": {}, "Hero/2B": {}, "Hero/3S": {}, "Hero/1H": {}})", "a.json");
    auto names = [&](std::string_view armature) {
        std::vector<std::string> out;
        for (const SpriteLook* l : looks.ForArmature(armature)) out.push_back(l->name);
        return out;
    };
    EXPECT_EQ(names("units/Knight"), (std::vector<std::string>{"units/Knight"}));
    EXPECT_EQ(names("Hero_1H_2B_3S"), (std::vector<std::string>{"Hero", "Hero/1H", "Hero/2B", "Hero/3S"}));
    EXPECT_EQ(names("Hero_4H_1B_1S"), (std::vector<std::string>{"Hero"}));
    EXPECT_TRUE(names("Orc_1H").empty());
    EXPECT_TRUE(names("Nobody").empty());
}

// Every sprite and armature the default content names has a look of its own. An armature on
// an object with a sprite renderer is drawn from the sprite; the others (and the armatures of
// skeleton data that no object names, which code builds) need a look of their own.
struct Named {
    std::set<std::string> sprites, armatures, armaturesWithSprite;
};

// Adds to n without clearing it, so one Named gathers from many files. Values that are neither
// object nor array end the recursion.
void CollectNames(const Json& j, Named& n) {
    if (j.is_object()) {
        if (auto list = j.find("components"); list != j.end() && list->is_array()) {
            std::string armature;
            // The armature is filed only after the whole list is read, because the sprite renderer
            // may come after it.
            bool sprite = false;
            for (auto& c : *list) {
                std::string type = c.value("type", "");
                if (type == "SpriteRenderer") sprite = true;
                if (type == "ArmatureComponent" && c.contains("fields"))
                    armature = c["fields"].value("armatureName", "");
            }
            if (!armature.empty()) (sprite ? n.armaturesWithSprite : n.armatures).insert(armature);
        }
        if (auto list = j.find("heads"); list != j.end() && list->is_array())
            for (auto& head : *list) n.sprites.insert(head.get<std::string>());
        for (auto& [key, value] : j.items()) {
            if (value.is_string() && !value.get<std::string>().empty()) {
                // Sprites by name: an image's own, and the pictures panels swap in (tabs, buttons).
                if (key == "sprite" || key == "_on" || key == "_off" || key == "_normal" || key == "_block")
                    n.sprites.insert(value.get<std::string>());
                // The name counts only beside an "animations" key, which keeps out the names of
                // other objects.
                if (key == "name" && j.contains("animations")) n.armatures.insert(value.get<std::string>());
            }
            CollectNames(value, n);
        }
    } else if (j.is_array()) {
        for (auto& e : j) CollectNames(e, n);
    }
}

TEST(SpriteLooksTest, TheDefaultContentHasALookForEverySpriteItNames) {
    std::filesystem::path root = HEARTHOLD_CONTENT_DIR;
    SpriteLooks looks;
    looks.LoadFolder(root / "looks");
    ASSERT_GT(looks.size(), 0u);
    Named named;
    for (const char* folder : {"scenes", "templates", "assets"}) {
        // A missing folder throws here and a malformed file throws in the parse, so neither is
        // passed over silently.
        for (auto& entry : std::filesystem::recursive_directory_iterator(root / folder)) {
            if (entry.path().extension() != ".json") continue;
            std::ifstream in(entry.path());
            std::stringstream text;
            text << in.rdbuf();
            CollectNames(Json::parse(text.str()), named);
        }
    }
    // With nothing gathered, the loops below would pass without checking anything.
    ASSERT_FALSE(named.sprites.empty());
    ASSERT_FALSE(named.armatures.empty());
    for (const std::string& s : named.sprites) EXPECT_NE(looks.Find(s), nullptr) << "sprite " << s;
    for (const std::string& a : named.armatures)
        if (!named.armaturesWithSprite.count(a)) {
            EXPECT_FALSE(looks.ForArmature(a).empty()) << "armature " << a;
        }
    // Label text names these pictures by number, and CollectNames does not search label text, so
    // they are listed by hand.
    for (int n : {0, 2, 3})
        EXPECT_NE(looks.Find("richtext/" + std::to_string(n)), nullptr) << "rich-text picture " << n;
}

}  // namespace
