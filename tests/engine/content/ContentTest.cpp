/*
 * Checks, with real files in a temporary folder, how JSON becomes templates, assets and scenes,
 * and how Instantiate copies the resulting trees. A test writes its files first, loads them, and
 * then looks at the objects, at the parts of a caught ContentError or at the log. References get
 * much of the attention: one that points inside a tree has to follow the copy, one that leaves the
 * tree stays as it is. Several failure tests also check what a failed load leaves behind: the
 * running scene stays, and a second attempt gives the same error.
 */
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "ContentFixture.h"
#include "engine/content/ContentJson.h"
#include "engine/core/Scene.h"

using namespace engine;
using namespace testing_support;

namespace {

// A reference path starts at the name of the tree's root, and the type of the field picks what is
// taken from the object found: "@Unit/Sensor" gives the Sensor's Probe to probe but its Transform
// to point. Holder comes before the root's own Probe and before the child, so a reference may name
// something that stands later in the text. The tint has three numbers and leaves alpha at 1.
const char* kUnitTemplate = R"({
  "name": "Unit", "tag": "Enemy",
  "components": [
    {"type": "Holder", "fields": {
      "probe": "@Unit/Sensor", "self": "@Unit", "point": "@Unit/Sensor",
      "probes": ["@Unit/Sensor", "@Unit"], "path": [[1, 2], [3, 4]], "tint": [1, 0, 0],
      "stats": "asset:stats/Hero"}},
    {"type": "Probe", "fields": {"hits": 7, "label": "root"}}
  ],
  "children": [
    {"name": "Sensor", "position": [0.5, 0, 0], "components": [{"type": "Probe", "fields": {"speed": 3}}]}
  ]
})";

// The second level leaves out its title, which then keeps the record's default, an empty text.
const char* kStats =
    R"({"type": "Stats", "fields": {"baseHp": 200, "levels": [{"xp": 100, "title": "one"}, {"xp": 200}]}})";

TEST_F(ContentTest, TemplateCopiesPointTheirReferencesIntoThemselves) {
    Write("templates/units/Unit.json", kUnitTemplate);
    Write("assets/stats/Hero.json", kStats);
    GameObject& original = content->LoadTemplate("units/Unit");
    // The Sensor inside the template, kept to show that the copies do not point back at it.
    Ref<Probe> templateSensor = original.transform().Find("Sensor")->gameObject().GetComponent<Probe>();

    GameObject& a = Instantiate(original);
    GameObject& b = Instantiate(original, Vec3{5, 0, 0}, Quat{});
    // Both forms of Instantiate have to rewire the copy. Two copies of one template also show that
    // each points into itself and not into its sibling.
    for (GameObject* copy : {&a, &b}) {
        auto holder = copy->GetComponent<Holder>();
        ASSERT_TRUE(holder);
        GameObject& sensor = copy->transform().Find("Sensor")->gameObject();
        EXPECT_EQ(holder->probe.Get(), sensor.GetComponent<Probe>().Get());
        EXPECT_NE(holder->probe.Get(), templateSensor.Get());
        // A reference to the root of the tree follows the copy just as one to a child does.
        EXPECT_EQ(holder->self.Get(), copy);
        EXPECT_EQ(holder->point.Get(), &sensor.transform());
        ASSERT_EQ(holder->probes.size(), 2u);
        EXPECT_EQ(holder->probes[0].Get(), sensor.GetComponent<Probe>().Get());
        EXPECT_EQ(holder->probes[1].Get(), copy->GetComponent<Probe>().Get());
        // Assets are shared, not copied.
        ASSERT_TRUE(holder->stats);
        EXPECT_EQ(holder->stats.Get(), &content->LoadAsset<Stats>("stats/Hero"));
        EXPECT_EQ(holder->path, (std::vector<Vec2>{{1, 2}, {3, 4}}));
        EXPECT_EQ(holder->tint, (Color{1, 0, 0, 1}));
        EXPECT_TRUE(holder->probeSetAtCreate) << "created hook ran before the copy was wired";
        EXPECT_EQ(copy->GetComponent<Probe>()->hits, 7);
        EXPECT_EQ(copy->tag(), "Enemy");
        EXPECT_FLOAT_EQ(sensor.GetComponent<Probe>()->speed, 3);
    }
    // The position passed to Instantiate is the root's: 5 plus the Sensor's local 0.5 gives 5.5,
    // so the children move along with it.
    EXPECT_FLOAT_EQ(b.transform().Find("Sensor")->position().x, 5.5f);
    // The template itself never runs.
    EXPECT_FALSE(original.GetComponent<Holder>()->probeSetAtCreate);
}

