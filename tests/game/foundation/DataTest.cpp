/*
 * Follows the game state from the stored "Save" text into a Saver asset and back. Activating a
 * Data component publishes its asset through the static Data::saver and lays the stored JSON over
 * the asset's defaults; pausing or quitting the world writes the asset back to Preferences.
 * Typical tests store a text, call MakeData, and then look at the asset, the log and the keys that
 * hold unreadable texts. Restart closes the store so that the next read comes from the file.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../../engine/storage/TempDataFolder.h"
#include "TestWorld.h"
#include "engine/storage/JsonSerializer.h"
#include "engine/storage/Preferences.h"
#include "game/foundation/Data.h"
#include "game/foundation/IBeforeSave.h"
#include "game/foundation/Saver.h"

using engine::LogLevel;
using engine::Preferences;
using game::Saver;
using game::Game::Data;
using testing_support::TempDataFolder;

namespace {

// The complete document of the defaults below.
const char* const kDefaultDocument =
    R"({"soft":25,"level":0,"picks":2,"savedSlots":[],"heroes":[{"name":"hero17","hp":0,"xp":3,"level":1,"weapon":"","armor":""}],)"
    R"("obstacles":[],"inventory":["Sword"],"monsterSpawners":[{"name":"Hut1","count":0},{"name":"Hut2","count":4}],)"
    R"("showHandCastleButton":false,"firstUpgradeButton":false,"clickCastleButton":false,"clickUpgradeButton":false,)"
    R"("ShowMosterWinButton":false,"clickFightButton":false,"newItem":false,"pointItem":false,"itemClick":false})";

// Holds one store folder and one asset per test. MakeData can be called repeatedly in a test: each
// call adds another Data component that loads into the same `defaults`.
class DataTest : public testing_support::WorldTest {
   protected:
    // The two statics outlive a fixture, so they are cleared here and again in the destructor;
    // otherwise a test could start with state that another one published.
    DataTest() {
        Data::saver = nullptr;
        Data::consts = nullptr;
        defaults.soft = 25;
        defaults.picks = 2;
        game::HeroData hero;
        hero.name = "hero17";
        hero.xp = 3;
        hero.level = 1;
        defaults.heroes = {hero};
        defaults.inventory = {"Sword"};
        defaults.monsterSpawners = {{"Hut1", 0}, {"Hut2", 4}};
    }
    ~DataTest() override {
        Data::saver = nullptr;
        Data::consts = nullptr;
    }
    // The game state component as a scene has it: created with its asset set.
    Data& MakeData() {
        auto& go = scene.CreateObject("Data");
        // Activation is what loads the state, so the object stays inactive until `_saver` is set.
        // Added to an active object, the component would look for its asset at once and log an
        // error.
        go.SetActive(false);
        auto& data = go.AddComponent<Data>();
        data._saver = &defaults;
        go.SetActive(true);
        return data;
    }
    // A later run: the store comes back from its file and the asset from its defaults.
    void Restart() { Preferences::Close(); }
    static std::string Saved() { return Preferences::GetString("Save"); }

    // The preferences file lies in this folder; PrefsFile() lets a test write that file by hand.
    TempDataFolder folder;
    // Loading writes straight into this object, so values from one load are still there at the
    // next unless the test resets them.
    Saver defaults;
};

TEST_F(DataTest, FirstStartKeepsTheAssetAndPauseWritesTheCompleteDocumentToStorage) {
    MakeData();
    // The asset itself is published, not a copy, which is why later tests can read loaded values
    // from either side.
    EXPECT_EQ(Data::saver.Get(), &defaults);
    EXPECT_EQ(engine::ToJsonText(*Data::saver), kDefaultDocument);
    // Starting up writes nothing: without a stored text the defaults stay in memory until a pause
    // or quit.
    EXPECT_FALSE(Preferences::HasKey("Save"));
    world.Pause(true);
    EXPECT_EQ(Saved(), kDefaultDocument);
    Restart();  // flushed on pause
    EXPECT_EQ(Saved(), kDefaultDocument);
    EXPECT_TRUE(log.Texts(LogLevel::Error).empty());
}

TEST_F(DataTest, OnlyPauseAndQuitWrite) {
    MakeData();
    // The steps share one world and run in this order, with quit last. `act` is a plain function
    // pointer, so the lambdas capture nothing and get the world as an argument.
    struct Step {
        const char* what;
        void (*act)(engine::World&);
        bool writes;
    } steps[] = {
        {"frames", [](engine::World& w) { w.RunFrames(3); }, false},
        {"resume", [](engine::World& w) { w.Pause(false); }, false},
        {"pause", [](engine::World& w) { w.Pause(true); }, true},
        {"resume after pause", [](engine::World& w) { w.Pause(false); }, false},
        {"quit", [](engine::World& w) { w.Quit(); }, true},
    };
    int coins = 100;
    for (const auto& s : steps) {
        const std::string before = Saved();
        // A new value before each step makes a write visible as a changed text: 101 for the
        // frames, 103 for the pause, 105 for quit. Without it, writing an unchanged state would
        // look like not writing.
        Data::saver->soft = ++coins;
        s.act(world);
        const bool wrote = Saved() != before;
        EXPECT_EQ(wrote, s.writes) << s.what;
        if (s.writes) {
            // The comma ends the number, so 103 cannot match the start of a longer one such as
            // 1030.
            EXPECT_NE(Saved().find("\"soft\":" + std::to_string(coins) + ","), std::string::npos) << s.what;
        }
    }
}

TEST_F(DataTest, DocumentWithOnlySoftKeepsEveryOtherDefault) {
    Preferences::SetString("Save", R"({"soft":999})");
    MakeData();
    std::string expected = kDefaultDocument;
    // "soft":25 is nine characters long. Only that piece is swapped, so the comparison below
    // covers the remaining members and their order as well.
    expected.replace(expected.find("\"soft\":25"), 9, "\"soft\":999");
    EXPECT_EQ(engine::ToJsonText(*Data::saver), expected);
}

TEST_F(DataTest, SavedGameReplacesListsWholeAndIgnoresUnknownMembers) {
    Preferences::SetString("Save",
                           R"({"heroes":[{"name":"a","xp":5},{"name":"a","level":3}],"monsterSpawners":[],"gems":7})");
    MakeData();
    // The stored list takes the place of the default one and is not merged by name or position:
    // hero17 is gone. The empty monsterSpawners likewise drops both huts, while soft, absent from
    // the text, stays at 25.
    ASSERT_EQ(Data::saver->heroes.size(), 2u);
    // Lookups by name find the first of equal names.
    EXPECT_EQ(game::FindByName(Data::saver->heroes, "a")->xp, 5);
    EXPECT_EQ(game::FindByName(Data::saver->heroes, "hero17"), nullptr);
    EXPECT_TRUE(Data::saver->monsterSpawners.empty());
    EXPECT_EQ(Data::saver->soft, 25);
    // The unknown member gems is passed over without an error line.
    EXPECT_TRUE(log.Texts(LogLevel::Error).empty());
}

TEST_F(DataTest, EmptyWeaponAndArmorRoundTripAsEmptyText) {
    defaults.heroes[0].weapon = "Axe";
    MakeData();
    // The asset had "Axe" here, so the empty text is a change made during play that has to be
    // stored.
    Data::saver->heroes[0].weapon.clear();
    world.Pause(true);
    EXPECT_NE(Saved().find(R"("weapon":"","armor":"")"), std::string::npos);
    Restart();
    // Nonempty values are put back so that only the stored empty texts can explain the result. An
    // empty text counts as a value; if it were taken for a missing member, "Axe" and "Mail" would
    // remain.
    defaults.heroes[0].weapon = "Axe";
    defaults.heroes[0].armor = "Mail";
    MakeData();
    EXPECT_EQ(Data::saver->heroes[0].weapon, "");
    EXPECT_EQ(Data::saver->heroes[0].armor, "");
}

// Pins the member order, the spacing and the nested forms of the document, so a reordered or
// renamed member shows up here.
TEST_F(DataTest, SmallKnownSaverIsWrittenByteForByte) {
    Saver s;
    s.soft = 7;
    s.level = 1;
    // Writing does not clamp: -1 goes out as it is, although loading a picks of -1 gives 0.
    s.picks = -1;
    s.savedSlots = {{"Castle", 0}, {"Mill", 2}};
    game::HeroData h;
    h.name = "hero0";
    h.hp = 200;
    h.xp = 12;
    h.level = 0;
    h.armor = "Mail";
    s.heroes = {h};
    // Built from a name alone, the obstacle is written with index 0.
    s.obstacles = {game::ObstacleData("Rock1")};
    // Equal items are both kept; the inventory is a list, not a set.
    s.inventory = {"Sword", "Sword"};
    s.monsterSpawners = {{"Hut3", 1}};
    s.clickCastleButton = true;
    s.itemClick = true;
    EXPECT_EQ(
        engine::ToJsonText(s),
        R"({"soft":7,"level":1,"picks":-1,"savedSlots":[{"name":"Castle","level":0},{"name":"Mill","level":2}],)"
        R"("heroes":[{"name":"hero0","hp":200,"xp":12,"level":0,"weapon":"","armor":"Mail"}],)"
        R"("obstacles":[{"name":"Rock1","index":0}],"inventory":["Sword","Sword"],"monsterSpawners":[{"name":"Hut3","count":1}],)"
        R"("showHandCastleButton":false,"firstUpgradeButton":false,"clickCastleButton":true,"clickUpgradeButton":false,)"
        R"("ShowMosterWinButton":false,"clickFightButton":false,"newItem":false,"pointItem":false,"itemClick":true})");
}

TEST_F(DataTest, UnreadableSaveIsKeptUnderAnotherKeyAndSurvivesThePauseThatReplacesSave) {
    // Broken syntax is only one cause. A root that is an array or a text, nesting 100000 deep, and
    // 1e400, which is beyond the range of a double, also make the whole document unreadable, so
    // the level 1 after the nested arrays is not taken either.
    const std::string texts[] = {
        "garbage",
        R"({"soft":500,"picks":3,"heroes":[{"name":"hero)",  // truncated
        R"([{"soft":500}])",
        R"("just text")",
        // Overflowed the stack inside the parser before the text could be kept.
        R"({"soft":)" + std::string(100000, '[') + std::string(100000, ']') + R"(,"level":1})",
        R"({"soft":1e400})",
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(text.substr(0, 40));
        // Removes the copy kept in the round before, which would otherwise hold the first key and
        // push this text to the next one.
        Preferences::DeleteAll();
        Preferences::SetString("Save", text);
        // Flushing and then closing the store makes the text pass through the file before it is
        // loaded, as in a real next start.
        ASSERT_TRUE(Preferences::Flush());
        Restart();
        log.Clear();
        MakeData();
        // Nothing may leak from a text that fails halfway: the truncated one has soft 500 and
        // picks 3 ahead of its break, yet the defaults must come out whole.
        EXPECT_EQ(engine::ToJsonText(*Data::saver), kDefaultDocument);
        EXPECT_EQ(log.Texts(LogLevel::Error).size(), 1u);
        EXPECT_EQ(Preferences::GetString("Save.unreadable"), text);

        // The pause overwrites "Save" with the defaults, so from here on the copy under the other
        // key is the only one left of the player's text.
        world.Pause(true);
        Restart();
        EXPECT_EQ(Saved(), kDefaultDocument);
        EXPECT_EQ(Preferences::GetString("Save.unreadable"), text);
    }
}

TEST_F(DataTest, SaveThatIsNotATextIsUnreadableAndKeptLikeAnyOther) {
    struct Case {
        const char* file;  // the preferences file
        const char* kept;
    } cases[] = {
        {R"({"Save":42})", "42"},
        {R"({"Save":-0.5})", "-0.5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        // The store is closed before the file is replaced; left open, it would go on serving the
        // values it holds in memory.
        Preferences::Close();
        std::filesystem::remove(folder.path / "preferences.json.unreadable");
        // SetString stores texts, so a number under "Save" has to be put into the file by hand.
        TempDataFolder::Write(folder.PrefsFile(), c.file);
        log.Clear();
        MakeData();
        EXPECT_EQ(engine::ToJsonText(*Data::saver), kDefaultDocument);
        EXPECT_EQ(log.Texts(LogLevel::Error),
                  std::vector<std::string>{
                      "Save is unreadable (not a text); starting from the defaults, the text is kept under "
                      "\"Save.unreadable\""});
        world.Pause(true);
        Restart();
        EXPECT_EQ(Saved(), kDefaultDocument);
        // The number is kept in its written form, now as a text: 42 becomes "42".
        EXPECT_EQ(Preferences::GetString("Save.unreadable"), c.kept);
    }
}

TEST_F(DataTest, MemberOfTheWrongTypeKeepsItsDefaultWhileTheRestLoads) {
    // Three spots have the wrong type: soft is a text, the hero's xp is a text, and the second
    // inventory item is a number. The members around them are valid and must load.
    const std::string text =
        R"({"soft":"lots","picks":7,"heroes":[{"name":"a","xp":"x","level":2}],"inventory":["Axe",3],"newItem":true})";
    Preferences::SetString("Save", text);
    MakeData();
    EXPECT_EQ(Data::saver->soft, 25);
    EXPECT_EQ(Data::saver->picks, 7);
    ASSERT_EQ(Data::saver->heroes.size(), 1u);
    EXPECT_EQ(Data::saver->heroes[0].name, "a");
    // A list element starts from HeroData's own values, not from the hero at the same place in the
    // asset, so the result is 0 and not hero17's 3.
    EXPECT_EQ(Data::saver->heroes[0].xp, 0);
    EXPECT_EQ(Data::saver->heroes[0].level, 2);
    // One bad item rejects the whole list: "Axe" is dropped along with the 3, and the default
    // inventory stays.
    EXPECT_EQ(Data::saver->inventory, std::vector<std::string>{"Sword"});
    EXPECT_TRUE(Data::saver->newItem);
    auto errors = log.Texts(LogLevel::Error);
    // The problems of one text share a single error line, where each is named by its path, such as
    // heroes[0].xp.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("soft"), std::string::npos);
    EXPECT_NE(errors[0].find("heroes[0].xp"), std::string::npos);
    // The player's original text outlives the next save.
    world.Pause(true);
    Restart();
    EXPECT_EQ(Preferences::GetString("Save.unreadable"), text);
}

TEST_F(DataTest, SavedNumbersOutOfRangeAreClampedAndTheTextIsKept) {
    // Limits differ by member: a hero's level stops at 1000000 and a spawner's count at
    // 1000000000, while soft accepts the largest int, 2147483647. Negative values become 0 in the
    // clamped members, but the top-level level has no limit here, so -7 stays -7.
    struct Case {
        const char* text;
        int (*read)(const Saver&);
        int expected;
        const char* problem;  // empty: in range, nothing logged or kept
    } cases[] = {
        {R"({"heroes":[{"name":"a","level":2147483647}]})", [](const Saver& s) { return s.heroes[0].level; }, 1000000,
         "heroes[0].level: 2147483647 is out of range, read as 1000000"},
        {R"({"soft":-5})", [](const Saver& s) { return s.soft; }, 0, "soft: -5 is out of range, read as 0"},
        {R"({"picks":-1})", [](const Saver& s) { return s.picks; }, 0, "picks: -1 is out of range, read as 0"},
        {R"({"heroes":[{"name":"a"},{"name":"b","xp":-3}]})", [](const Saver& s) { return s.heroes[1].xp; }, 0,
         "heroes[1].xp: -3 is out of range, read as 0"},
        {R"({"savedSlots":[{"name":"Castle","level":-2}]})", [](const Saver& s) { return s.savedSlots[0].level; }, 0,
         "savedSlots[0].level: -2 is out of range, read as 0"},
        {R"({"obstacles":[{"name":"Rock","index":-1}]})", [](const Saver& s) { return s.obstacles[0].index; }, 0,
         "obstacles[0].index: -1 is out of range, read as 0"},
        {R"({"monsterSpawners":[{"name":"Hut1","count":2147483647}]})",
         [](const Saver& s) { return s.monsterSpawners[0].count; }, 1000000000,
         "monsterSpawners[0].count: 2147483647 is out of range, read as 1000000000"},
        {R"({"soft":2147483647})", [](const Saver& s) { return s.soft; }, 2147483647, ""},
        {R"({"heroes":[{"name":"a","level":1000000}]})", [](const Saver& s) { return s.heroes[0].level; }, 1000000, ""},
        {R"({"level":-7})", [](const Saver& s) { return s.level; }, -7, ""},  // only kept and written back
    };
    // Owns the assets until the test ends, because the Data components of earlier rounds stay in
    // the scene and still point to theirs.
    std::vector<std::unique_ptr<Saver>> savers;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Preferences::DeleteAll();
        Preferences::SetString("Save", c.text);
        log.Clear();
        // A new Saver per case keeps a clamped value of one round from being mistaken for the
        // result of the next.
        Saver& fresh = *savers.emplace_back(std::make_unique<Saver>());
        auto& go = scene.CreateObject("Data");
        go.SetActive(false);
        go.AddComponent<Data>()._saver = &fresh;
        go.SetActive(true);
        EXPECT_EQ(c.read(fresh), c.expected);
        if (*c.problem) {
            EXPECT_EQ(log.Texts(LogLevel::Error),
                      std::vector<std::string>{std::string("Save has numbers out of range, they are clamped (") +
                                               c.problem + "); the text is kept under \"Save.unreadable\""});
            EXPECT_EQ(Preferences::GetString("Save.unreadable"), c.text);
        } else {
            EXPECT_TRUE(log.Lines().empty());
            EXPECT_FALSE(Preferences::HasKey("Save.unreadable"));
        }
    }
    // Both kinds of problem in one text: one line.
    Preferences::SetString("Save", R"({"soft":"lots","picks":-1})");
    // The last case above kept nothing, so the first key is free for this text. In the line,
    // unreadable members come before clamped numbers.
    log.Clear();
    MakeData();
    EXPECT_EQ(log.Texts(LogLevel::Error),
              std::vector<std::string>{
                  "Save has unreadable members, their defaults are kept (soft: expected a whole number, got a text); "
                  "numbers out of range, they are clamped (picks: -1 is out of range, read as 0); the text is kept "
                  "under \"Save.unreadable\""});
}

TEST_F(DataTest, ADifferentUnreadableTextDoesNotReplaceAnEarlierKeptOne) {
    // The first key already holds a different text, so the new one goes to the next number and the
    // older copy stays as it was.
    Preferences::SetString("Save.unreadable", "first broken");
    Preferences::SetString("Save", "second broken");
    MakeData();
    EXPECT_EQ(Preferences::GetString("Save.unreadable"), "first broken");
    EXPECT_EQ(Preferences::GetString("Save.unreadable.2"), "second broken");
    // The same text seen again (a second scene with Data) is not copied twice.
    MakeData();
    // No pause has come between the two loads, so "Save" still holds "second broken", which is
    // found under the second key.
    EXPECT_FALSE(Preferences::HasKey("Save.unreadable.3"));
}

TEST_F(DataTest, OnlyTheLastThreeUnreadableTextsAreKept) {
    // Copies an earlier version left behind, when every unreadable text got a key of its own.
    Preferences::SetString("Save.unreadable.4", "old 4");
    Preferences::SetString("Save.unreadable.5", "old 5");
    struct Case {
        const char* text;  // the next unreadable "Save"
        std::vector<std::string> kept;
        const char* key;  // where the error line says the text is
    };
    // The three keys run from oldest to newest. A new text takes the next free key; once they are
    // full, the oldest is dropped and the others move down, so "four" turns one, two, three into
    // two, three, four. A text seen again keeps its place and is not renewed: "three" stays
    // second.
    const Case cases[] = {
        {"one", {"one"}, "Save.unreadable"},
        {"two", {"one", "two"}, "Save.unreadable.2"},
        {"one", {"one", "two"}, "Save.unreadable"},  // seen before: not copied again
        {"three", {"one", "two", "three"}, "Save.unreadable.3"},
        {"four", {"two", "three", "four"}, "Save.unreadable.3"},
        {"three", {"two", "three", "four"}, "Save.unreadable.2"},
        {"five", {"three", "four", "five"}, "Save.unreadable.3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Preferences::SetString("Save", c.text);
        log.Clear();
        MakeData();
        std::vector<std::string> kept;
        // Read in key order, so the comparison checks the position of each text and not just its
        // presence.
        for (const char* key : {"Save.unreadable", "Save.unreadable.2", "Save.unreadable.3"})
            if (Preferences::HasKey(key)) kept.push_back(Preferences::GetString(key));
        EXPECT_EQ(kept, c.kept);
        // The leftover keys 4 and 5 must be gone from the first round on, even though two of the
        // three places are still free then.
        EXPECT_FALSE(Preferences::HasKey("Save.unreadable.4"));
        EXPECT_FALSE(Preferences::HasKey("Save.unreadable.5"));
        auto errors = log.Texts(LogLevel::Error);
        ASSERT_EQ(errors.size(), 1u);
        // The closing quote belongs to the match; without it "Save.unreadable" would also be found
        // in "Save.unreadable.2".
        EXPECT_NE(errors[0].find(std::string("kept under \"") + c.key + "\""), std::string::npos) << errors[0];
    }
}

TEST_F(DataTest, WithoutAnAssetTheErrorIsLoggedAndNothingIsSaved) {
    auto& data = scene.CreateObject("Data").AddComponent<Data>();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Data has no Saver asset; the game state cannot be loaded"));
    EXPECT_FALSE(Data::saver);
    // The component still publishes itself through consts; only saver stays empty, and the pause
    // below has to cope with that.
    EXPECT_EQ(Data::consts.Get(), &data);
    world.Pause(true);
    EXPECT_FALSE(Preferences::HasKey("Save"));
}

TEST_F(DataTest, SavedProgressComesBackInTheNextRun) {
    MakeData();
    Data::saver->soft = 1234;
    Data::saver->savedSlots.emplace_back("Castle", 0);
    game::FindByName(Data::saver->monsterSpawners, "Hut1")->count = 2;
    world.Pause(true);
    Restart();
    // This asset has no "Hut2", no saved slots and its own soft, so what is found in it below must
    // come from the stored text.
    Saver nextRun;
    nextRun.monsterSpawners = {{"Hut1", 0}};
    auto& go = scene.CreateObject("Data2");
    go.SetActive(false);
    auto& data = go.AddComponent<Data>();
    data._saver = &nextRun;
    go.SetActive(true);
    // The first Data is still in the scene; the component activated last takes over the static.
    EXPECT_EQ(Data::saver.Get(), &nextRun);
    EXPECT_EQ(nextRun.soft, 1234);
    ASSERT_EQ(nextRun.savedSlots.size(), 1u);
    EXPECT_EQ(nextRun.savedSlots[0].name, "Castle");
    EXPECT_EQ(game::FindByName(nextRun.monsterSpawners, "Hut2")->count, 4);
}

// Holds coins that are not in the state yet, as loot on the ground does.
class PendingCoins final : public engine::Component, public game::IBeforeSave {
   public:
    int coins = 0;
    // Setting coins to 0 makes the handover happen once; otherwise a second write would add the
    // same coins again.
    void BeforeSave() override {
        if (Data::saver) Data::saver->soft += coins;
        coins = 0;
    }
};

TEST_F(DataTest, WhatIsHeldOutsideTheStateIsMovedInBeforeEveryWrite) {
    struct Case {
        const char* what;
        void (*leave)(engine::World&);
    };
    const Case cases[] = {
        {"pause", [](engine::World& w) { w.Pause(true); }},
        {"quit", [](engine::World& w) { w.Quit(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Preferences::DeleteAll();
        // Loading and the handover both write into `defaults`, so the first round leaves 45 there.
        defaults.soft = 25;
        // Each case gets its own world, so the quit does not touch the fixture's and no component
        // of one case takes part in the next.
        engine::World run;
        engine::Scene& main = run.CreateScene("Main");
        auto& dataObject = main.CreateObject("Data");
        dataObject.SetActive(false);
        dataObject.AddComponent<Data>()._saver = &defaults;
        dataObject.SetActive(true);
        // Made after the state component, and one of them inactive: neither may be missed.
        auto& held = main.CreateObject("Loot").AddComponent<PendingCoins>();
        held.coins = 15;
        auto& asleep = main.CreateObject("Asleep");
        asleep.AddComponent<PendingCoins>().coins = 5;
        asleep.SetActive(false);
        c.leave(run);
        // 25 from the asset, 15 from the loot and 5 from the inactive object make 45. Missing
        // either holder would give 30 or 40.
        EXPECT_NE(Saved().find(R"({"soft":45,)"), std::string::npos) << Saved();
    }
}

}  // namespace
