/*
 * Runs the preferences store against real files in a throwaway folder and checks values, file
 * bytes and log lines. A typical test sets values or writes raw file text, drops the in-memory
 * store with Restart and reads back. Loading waits for the next access after Restart, so a Get or
 * HasKey call has to come before checks of the log or of files moved aside. Flush goes through a
 * neighbour file ending in .new, which some tests block, cut short or leave behind. The
 * DataPathTest cases cover which data folder is chosen.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <limits>
#include <string>
#include <vector>

#include "TempDataFolder.h"
#include "engine/core/Log.h"
#include "engine/storage/Preferences.h"

using engine::LogLevel;
using engine::Preferences;
using testing_support::TempDataFolder;

namespace {

class PreferencesTest : public ::testing::Test {
   protected:
    // A restart: what is not flushed is gone, the rest comes back from the file.
    void Restart() { Preferences::Close(); }
    // Declared before the folder, so it is built first and destroyed last and is in place while
    // the folder switches the data path in both directions.
    engine::LogCapture log;
    TempDataFolder folder;
};

TEST_F(PreferencesTest, ValuesSurviveAFlushAndRestartWithTheirTypes) {
    // Text that is itself JSON, with quotes, backslashes and a non-ASCII letter. In this raw
    // literal \n is a backslash and an n, so the flush has to escape the backslash and the load
    // has to undo exactly that.
    const std::string save = R"({"soft":12,"heroes":[{"name":"hero\"7","weapon":""}],"note":"a\nb ü"})";
    Preferences::SetString("Save", save);
    Preferences::SetString("empty", "");
    // The smallest int is spelled as a subtraction because 2147483648 does not fit an int literal.
    Preferences::SetInt("count", -2147483647 - 1);
    Preferences::SetInt("big", 2147483647);
    Preferences::SetFloat("ratio", 0.1f);
    Preferences::SetFloat("whole", 3.0f);
    ASSERT_TRUE(Preferences::Flush());
    Restart();

    EXPECT_EQ(Preferences::GetString("Save"), save);
    EXPECT_TRUE(Preferences::HasKey("empty"));
    EXPECT_EQ(Preferences::GetString("empty", "x"), "");
    EXPECT_EQ(Preferences::GetInt("count"), -2147483647 - 1);
    EXPECT_EQ(Preferences::GetInt("big"), 2147483647);
    EXPECT_EQ(Preferences::GetFloat("ratio"), 0.1f);
    EXPECT_EQ(Preferences::GetFloat("whole"), 3.0f);  // stays a float, not an int
    // Int and float are not converted into each other, even where it would be exact: 3.0f asked
    // for as an int gives the default 9, and the int "count" asked for as a float gives 1.5f
    // below.
    EXPECT_EQ(Preferences::GetInt("whole", 9), 9);
    // Another type than stored, or a missing key, gives the default.
    EXPECT_EQ(Preferences::GetInt("Save", 5), 5);
    EXPECT_EQ(Preferences::GetString("count", "d"), "d");
    EXPECT_EQ(Preferences::GetFloat("count", 1.5f), 1.5f);
    EXPECT_EQ(Preferences::GetString("missing", "d"), "d");
    // A wrong type or a missing key is an ordinary answer, so none of the reads above may log.
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(PreferencesTest, ChangesWithoutAFlushAreLostAndDeletesAreKeptByAFlush) {
    Preferences::SetInt("kept", 1);
    Preferences::SetInt("gone", 2);
    ASSERT_TRUE(Preferences::Flush());
    // The file still holds 1 at this point. If 10 came back after the restart, Set would be
    // writing through to disk.
    Preferences::SetInt("kept", 10);
    Preferences::SetInt("later", 3);
    Restart();
    EXPECT_EQ(Preferences::GetInt("kept"), 1);
    EXPECT_FALSE(Preferences::HasKey("later"));

    // The key now comes from the file and not from a Set in this run, so the flush has to leave
    // out a loaded key as well.
    Preferences::DeleteKey("gone");
    ASSERT_TRUE(Preferences::Flush());
    Restart();
    EXPECT_FALSE(Preferences::HasKey("gone"));
    EXPECT_TRUE(Preferences::HasKey("kept"));
}

TEST_F(PreferencesTest, FirstFlushCreatesTheDataFolder) {
    std::filesystem::path nested = folder.path / "a" / "b";
    // Neither "a" nor "b" exists yet. Both lie under the fixture's folder, so its destructor
    // removes them too.
    engine::SetPersistentDataPath(nested);
    Preferences::SetString("k", "v");
    ASSERT_TRUE(Preferences::Flush());
    EXPECT_EQ(TempDataFolder::Read(nested / Preferences::FileName), R"({"k":"v"})");
}

TEST_F(PreferencesTest, UnreadableFileIsMovedAsideUnchangedAndTheStoreStartsEmpty) {
    // Each text makes the whole file unusable, even where a good "Save" stands in it. 1e400 is
    // beyond a double and fails the parse, unlike 1e39 in the next test, which parses and costs
    // only its own member. The 100000 nested lists must end in a refusal and not in an exhausted
    // stack.
    struct Case {
        const char* what;
        std::string text;
    } cases[] = {
        {"garbage", "\x01\x02 not json at all \xff"},
        {"truncated", R"({"Save":"{\"soft\":1)"},
        {"empty file", ""},
        {"not an object", R"(["Save", 1])"},
        {"nested too deep", R"({"Save":"x","deep":)" + std::string(100000, '[') + std::string(100000, ']') + "}"},
        {"number too large for a double", R"({"Save":"x","n":1e400})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        log.Clear();
        // Frees the name for this case. With the previous copy still there, the file would go to a
        // name ending in .2.
        std::filesystem::remove(folder.path / "preferences.json.unreadable");
        TempDataFolder::Write(folder.PrefsFile(), c.text);
        Restart();
        // This call makes the store load, so the log and file checks have to follow it.
        EXPECT_FALSE(Preferences::HasKey("Save"));
        EXPECT_EQ(log.Texts(LogLevel::Error).size(), 1u);
        EXPECT_FALSE(std::filesystem::exists(folder.PrefsFile()));
        EXPECT_EQ(TempDataFolder::Read(folder.path / "preferences.json.unreadable"), c.text);
        // The store works on: the next flush writes a fresh file beside the kept one.
        Preferences::SetInt("n", 1);
        ASSERT_TRUE(Preferences::Flush());
        Restart();
        EXPECT_EQ(Preferences::GetInt("n"), 1);
    }
}

TEST_F(PreferencesTest, AMemberThatCannotBeAValueIsKeptAsideOnItsOwnAndTheRestLoads) {
    // These files parse as JSON, so only the one bad member is lost. The range must be checked
    // before narrowing: 4294967296 cut to 32 bits would pass as 0, and -2147483649 would wrap to
    // 2147483647.
    struct Case {
        const char* what;
        const char* member;  // the bad member, as the kept copy holds it
        const char* problem;
    } cases[] = {
        {"float beyond float range", R"({"volume":1e+39})", "a number out of range"},
        {"negative float beyond float range", R"({"volume":-1e+39})", "a number out of range"},
        {"whole number beyond int", R"({"volume":4294967296})", "a number out of range"},
        {"negative whole number beyond int", R"({"volume":-2147483649})", "a number out of range"},
        {"true or false", R"({"volume":true})", "a value of another kind"},
        {"null", R"({"volume":null})", "a value of another kind"},
        {"list", R"({"volume":[1,2]})", "a value of another kind"},
        {"object", R"({"volume":{"a":1}})", "a value of another kind"},
    };
    const std::filesystem::path aside = folder.path / "preferences.json.unreadable";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        log.Clear();
        std::filesystem::remove(aside);
        std::string text = c.member;
        // Inserts right after the opening brace, so {"volume":null} becomes
        // {"Save":"progress","ratio":0.5,"volume":null}. The two good members come first, and the
        // kept copy must hold neither of them.
        text.insert(1, R"("Save":"progress","ratio":0.5,)");
        TempDataFolder::Write(folder.PrefsFile(), text);
        Restart();
        EXPECT_EQ(Preferences::GetString("Save"), "progress");
        EXPECT_EQ(Preferences::GetFloat("ratio"), 0.5f);
        EXPECT_FALSE(Preferences::HasKey("volume"));
        EXPECT_EQ(TempDataFolder::Read(aside), c.member);
        // Compares the full list, so a second error line would fail the test as well as a
        // different wording.
        EXPECT_EQ(log.Texts(LogLevel::Error),
                  std::vector<std::string>{"Preferences file " + folder.PrefsFile().string() +
                                           " has unreadable members (\"volume\": " + c.problem + "); kept in " +
                                           aside.string() + ", the other members load"});
        // The next flush writes the file without the member, so it is not kept a second time.
        ASSERT_TRUE(Preferences::Flush());
        Restart();
        // Cleared before the read below, which does the reload, so the empty log proves that the
        // rewritten file loads without complaint.
        log.Clear();
        EXPECT_EQ(Preferences::GetString("Save"), "progress");
        EXPECT_TRUE(log.Lines().empty());
        EXPECT_FALSE(std::filesystem::exists(folder.path / "preferences.json.unreadable.2"));
    }
}

TEST_F(PreferencesTest, TheSameBadMembersSeenAgainAreNotCopiedTwice) {
    // A run that ends before any flush leaves them in the file.
    TempDataFolder::Write(folder.PrefsFile(), R"({"Save":"p","volume":1e39})");
    Restart();
    // The result does not matter. The call forces the first load, which makes the kept copy, and
    // no flush follows.
    Preferences::HasKey("Save");
    Restart();
    EXPECT_EQ(Preferences::GetString("Save"), "p");
    // The file says 1e39 and the copy 1e+39: the copy is written anew from the parsed value, not
    // cut out of the file's text.
    EXPECT_EQ(TempDataFolder::Read(folder.path / "preferences.json.unreadable"), R"({"volume":1e+39})");
    EXPECT_FALSE(std::filesystem::exists(folder.path / "preferences.json.unreadable.2"));
    // Both loads report the bad member, although only the first one makes a copy.
    EXPECT_EQ(log.Texts(LogLevel::Error).size(), 2u);
}

TEST_F(PreferencesTest, AFloatThatIsNotFiniteIsRefusedAndTheOldValueStays) {
    Preferences::SetString("Save", "progress");
    Preferences::SetFloat("volume", 0.75f);
    // JSON has no way to write infinity or NaN, so such a value has to be stopped in SetFloat,
    // before it can reach a flush.
    for (float bad : {std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
                      std::numeric_limits<float>::quiet_NaN()}) {
        SCOPED_TRACE(bad);
        log.Clear();
        Preferences::SetFloat("volume", bad);
        EXPECT_EQ(Preferences::GetFloat("volume"), 0.75f);
        EXPECT_EQ(
            log.Texts(LogLevel::Error),
            std::vector<std::string>{"Preferences: the float for \"volume\" is not finite; the old value is kept"});
    }
    // With no old value to fall back on, the refused key stays absent.
    Preferences::SetFloat("fresh", std::numeric_limits<float>::infinity());
    EXPECT_FALSE(Preferences::HasKey("fresh"));
    // The largest finite float, about 3.4e38, is the edge that must still pass both the check in
    // SetFloat and the range check on load.
    Preferences::SetFloat("largest", std::numeric_limits<float>::max());
    ASSERT_TRUE(Preferences::Flush());
    Restart();
    log.Clear();
    EXPECT_EQ(Preferences::GetString("Save"), "progress");
    EXPECT_EQ(Preferences::GetFloat("volume"), 0.75f);
    EXPECT_EQ(Preferences::GetFloat("largest"), std::numeric_limits<float>::max());
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(PreferencesTest, SecondUnreadableFileDoesNotReplaceTheFirstKeptCopy) {
    TempDataFolder::Write(folder.PrefsFile(), "first");
    Restart();
    // Loads and so moves "first" away, which leaves the path free for the second bad file.
    Preferences::HasKey("x");
    TempDataFolder::Write(folder.PrefsFile(), "second");
    Restart();
    Preferences::HasKey("x");
    EXPECT_EQ(TempDataFolder::Read(folder.path / "preferences.json.unreadable"), "first");
    EXPECT_EQ(TempDataFolder::Read(folder.path / "preferences.json.unreadable.2"), "second");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Preferences file " + folder.PrefsFile().string() +
                                                  " is not JSON; moved to " +
                                                  (folder.path / "preferences.json.unreadable.2").string() +
                                                  ", starting with empty preferences"));
}

TEST_F(PreferencesTest, AStoreThatOnlyLooksLeavesAnUnreadableFileWhereItIs) {
    TempDataFolder::Write(folder.PrefsFile(), R"({"Save": [1]})");
    // A store of its own on the same file. With Keep it reports the problem through problem() and
    // does not move the file.
    engine::PreferencesStore store(folder.PrefsFile(), engine::PreferencesStore::Unreadable::Keep);
    EXPECT_EQ(store.problem(), "has a value of another kind under \"Save\"");
    EXPECT_TRUE(store.Keys().empty());
    EXPECT_FALSE(std::filesystem::exists(folder.path / "preferences.json.unreadable"));
    // Writing would lose what the file holds.
    store.SetString("k", "v");
    EXPECT_FALSE(store.Flush());
    // The space after the colon is still there. A flush writes without spaces, so this shows that
    // the file was not rewritten.
    EXPECT_EQ(TempDataFolder::Read(folder.PrefsFile()), R"({"Save": [1]})");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Preferences file " + folder.PrefsFile().string() +
                                                  " has a value of another kind under \"Save\"; it is kept as it "
                                                  "is and not written"));
}

TEST_F(PreferencesTest, KeysComeInTextOrderAndAReadableFileHasNoProblem) {
    TempDataFolder::Write(folder.PrefsFile(), R"({"b": 1, "Save": "{}", "a": "x"})");
    engine::PreferencesStore store(folder.PrefsFile(), engine::PreferencesStore::Unreadable::Keep);
    EXPECT_EQ(store.problem(), "");
    // The order is by character code, not by alphabet: the capital S comes before the small a.
    EXPECT_EQ(store.Keys(), (std::vector<std::string>{"Save", "a", "b"}));
    store.DeleteKey("a");
    EXPECT_TRUE(store.Flush());
    // The whole file is written again in key order without spaces, and the deleted "a" is gone.
    // "Save" stays a text although it looks like an object.
    EXPECT_EQ(TempDataFolder::Read(folder.PrefsFile()), R"({"Save":"{}","b":1})");
}

TEST_F(PreferencesTest, FailedFlushKeepsTheOldFileAndTheChangesForTheNextFlush) {
    Preferences::SetString("Save", "old");
    ASSERT_TRUE(Preferences::Flush());
    const std::string before = TempDataFolder::Read(folder.PrefsFile());

    // The new file cannot be made where it has to go.
    std::filesystem::path fresh = folder.PrefsFile();
    fresh += ".new";
    // A folder that holds the name of the .new file makes opening that file fail, so the flush
    // stops before it touches the real one.
    std::filesystem::create_directory(fresh);
    Preferences::SetString("Save", "new");
    EXPECT_FALSE(Preferences::Flush());
    EXPECT_TRUE(log.Contains(
        LogLevel::Error, "Preferences could not be written to " + folder.PrefsFile().string() + ": Is a directory"));
    EXPECT_EQ(TempDataFolder::Read(folder.PrefsFile()), before);
    // A failed flush must leave the store dirty. No Set call comes before the next Flush, which
    // therefore has only the retained change to write.
    EXPECT_TRUE(Preferences::Store().dirty());

    std::filesystem::remove(fresh);
    EXPECT_TRUE(Preferences::Flush());
    Restart();
    EXPECT_EQ(Preferences::GetString("Save"), "new");
}

TEST_F(PreferencesTest, WriteThatStopsHalfwayLeavesTheOldFileWhole) {
    Preferences::SetString("Save", "old progress");
    ASSERT_TRUE(Preferences::Flush());
    const std::string before = TempDataFolder::Read(folder.PrefsFile());

    // A file size limit makes the write stop part way, as a full disk would.
    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    // By default SIGXFSZ ends the process. Ignored, it lets the write past the limit fail with an
    // error instead, so this has to be in place before the limit is.
    auto previous = signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    // Only the soft limit is lowered, because a process may raise that again up to the hard one.
    // 64 bytes lie far below the 4096 characters stored next.
    small.rlim_cur = 64;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    Preferences::SetString("Save", std::string(4096, 'x'));
    // The result is held back until the limit and the signal handler are restored, so that a
    // failing check does not write its own output under the limit.
    const bool flushed = Preferences::Flush();
    setrlimit(RLIMIT_FSIZE, &old);
    signal(SIGXFSZ, previous);

    EXPECT_FALSE(flushed);
    EXPECT_EQ(TempDataFolder::Read(folder.PrefsFile()), before);
    std::filesystem::path fresh = folder.PrefsFile();
    fresh += ".new";
    // The half-written file must be cleaned up by the failed flush itself.
    EXPECT_FALSE(std::filesystem::exists(fresh));
    Restart();
    EXPECT_EQ(Preferences::GetString("Save"), "old progress");
}

TEST_F(PreferencesTest, LeftoverNewFileOfAnInterruptedFlushIsIgnored) {
    Preferences::SetInt("n", 1);
    ASSERT_TRUE(Preferences::Flush());
    std::filesystem::path fresh = folder.PrefsFile();
    fresh += ".new";
    // Half a JSON text, as a flush cut off before its rename would leave it. Loading must not look
    // at it, and the next flush must be able to write over it.
    TempDataFolder::Write(fresh, R"({"n":)");
    Restart();
    EXPECT_EQ(Preferences::GetInt("n"), 1);
    EXPECT_TRUE(log.Lines().empty());
    Preferences::SetInt("n", 2);
    ASSERT_TRUE(Preferences::Flush());
    Restart();
    EXPECT_EQ(Preferences::GetInt("n"), 2);
}

TEST_F(PreferencesTest, TextThatIsNotUtf8DoesNotStopTheFlush) {
    Preferences::SetString("bad", "ab\xff");
    Preferences::SetInt("n", 4);
    ASSERT_TRUE(Preferences::Flush());
    Restart();
    EXPECT_EQ(Preferences::GetInt("n"), 4);
    // The byte 0xFF cannot occur in UTF-8. It comes back as the replacement character U+FFFD, the
    // three bytes EF BF BD, while "ab" before it is untouched.
    EXPECT_EQ(Preferences::GetString("bad"), "ab\xEF\xBF\xBD");
}

TEST(DataPathTest, DefaultFollowsXdgDataHomeThenHome) {
    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    const char* oldHome = std::getenv("HOME");
    // Copies, because the setenv and unsetenv calls below may invalidate what getenv returned. The
    // old pointers serve afterwards only to tell unset from empty.
    std::string keepXdg = oldXdg ? oldXdg : "", keepHome = oldHome ? oldHome : "";
    // An empty or a relative XDG_DATA_HOME counts as unset, so the last three cases all fall back
    // to the folder under HOME.
    struct Case {
        const char* xdg;  // null: unset
        const char* home;
        const char* expected;
    } cases[] = {
        {"/data/xdg", "/home/p", "/data/xdg/hearthold"},
        {nullptr, "/home/p", "/home/p/.local/share/hearthold"},
        {"", "/home/p", "/home/p/.local/share/hearthold"},
        {"relative/dir", "/home/p", "/home/p/.local/share/hearthold"},
    };
    for (const auto& c : cases) {
        if (c.xdg)
            setenv("XDG_DATA_HOME", c.xdg, 1);
        else
            unsetenv("XDG_DATA_HOME");
        setenv("HOME", c.home, 1);
        EXPECT_EQ(engine::DefaultPersistentDataPath(), std::filesystem::path(c.expected)) << (c.xdg ? c.xdg : "unset");
        // An empty path drops the chosen folder, so PersistentDataPath has to give the default for
        // this case's environment.
        engine::SetPersistentDataPath({});
        EXPECT_EQ(engine::PersistentDataPath(), std::filesystem::path(c.expected));
    }
    if (oldXdg)
        setenv("XDG_DATA_HOME", keepXdg.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
    if (oldHome) setenv("HOME", keepHome.c_str(), 1);
    engine::SetPersistentDataPath({});
}

TEST(DataPathTest, ChangingTheFolderReopensTheStoreThere) {
    engine::LogCapture log;
    TempDataFolder a;
    Preferences::SetString("where", "a");
    ASSERT_TRUE(Preferences::Flush());
    {
        // Its constructor moves the data path to b while a is still alive. The store must then
        // show b's empty folder and nothing it held for a.
        TempDataFolder b;
        EXPECT_EQ(engine::PersistentDataPath(), b.path);
        EXPECT_FALSE(Preferences::HasKey("where"));
        EXPECT_EQ(Preferences::Store().file(), b.path / "preferences.json");
    }
    // The destructor of b has reset the path to the default and not to a, so a has to be set again
    // by hand.
    engine::SetPersistentDataPath(a.path);
    EXPECT_EQ(Preferences::GetString("where"), "a");
}

}  // namespace