TEST_F(ContentTest, CopyOfALiveObjectKeepsReferencesLeavingTheTree) {
    // A separate root in the scene and not a child of Unit, so Instantiate(unit) does not copy it.
    GameObject& outside = scene.CreateObject("Outside");
    auto& outsideProbe = outside.AddComponent<Probe>();
    GameObject& unit = scene.CreateObject("Unit");
    auto& holder = unit.AddComponent<Holder>();
    holder.probe = &outsideProbe;
    holder.self = &unit;
    GameObject& copy = Instantiate(unit);
    // The probe lies outside the copied tree, so both holders share it. The self reference lies
    // inside and moves to the copy.
    EXPECT_EQ(copy.GetComponent<Holder>()->probe.Get(), &outsideProbe);
    EXPECT_EQ(copy.GetComponent<Holder>()->self.Get(), &copy);
}

// Lists a field only in some states, as no Describe may.
struct Shifter : Component {
    bool withBonus = false;  // not a field: a fresh copy lacks it
    int bonus = 0;
    int hp = 0;
    std::string label;
    void Describe(Fields& f) override {
        // Both bonus and hp are int, so a copy that matched fields by position and type alone
        // would put the bonus into hp. Only the names tell them apart.
        if (withBonus) f("bonus", bonus);
        f("hp", hp);
        f("label", label);
    }
};

TEST_F(ContentTest, CopyWhoseDescriptionsDoNotLineUpIsAnErrorLineNotACorruptCopy) {
    ComponentRegistry::Instance().Register<Shifter>("Shifter");
    GameObject& unit = scene.CreateObject("Unit");
    // Placed below Unit so that the error has to give the path 'Unit/Arm' and not just the
    // object's own name.
    GameObject& child = scene.CreateObject("Arm", &unit.transform());
    auto& shifter = child.AddComponent<Shifter>();
    // The original now lists bonus, hp, label, while the fresh copy lists hp, label. They part at
    // the first field, so nothing of this component is copied: hp ends at 0, neither 40 nor the
    // bonus of 5.
    shifter.withBonus = true;
    shifter.bonus = 5;
    shifter.hp = 40;
    shifter.label = "arm";
    auto& probe = unit.AddComponent<Probe>();
    probe.hits = 3;

    GameObject& copy = Instantiate(unit);
    // Comparing the whole list proves there is exactly one error line. Instantiate does not throw
    // here; it logs and still returns the copy.
    EXPECT_EQ(log.Texts(LogLevel::Error),
              std::vector<std::string>{"Cannot copy the fields of Shifter on 'Unit/Arm': field 1 is 'bonus' (a whole "
                                       "number) in the original, 'hp' (a whole number) in the copy"});
    auto copied = copy.transform().Find("Arm")->gameObject().GetComponent<Shifter>();
    ASSERT_TRUE(copied);
    EXPECT_EQ(copied->hp, 0) << "the bonus is not taken for the hit points";
    EXPECT_EQ(copied->label, "");
    EXPECT_EQ(copy.GetComponent<Probe>()->hits, 3) << "the other components still copy";
}

