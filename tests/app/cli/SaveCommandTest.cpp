/*
 * Runs app::RunSaveCommand inside the test process, with string streams for its input and outputs,
 * on a preferences store in a temporary folder. A test writes the store's text, runs a command,
 * then compares the exit code, the printed text and the files left behind. In these tests 0 means
 * done, 1 a save or store that was not readable or a reset not agreed to, and 2 bad arguments. The
 * saved game is JSON kept as a string inside the store's own JSON, which is why its quotes are
 * escaped.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "../../engine/storage/TempDataFolder.h"
#include "SaveCommand.h"
#include "engine/core/Log.h"

using testing_support::TempDataFolder;

namespace {

class SaveCommandTest : public ::testing::Test {
   protected:
    struct Result {
        int code;
        std::string out, err;
    };
    // The arguments start after the word "save", with "show" or "reset". An empty answer means the
    // input ends before anything is typed.
    Result Run(std::vector<std::string> args, const std::string& answer = "") {
        std::istringstream in(answer);
        std::ostringstream out, err;
        int code = app::RunSaveCommand(args, in, out, err);
        return {code, out.str(), err.str()};
    }
    std::string Dir() const { return folder.path.string(); }
    std::string Store() const { return TempDataFolder::Read(folder.PrefsFile()); }
    void WriteStore(const std::string& text) { TempDataFolder::Write(folder.PrefsFile(), text); }
    bool Exists(const std::string& name) const { return std::filesystem::exists(folder.path / name); }

    engine::LogCapture log;
    TempDataFolder folder;
};

TEST_F(SaveCommandTest, ShowPrintsTheSavePrettyInFieldOrderAndListsTheOtherKeys) {
    WriteStore(R"({"Save": "{\"soft\":12,\"savedSlots\":[{\"name\":\"Castle\",\"level\":1}],\"itemClick\":false}",)"
               R"( "rewardWatched": 3, "StartedDt": "2024-01-01"})");
    Result r = Run({"show", "--data-dir", Dir()});
    EXPECT_EQ(r.code, 0) << r.err;
    // The save's fields keep their stored order: itemClick stays last although it would sort
    // first. The other keys are sorted instead: StartedDt comes before rewardWatched, the reverse
    // of the store, as capitals sort before small letters.
    EXPECT_EQ(r.out, "Store: " + folder.PrefsFile().string() +
                         "\n"
                         "\"Save\":\n"
                         "{\n"
                         "  \"soft\": 12,\n"
                         "  \"savedSlots\": [\n"
                         "    {\n"
                         "      \"name\": \"Castle\",\n"
                         "      \"level\": 1\n"
                         "    }\n"
                         "  ],\n"
                         "  \"itemClick\": false\n"
                         "}\n"
                         "Other keys (2):\n"
                         "  StartedDt\n"
                         "  rewardWatched\n");
}

TEST_F(SaveCommandTest, ShowTellsANewGameFromAnUnreadableSave) {
    struct Case {
        const char* name;
        const char* store;  // empty: no store file
        int code;
        const char* line;
    };
    // A missing store or a store without a save is an ordinary new game and gives 0; a save that
    // is there but cannot be read gives 1. In the third case the inner text is cut off after the
    // colon, and show prints it as it stands.
    const Case cases[] = {
        {"no store yet", "", 0, "No preferences store in "},
        {"a store without a save", R"({"StartedDt": "x"})", 0, "\"Save\": none (a new game)\n"},
        {"a save that is not JSON", R"({"Save": "{\"soft\":"})", 1,
         "\"Save\": not readable (not JSON); its text:\n{\"soft\":\n"},
        {"a save that is a list", R"({"Save": "[1]"})", 1, "\"Save\": not readable (not a JSON object)"},
        {"a save stored as a number", R"({"Save": 5})", 1, "\"Save\": not readable (empty or not a text)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the store of the case before; the "no store yet" case depends on it. Removing a
        // file that does not exist is not an error.
        std::filesystem::remove(folder.PrefsFile());
        if (*c.store) WriteStore(c.store);
        Result r = Run({"show", "--data-dir", Dir()});
        EXPECT_EQ(r.code, c.code);
        EXPECT_NE(r.out.find(c.line), std::string::npos) << r.out;
    }
}

TEST_F(SaveCommandTest, AVeryDeepSaveIsRefusedWithoutBuildingIt) {
    // 200000 nested lists against a limit of 32. A parser that calls itself for each level could
    // run out of stack on such a text.
    std::string deep = std::string(200000, '[') + std::string(200000, ']');
    // The quotes are escaped once, so the store itself is valid, shallow JSON and the depth lies
    // only in the save's inner text.
    std::string escaped = "{\\\"soft\\\":" + deep + "}";
    WriteStore("{\"Save\": \"" + escaped + "\"}");
    Result r = Run({"show", "--data-dir", Dir()});
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.out.find("not readable (nested deeper than 32 levels)"), std::string::npos);
}

TEST_F(SaveCommandTest, AnUnreadableStoreIsLeftAsItIs) {
    WriteStore("{not json");
    for (const char* command : {"show", "reset"}) {
        SCOPED_TRACE(command);
        // The "y" is there so that a reset cannot pass merely by being declined; show is given it
        // as well.
        Result r = Run({command, "--data-dir", Dir()}, "y\n");
        EXPECT_EQ(r.code, 1);
        EXPECT_NE(r.err.find("is not JSON; nothing was changed"), std::string::npos) << r.err;
        EXPECT_EQ(Store(), "{not json");
        EXPECT_FALSE(Exists("preferences.json.unreadable"));
        EXPECT_FALSE(Exists("preferences.json.before-reset"));
    }
}

TEST_F(SaveCommandTest, ResetAsksAndKeepsACopyOfTheStoreBesideIt) {
    const std::string before = R"({"Save": "{\"soft\":40}", "rewardWatched": 1})";
    WriteStore(before);

    // Declining gives 1, not 0, so a script can tell that the save is still there; no copy is made
    // either.
    Result declined = Run({"reset", "--data-dir", Dir()}, "n\n");
    EXPECT_EQ(declined.code, 1);
    EXPECT_NE(declined.out.find("Remove the saved game in "), std::string::npos);
    EXPECT_NE(declined.out.find("Nothing was changed."), std::string::npos);
    EXPECT_EQ(Store(), before);
    EXPECT_FALSE(Exists("preferences.json.before-reset"));

    // The end of input counts as a refusal, so a run with nobody to answer removes nothing.
    Result silent = Run({"reset", "--data-dir", Dir()}, "");  // no answer at all
    EXPECT_EQ(silent.code, 1);
    EXPECT_EQ(Store(), before);

    // Spaces around the answer and capital letters do not matter.
    Result agreed = Run({"reset", "--data-dir", Dir()}, " Yes \n");
    EXPECT_EQ(agreed.code, 0) << agreed.err;
    // The store is written anew without the spaces it had, so only its content can be expected to
    // stay, not its exact text.
    EXPECT_EQ(Store(), R"({"rewardWatched":1})");  // the other keys stay
    // The copy, by contrast, matches the old store byte for byte.
    EXPECT_EQ(TempDataFolder::Read(folder.path / "preferences.json.before-reset"), before);
    EXPECT_NE(agreed.out.find("kept in " + (folder.path / "preferences.json.before-reset").string()),
              std::string::npos);

    // The save is already gone, so this succeeds without making a second copy.
    Result nothing = Run({"reset", "--data-dir", Dir(), "--yes"});
    EXPECT_EQ(nothing.code, 0);
    EXPECT_NE(nothing.out.find("nothing to reset"), std::string::npos);
    EXPECT_FALSE(Exists("preferences.json.before-reset.2"));
}

TEST_F(SaveCommandTest, ResetWithYesAsksNothingAndAnEarlierCopyIsNotReplaced) {
    WriteStore(R"({"Save": "{\"soft\":1}"})");
    ASSERT_EQ(Run({"reset", "--yes", "--data-dir", Dir()}).code, 0);
    WriteStore(R"({"Save": "{\"soft\":2}"})");
    // The second reset finds the name before-reset taken and adds ".2": the first copy still holds
    // soft 1, the new one soft 2. The option --yes works before or after --data-dir.
    Result r = Run({"reset", "--data-dir", Dir(), "--yes"});
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.out.find("Remove the saved game"), std::string::npos);
    EXPECT_EQ(TempDataFolder::Read(folder.path / "preferences.json.before-reset"), R"({"Save": "{\"soft\":1}"})");
    EXPECT_EQ(TempDataFolder::Read(folder.path / "preferences.json.before-reset.2"), R"({"Save": "{\"soft\":2}"})");
    // The save was the only key, so an empty object remains rather than no file.
    EXPECT_EQ(Store(), "{}");
}

TEST_F(SaveCommandTest, BadArgumentsAreOneLineAndExitCodeTwo) {
    struct Case {
        std::vector<std::string> args;
        const char* line;
    };
    // The option --yes belongs to reset alone, so show refuses it as unknown.
    const Case cases[] = {
        {{}, "hearthold: save needs a command: show or reset\n"},
        {{"load"}, "hearthold: unknown save command 'load'\n"},
        {{"show", "--yes"}, "hearthold: unknown argument '--yes' for save show\n"},
        {{"reset", "--data-dir"}, "hearthold: --data-dir needs a folder\n"},
        {{"show", "--data-dir", "/no/such/folder"}, "hearthold: data folder '/no/such/folder' does not exist\n"},
    };
    for (const Case& c : cases) {
        Result r = Run(c.args);
        EXPECT_EQ(r.code, 2);
        // Searching backwards from position 0 can match only at the very start, so the error must
        // begin with this line; more text may follow it.
        EXPECT_EQ(r.err.rfind(c.line, 0), 0u) << r.err;
        EXPECT_TRUE(r.out.empty());
    }
    // Unlike Run, this takes the arguments with the word "save" still in front.
    EXPECT_TRUE(app::IsSaveCommand({"save", "show"}));
    EXPECT_FALSE(app::IsSaveCommand({"--seconds", "3"}));
}

TEST_F(SaveCommandTest, WithoutADataDirTheGamesOwnFolderIsUsed) {
    WriteStore(R"({"Save": "{\"picks\":3}"})");  // the fixture's folder is the game's data folder
    Result r = Run({"show"});
    EXPECT_EQ(r.code, 0);
    // Finding the 3 written above shows that the command read this folder and not some other one.
    EXPECT_NE(r.out.find("\"picks\": 3"), std::string::npos) << r.out;
}

}  // namespace