TEST_F(ContentTest, SceneFileWithTemplateCopiesAndOverrides) {
    Write("templates/units/Unit.json", kUnitTemplate);
    Write("assets/stats/Hero.json", kStats);
    // An override key is a component on the copy's root, or a child and a component joined by a
    // colon, as in "Sensor:Probe". It changes the named fields of that one copy: Left gets hits 1
    // instead of the template's 7. The name given beside "template" replaces the template's own
    // name and is the one that paths in the scene use.
    Write("scenes/Arena.json", R"({"objects": [
      {"name": "Camp", "children": [
        {"template": "units/Unit", "name": "Left", "position": [-2, 0, 0],
         "override": {"Probe": {"hits": 1}, "Sensor:Probe": {"label": "left sensor"}}},
        {"template": "units/Unit", "name": "Right", "active": false}
      ]},
      {"name": "Watcher", "components": [{"type": "Holder", "fields": {"probe": "@Camp/Left/Sensor"}}]}
    ]})");
    Scene& arena = world.LoadSceneNow("Arena");
    GameObject* left = arena.Find("Camp/Left");
    GameObject* right = arena.Find("Camp/Right");
    ASSERT_TRUE(left && right);
    EXPECT_EQ(left->GetComponent<Probe>()->hits, 1);
    EXPECT_EQ(left->transform().Find("Sensor")->gameObject().GetComponent<Probe>()->label, "left sensor");
    EXPECT_FLOAT_EQ(left->transform().position().x, -2);
    EXPECT_TRUE(left->activeInHierarchy());
    EXPECT_FALSE(right->activeInHierarchy());
    // References are wired before the created hook in a scene load too, not only in Instantiate.
    EXPECT_TRUE(left->GetComponent<Holder>()->probeSetAtCreate);
    EXPECT_FALSE(right->GetComponent<Holder>()->probeSetAtCreate);  // never created while inactive
    auto watcher = arena.Find("Watcher")->GetComponent<Holder>();
    // The Watcher's path runs from a root of the scene through the new name Left into the template
    // copy, so scene references are resolved against the finished copies.
    EXPECT_EQ(watcher->probe.Get(), left->transform().Find("Sensor")->gameObject().GetComponent<Probe>().Get());
    EXPECT_EQ(world.FindScene("Test"), nullptr);  // a single load replaces the scenes
}

TEST_F(ContentTest, AssetsLoadOnceWithRecordsAndTheirFileName) {
    Write("assets/stats/Hero.json", kStats);
    Stats& s = content->LoadAsset<Stats>("stats/Hero");
    // The same address both times: the second call returns the loaded object and does not build
    // another.
    EXPECT_EQ(&s, &content->LoadAsset<Stats>("stats/Hero"));
    // The name is the last part of the path; contentPath keeps the folder as well. Neither has the
    // file extension.
    EXPECT_EQ(s.name(), "Hero");
    EXPECT_EQ(s.contentPath(), "stats/Hero");
    EXPECT_EQ(s.baseHp, 200);
    ASSERT_EQ(s.levels.size(), 2u);
    EXPECT_EQ(s.levels[1].xp, 200);
    EXPECT_EQ(s.levels[1].title, "");
}

// An asset that reads what it can see when it is enabled.
struct Roster : Asset {
    Ref<Stats> stats;
    int enabled = 0;
    // The start value tells three outcomes apart: -1 if the reference was still empty in OnEnable,
    // 0 if the Stats existed but its fields were not read yet, and 200 if it was fully loaded.
    int baseHpWhenEnabled = -1;
    void Describe(Fields& f) override { f("stats", stats); }
    void OnEnable() override {
        ++enabled;
        if (stats) baseHpWhenEnabled = stats->baseHp;
    }
};

TEST_F(ContentTest, AssetsAreEnabledOnceTheirFieldsAreRead) {
    // Roster is not among the types the fixture registers, so its name has to be known before the
    // file that uses it is loaded.
    AssetRegistry::Instance().Register<Roster>("Roster");
    Write("assets/stats/Hero.json", kStats);
    Write("assets/Roster.json", R"({"type": "Roster", "fields": {"stats": "asset:stats/Hero"}})");
    Roster& roster = content->LoadAsset<Roster>("Roster");
    EXPECT_EQ(roster.enabled, 1);
    EXPECT_EQ(roster.baseHpWhenEnabled, 200) << "referenced assets are loaded first";
    content->LoadAsset<Roster>("Roster");
    EXPECT_EQ(roster.enabled, 1) << "a loaded asset is not enabled again";
}

TEST_F(ContentTest, DumpIsContentThatBuildsTheSameTree) {
    Write("templates/units/Unit.json", kUnitTemplate);
    Write("assets/stats/Hero.json", kStats);
    GameObject& original = content->LoadTemplate("units/Unit");
    Json dump = DumpTree(original);
    // References are written back in the text form that files use: objects as a path from the
    // tree's root, assets by their content path.
    EXPECT_EQ(dump["components"][0]["fields"]["probe"], "@Unit/Sensor");
    EXPECT_EQ(dump["components"][0]["fields"]["stats"], "asset:stats/Hero");
    // Only the file is called Again. The root inside keeps the name Unit, so the dumped
    // "@Unit/Sensor" still resolves when this file is loaded.
    Write("templates/units/Again.json", dump.dump(2));
    GameObject& again = content->LoadTemplate("units/Again");
    // Comparing the two dumps covers the whole tree at once, including each field and its
    // reference text.
    EXPECT_EQ(DumpTree(again), dump);
}

// An empty field or objectPath is an expectation, not a gap: the error then concerns a whole file
// and must name no field or object.
struct BadCase {
    const char* name;
    const char* templateText;
    const char* field;       // expected field in the error
    const char* objectPath;  // expected object path
    const char* message;     // expected part of the message
};

TEST_F(ContentTest, BadContentNamesFileObjectAndField) {
    // Field names carry their component, as in "Probe.hits", and list elements their index from 0:
    // in [[1, 2], [3]] the second element is bad, so the error names "Holder.path[1]". Mistakes in
    // the object itself give the bare member, such as "type" or "colour".
    const BadCase cases[] = {
        {"unknown type", R"({"name": "U", "components": [{"type": "Nope"}]})", "type", "U",
         "unknown component type 'Nope'"},
        {"unknown field", R"({"name": "U", "components": [{"type": "Probe", "fields": {"hitz": 1}}]})", "Probe.hitz",
         "U", "unknown field"},
        {"mistyped field",
         R"({"name": "U", "children": [{"name": "C", "components": [{"type": "Probe", "fields": {"hits": "many"}}]}]})",
         "Probe.hits", "U/C", "expected a whole number, got a text"},
        {"fraction for a whole number", R"({"name": "U", "components": [{"type": "Probe", "fields": {"hits": 1.5}}]})",
         "Probe.hits", "U", "expected a whole number"},
        {"broken reference", R"({"name": "U", "components": [{"type": "Holder", "fields": {"probe": "@U/Missing"}}]})",
         "Holder.probe", "U", "broken reference: no object 'U/Missing'"},
        {"reference to an object without the component",
         R"({"name": "U", "components": [{"type": "Holder", "fields": {"probe": "@U"}}]})", "Holder.probe", "U",
         "has no component"},
        {"bad list element", R"({"name": "U", "components": [{"type": "Holder", "fields": {"path": [[1, 2], [3]]}}]})",
         "Holder.path[1]", "U", "expected [x, y]"},
        {"missing asset",
         R"({"name": "U", "components": [{"type": "Holder", "fields": {"stats": "asset:none/Here"}}]})", "", "",
         "cannot open the file"},
        {"unknown object member", R"({"name": "U", "colour": 1})", "colour", "U", "unknown object member"},
        {"malformed JSON", R"({"name": "U", )", "", "", "malformed JSON"},
        // The file name stopped at the NUL, in the message too.
        {"path with a NUL",
         R"({"name": "U", "components": [{"type": "Holder", "fields": {"stats": "asset:no\u0000/ne"}}]})", "", "",
         "a content path cannot hold a NUL character"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The case's index in the array makes the file name, bad/0, bad/1 and so on, so each case
        // loads a template of its own.
        std::string path = std::string("bad/") + std::to_string(&c - cases);
        Write("templates/" + path + ".json", c.templateText);
        try {
            content->LoadTemplate(path);
            // Reached only if the load succeeded. ADD_FAILURE records the failure without
            // throwing, so the remaining cases still run.
            ADD_FAILURE() << "no error";
        } catch (const ContentError& e) {
            EXPECT_NE(e.file.find(".json"), std::string::npos);
            EXPECT_EQ(e.field, c.field);
            EXPECT_EQ(e.objectPath, c.objectPath);
            // Only part of the message is compared, while field and object path have to match
            // exactly.
            EXPECT_NE(e.message.find(c.message), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(e.file), std::string::npos);
        }
    }
}

TEST_F(ContentTest, TextBeyondTheLimitsOfJsonIsAnErrorOfItsFile) {
    // One list inside another 100,000 times, far past the 256 levels allowed. A parser or a copy
    // that recursed per level could run out of stack, which would end the test program instead of
    // failing one test.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    struct Case {
        const char* what;
        std::string body;  // the component fields of one object
        const char* message;
    } cases[] = {
        {"number too large for a double", R"({"speed": 1e400})", "number overflow"},
        {"negative number too large", R"({"speed": -1e400})", "number overflow"},
        // A member after the deep one grew the library's ordered object, which copied it recursively.
        {"nested a hundred thousand deep", R"({"label": )" + deep + R"(, "hits": 1})", "nested deeper than 256 levels"},
    };
    // Each body goes into a template, a scene and an asset, since all three ways of loading have
    // to report the same limit against their own file.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string object = R"({"name": "U", "components": [{"type": "Probe", "fields": )" + c.body + "}]}";
        const std::string n = std::to_string(&c - cases);
        Write("templates/limits/" + n + ".json", object);
        Write("scenes/Limits" + n + ".json", R"({"objects": [)" + object + "]}");
        // Stats has neither speed nor label, so the asset puts the bad value into levels instead.
        // The case whose body mentions label gets the deep list, the two number cases get 1e400.
        // That levels is no number does not matter, as the text is refused before its fields are
        // read.
        Write("assets/limits/" + n + ".json", R"({"type": "Stats", "fields": {"levels": )" +
                                                  (c.body.find("label") != std::string::npos ? deep : "1e400") +
                                                  R"(, "baseHp": 1}})");
        struct Load {
            std::string file;
            std::function<void()> run;
        } loads[] = {
            {content->TemplateFile("limits/" + n), [&] { content->LoadTemplate("limits/" + n); }},
            {content->SceneFile("Limits" + n), [&] { world.LoadSceneNow("Limits" + n); }},
            {content->AssetFile("limits/" + n), [&] { content->LoadAsset("limits/" + n); }},
        };
        for (auto& load : loads) {
            SCOPED_TRACE(load.file);
            try {
                load.run();
                ADD_FAILURE() << "no error";
            } catch (const ContentError& e) {
                // Compared in full with the path that Content itself gives, so the error has to
                // name the file that was asked for.
                EXPECT_EQ(e.file, load.file);
                EXPECT_NE(e.message.find(c.message), std::string::npos) << e.what();
            } catch (const std::exception& e) {
                // Catches an exception of the JSON library that came through without being turned
                // into a ContentError. The handler for ContentError has to stand first, or this
                // one could take those as well.
                ADD_FAILURE() << "not a content error: " << e.what();
            }
        }
    }
}

// An object with `levels` levels of children, named L1, L2, ...; `leaf` is the innermost body.
std::string Chain(int levels, const std::string& leaf = "") {
    // The text is built from both ends: open grows to the right and close to the left, so the
    // brackets pair up. Chain(2) gives {"name": "L1", "children": [{"name": "L2"}]}. A leaf has to
    // begin with a comma, since it continues the innermost object after its name.
    std::string open, close;
    for (int i = 1; i <= levels; ++i) {
        open += R"({"name": "L)" + std::to_string(i) + "\"" + (i < levels ? R"(, "children": [)" : leaf);
        close = (i < levels ? "]}" : "}") + close;
    }
    return open + close;
}

TEST_F(ContentTest, ObjectTreesDeeperThanTheBoundAreAContentError) {
    // Ten levels high, which the last two cases add to the depth at which they place it: 54 + 10 =
    // 64 just fits, 55 + 10 = 65 does not.
    Write("templates/tall/Ten.json", Chain(10));
    struct Case {
        const char* what;
        std::string object;
        const char* field;  // empty: it loads
        // For a template copy this is the level of the copy's root, 55 + 1 = 56, and not the level
        // 65 where the bound is passed. The copy is refused as a whole.
        int deepest;        // the level of the object the error names
    } cases[] = {
        {"as deep as allowed", Chain(64), "", 0},
        {"one level more", Chain(65), "children", 65},
        {"a template copy that reaches beyond", Chain(55, R"(, "children": [{"template": "tall/Ten"}])"), "template",
         56},
        {"a template copy that fits", Chain(54, R"(, "children": [{"template": "tall/Ten"}])"), "", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string n = std::to_string(&c - cases);
        Write("scenes/Tall" + n + ".json", R"({"objects": [)" + c.object + "]}");
        try {
            world.LoadSceneNow("Tall" + n);
            // Reached when the scene loaded, which is right only for the cases with an empty
            // field.
            EXPECT_STREQ(c.field, "") << "no error";
        } catch (const ContentError& e) {
            // An error in a case that should load ends the test here and prints the error's text.
            ASSERT_STRNE(c.field, "") << e.what();
            EXPECT_EQ(e.file, content->SceneFile("Tall" + n));
            EXPECT_EQ(e.field, c.field);
            EXPECT_EQ(e.message, "objects nested deeper than 64 levels");
            // A copy is named by its template's root, L1 of tall/Ten.
            const std::string last = c.field == std::string("template") ? "L1" : "L" + std::to_string(c.deepest);
            // Takes the part after the last slash. Without any slash, rfind gives npos and adding
            // 1 wraps to 0, so the whole path is compared.
            EXPECT_EQ(e.objectPath.substr(e.objectPath.rfind('/') + 1), last) << e.objectPath;
            // A path of n names has n - 1 slashes: level 65 shows as 64 slashes, plus 1.
            EXPECT_EQ(std::count(e.objectPath.begin(), e.objectPath.end(), '/') + 1, c.deepest);
        }
    }
}

TEST_F(ContentTest, TemplatesMayReferToEachOtherByFieldAndTheirCopiesKeepTheReferences) {
    // A tower's sell button names the empty place, whose build button names the tower.
    Write(
        "templates/r/Place.json",
        R"({"name": "Place", "children": [{"name": "Build", "components": [{"type": "Holder", "fields": {"spawn": "template:r/Tower"}}]}]})");
    Write("templates/r/Tower.json",
          R"({"name": "Tower", "components": [{"type": "Holder", "fields": {"spawn": "template:r/Place"}}]})");
    // Loading Place loads Tower for the Build field, and Tower refers back to Place, which is
    // still being built. That works for a field because it needs only the object's address, not
    // its finished content.
    GameObject& place = content->LoadTemplate("r/Place");
    // Tower was already loaded along with Place, so this returns the same object, as the
    // comparison with build->spawn below shows.
    GameObject& tower = content->LoadTemplate("r/Tower");
    Holder* build = place.transform().children().front()->gameObject().GetComponent<Holder>().Get();
    ASSERT_NE(build, nullptr);
    EXPECT_EQ(build->spawn.Get(), &tower);
    EXPECT_EQ(tower.GetComponent<Holder>()->spawn.Get(), &place) << "the half-built place, now whole";

    // A scene of its own for the copy, which hides the fixture's member of the same name from here
    // on.
    Scene& scene = world.CreateScene("Play");
    GameObject& copy = Instantiate(tower, scene);
    EXPECT_EQ(copy.GetComponent<Holder>()->spawn.Get(), &place) << "a template outside the copy stays itself";
    // No line such as "Cannot copy the fields of ..." was logged while the tower was copied.
    EXPECT_EQ(log.Count("Cannot"), 0);
}

TEST_F(ContentTest, TemplateCyclesAreErrorsThatNameTheChain) {
    struct File {
        const char* path;
        const char* text;
    };
    struct Case {
        const char* what;
        std::vector<File> files;
        const char* load;      // the template asked for
        // The file whose reference closes the loop, which need not be the one asked for: loading
        // a/A fails in a/B, where a/A is named again.
        const char* referrer;  // the file the error names
        // The templates in the order in which they were entered, ending with the one that came up
        // a second time.
        const char* chain;
    } cases[] = {
        {"two templates copying each other",
         {{"a/A", R"({"name": "A", "children": [{"template": "a/B"}]})"},
          {"a/B", R"({"name": "B", "children": [{"template": "a/A"}]})"}},
         "a/A",
         "a/B",
         "template:a/A -> template:a/B -> template:a/A"},
        {"a field referring to a template that copies the first",
         {{"f/A", R"({"name": "A", "components": [{"type": "Holder", "fields": {"spawn": "template:f/B"}}]})"},
          {"f/B", R"({"name": "B", "children": [{"name": "In", "children": [{"template": "f/A"}]}]})"}},
         "f/A",
         "f/B",
         "template:f/A -> template:f/B -> template:f/A"},
        {"a template holding a copy of itself",  // copied itself without end
         {{"s/Self", R"({"name": "Self", "children": [{"template": "s/Self"}]})"}},
         "s/Self",
         "s/Self",
         "template:s/Self -> template:s/Self"},
    };
    // Has no part in any cycle. Loading it after each case shows that the failures do not disturb
    // other templates.
    Write("templates/ok/Plain.json", R"({"name": "Plain"})");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const File& f : c.files) Write(std::string("templates/") + f.path + ".json", f.text);
        // The second attempt has to fail with the same message. A leftover from the first could be
        // found as if loaded, or lengthen the chain.
        for (int attempt = 0; attempt < 2; ++attempt) {  // a failed load leaves nothing half-built behind
            try {
                content->LoadTemplate(c.load);
                ADD_FAILURE() << "no error";
            } catch (const ContentError& e) {
                EXPECT_EQ(e.file, content->TemplateFile(c.referrer));
                EXPECT_EQ(e.message, std::string("cycle of references: ") + c.chain);
            }
        }
        EXPECT_EQ(content->LoadTemplate("ok/Plain").name(), "Plain");
    }
}

TEST_F(ContentTest, UnknownSceneAndBadSceneFileAreErrors) {
    // A scene without a file is an error too, checked here only as a std::runtime_error.
    EXPECT_THROW(world.LoadSceneNow("Nowhere"), std::runtime_error);
    // The file is well-formed JSON and the type is known. It fails only at the field, as true is
    // not a number, so the scene is already being built when the error comes.
    Write("scenes/Broken.json",
          R"({"objects": [{"name": "A", "components": [{"type": "Probe", "fields": {"speed": true}}]}]})");
    try {
        world.LoadSceneNow("Broken");
        ADD_FAILURE() << "no error";
    } catch (const ContentError& e) {
        EXPECT_EQ(e.objectPath, "A");
        EXPECT_EQ(e.field, "Probe.speed");
        EXPECT_NE(e.file.find("Broken.json"), std::string::npos);
    }
    // The failed load left the running scene alone.
    EXPECT_NE(world.FindScene("Test"), nullptr);
}

TEST_F(ContentTest, BackgroundLoadOfABadSceneLogsAndFails) {
    Write("scenes/Broken.json", R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})");
    // The call itself does not throw for a bad scene. The failure shows on the operation and in
    // the log once frames have run.
    Ref<AsyncOperation> op = world.LoadSceneAsync("Broken");
    bool failed = false;
    // Allows up to five frames and stops at the first that reports failure, so a load that never
    // finishes cannot hang the test.
    for (int i = 0; i < 5 && !failed; ++i) {
        Frames(1);
        failed = op && op->failed();
    }
    EXPECT_TRUE(failed);
    // Failing does not count as done, so code that waits for isDone alone would go on waiting
    // after a bad load. It has to look at failed as well.
    EXPECT_FALSE(op->isDone());
    // The logged line gives file, object, field and message together, the same details a
    // ContentError carries.
    EXPECT_TRUE(log.Contains(
        LogLevel::Error, content->SceneFile("Broken") + ": object 'A', field 'type': unknown component type 'Nope'"));
    EXPECT_NE(world.FindScene("Test"), nullptr);
}

}  // namespace
