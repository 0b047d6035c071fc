/*
 * Checks how records are written to and read from the .NET binary record format, first as bytes in
 * memory and then as files on disk. Each record type lists its fields in Describe, which serves
 * both directions: writing follows the order of the calls, while reading finds members by name.
 * Expected and damaged inputs are put together by hand with NrbfBytes, so the layout is checked
 * against something other than the writer itself. The RecordFileOnDiskTest cases add what a file
 * brings with it: a missing file, replacement as a whole, moving a bad file aside and a failed
 * write.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdint>
#include <string>
#include <vector>

#include "NrbfBytes.h"
#include "TempDataFolder.h"
#include "engine/core/Log.h"
#include "engine/storage/DateTime.h"
#include "engine/storage/Nrbf.h"
#include "engine/storage/RecordFile.h"

using engine::DateTime;
using engine::DateTimeKind;
using engine::LogLevel;
using engine::RecordFileLoad;
using testing_support::NrbfBytes;
using testing_support::TempDataFolder;

namespace {

// The library name written with each record. Reading does not depend on it: a test below loads a
// record from a library of another name.
constexpr const char* kLibrary = "Tests, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";

struct Settings {
    float sound = 1;
    float music = 1;
    // The names are those stored in the file and the order of the calls is the order on disk, so
    // changing either changes the format.
    void Describe(engine::Fields& f) {
        f("sound", sound);
        f("music", music);
    }
};

// Holds one field of each kind these tests store besides float: a date, a text, a list of texts
// and an int.
struct Progress {
    DateTime saveTime;
    std::string last;
    std::vector<std::string> opened;
    std::int32_t count = 0;
    void Describe(engine::Fields& f) {
        f("saveTime", saveTime);
        f("last", last);
        f("opened", opened);
        f("count", count);
    }
    // Compares every field, so a field added here but forgotten in Describe shows up as a failed
    // round trip once a test gives it a value.
    bool operator==(const Progress&) const = default;
};

struct WithBool {
    bool flag = false;
    void Describe(engine::Fields& f) { f("flag", flag); }
};

// Builds a list record of three members. "_items" holds only the id of an array, so the caller has
// to append the array itself under the same arrayId. Size and version are free, which lets tests
// build lists that contradict their array.
NrbfBytes ListRecord(std::int32_t id, std::int32_t arrayId, std::int32_t size, std::int32_t version) {
    NrbfBytes b;
    b.U8(4).I32(id).Text(engine::StringListClass).I32(3).Text("_items").Text("_size").Text("_version");
    b.U8(6).U8(0).U8(0).U8(8).U8(8).U8(9).I32(arrayId).I32(size).I32(version);
    return b;
}

// The start of a Progress file: the root class with its member list, up to its values.
NrbfBytes ProgressHead() {
    // Ends where the values begin. The caller appends them in the order saveTime, last, opened,
    // count, and after them the list and its array.
    NrbfBytes b;
    b.Header().Library(2, kLibrary).U8(5).I32(1).Text("Progress").I32(4);
    b.Text("saveTime").Text("last").Text("opened").Text("count");
    b.U8(0).U8(1).U8(3).U8(0).U8(13).Text(engine::StringListClass).U8(8).I32(2);
    return b;
}

TEST(RecordFileTest, FloatsAreWrittenAsTheClassOfTheRecordWithItsMembersInOrder) {
    std::string problem;
    const std::string bytes = engine::WriteRecordBytes(Settings{1, 0}, {"Settings", kLibrary}, problem);
    NrbfBytes want;
    want.Header().Library(2, kLibrary).U8(5).I32(1).Text("Settings").I32(2).Text("sound").Text("music");
    // The values stand bare after the type part, in member order: 1 for sound, then 0 for music.
    want.U8(0).U8(0).U8(11).U8(11).I32(2).F32(1).F32(0).End();
    EXPECT_EQ(bytes, want.s) << problem;
}

TEST(RecordFileTest, AListIsItsOwnRecordWithItsCapacityItsSizeAndItsVersion) {
    Progress p;
    p.saveTime = {638'000'000'000'000'000, DateTimeKind::Local};
    p.last = "Level2";
    p.opened = {"Level1", "Level2"};
    p.count = 5;
    std::string problem;
    const std::string bytes = engine::WriteRecordBytes(p, {"Progress", kLibrary}, problem);

    NrbfBytes want = ProgressHead();
    // A local time keeps its local ticks and carries the local kind in its top bits.
    want.I64(static_cast<std::int64_t>(0x8000000000000000ull | 638'000'000'000'000'000ull));
    // The root holds just the id 4 for its list, and count follows at once. Ids run in the order
    // of writing: root 1, library 2, the text of last 3, list 4, array 5, items 6 and 7. "Level2"
    // is written twice, as 3 and as 7, since the writer does not share equal texts.
    want.String(3, "Level2").U8(9).I32(4).I32(5);
    want.s += ListRecord(4, 5, 2, 2).s;
    // Two items added to a new list give it room for four.
    want.U8(17).I32(5).I32(4).String(6, "Level1").String(7, "Level2").U8(13).U8(2).End();
    EXPECT_EQ(bytes, want.s) << problem;

    Progress back;
    ASSERT_TRUE(engine::ReadRecordBytes(bytes, back, "Progress", problem)) << problem;
    EXPECT_EQ(back, p);
}

TEST(RecordFileTest, CapacityGrowsAsAListsDoes) {
    struct Case {
        std::size_t items, capacity;
    };
    // Room starts at 4 with the first item and doubles when it is full: 5 items need 8, and 17 go
    // through 4, 8 and 16 to 32. An empty list has no room at all.
    for (const Case& c : {Case{0, 0}, Case{1, 4}, Case{4, 4}, Case{5, 8}, Case{17, 32}}) {
        Progress p;
        p.opened.assign(c.items, "L");
        std::string problem;
        const std::string bytes = engine::WriteRecordBytes(p, {"Progress", kLibrary}, problem);
        engine::nrbf::Document doc;
        ASSERT_TRUE(engine::nrbf::Read(bytes, doc, problem)) << problem;
        // The list has id 4 because the root, the library and the text of last take 1 to 3, even
        // when that text is empty.
        const auto* list = doc.Class(4);
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(doc.Strings(list->Find("_items")->value.id)->items.size(), c.capacity) << c.items;
        EXPECT_EQ(list->Find("_size")->value.AsInt32(), static_cast<std::int32_t>(c.items));
        Progress back;
        ASSERT_TRUE(engine::ReadRecordBytes(bytes, back, "Progress", problem)) << problem;
        // The unused slots must not come back as empty texts: reading goes by "_size", not by the
        // length of the array.
        EXPECT_EQ(back.opened, p.opened);
    }
}

TEST(RecordFileTest, ReadingTakesMembersByNameAndSharedTextsByReference) {
    // Members in another order, one the record does not know, the last level's text shared
    // with the list and a list with spare room and a version of its own.
    NrbfBytes b;
    b.Header().Library(2, "Another, Version=2.0.0.0").U8(5).I32(1).Text("Progress").I32(5);
    b.Text("extra").Text("count").Text("opened").Text("last").Text("saveTime");
    b.U8(0).U8(0).U8(3).U8(1).U8(0).U8(8).U8(8).Text(engine::StringListClass).U8(13).I32(2);
    // In file order: 99 for the unknown member, 3 for count, a reference to list 4, the text with
    // id 3, and a date. The date's top two bits are 01 for UTC, and the rest is 5 ticks.
    b.I32(99).I32(3).U8(9).I32(4).String(3, "Level1").I64(0x4000000000000000ll | 5);
    b.s += ListRecord(4, 5, 1, 17).s;
    // An array with room for 8: the first slot refers back to text 3, which was defined as the
    // value of last, and the other 7 are empty.
    b.U8(17).I32(5).I32(8).U8(9).I32(3).U8(13).U8(7).End();
    Progress p;
    std::string problem;
    ASSERT_TRUE(engine::ReadRecordBytes(b.s, p, "Progress", problem)) << problem;
    EXPECT_EQ(p.count, 3);
    EXPECT_EQ(p.last, "Level1");
    EXPECT_EQ(p.opened, (std::vector<std::string>{"Level1"}));
    EXPECT_EQ(p.saveTime, (DateTime{5, DateTimeKind::Utc}));
}

TEST(RecordFileTest, RecordsThatDoNotFitTheFileAreRefusedAndLeftAsTheyWere) {
    struct Case {
        const char* what;
        std::string bytes;
        std::string problem;
    };
    std::string problem;
    const std::string settings = engine::WriteRecordBytes(Settings{0, 0}, {"Settings", kLibrary}, problem);
    NrbfBytes nan;
    nan.Header().Library(2, kLibrary).U8(5).I32(1).Text("Progress").I32(4);
    // A complete file whose array has room for one item, so that only the claimed size is wrong.
    // Sizes 2 and -1 test both ends of the range.
    const auto list = [](std::int32_t size) {
        NrbfBytes b = ProgressHead();
        b.I64(0).U8(10).U8(9).I32(4).I32(0);
        b.s += ListRecord(4, 5, size, 0).s;
        b.U8(17).I32(5).I32(1).U8(10).End();
        return b.s;
    };
    // The date case has its top two bits clear, so all the rest are ticks: about 4.6e18, where the
    // year 9999 ends near 3.2e18. Each other case has one thing wrong as well, and the message
    // must name it.
    const Case cases[] = {
        {"another record", settings, "holds a Settings record, not Progress"},
        {"a missing member",
         NrbfBytes().Header().Library(2, kLibrary).U8(5).I32(1).Text("Progress").I32(0).I32(2).End().s,
         "has no member saveTime"},
        {"a member of another type",
         NrbfBytes()
             .Header()
             .Library(2, kLibrary)
             .U8(5)
             .I32(1)
             .Text("Progress")
             .I32(1)
             .Text("saveTime")
             .U8(0)
             .U8(8)
             .I32(2)
             .I32(0)
             .End()
             .s,
         "has a member saveTime of another type"},
        {"a date past the year 9999", ProgressHead().I64(0x3FFFFFFFFFFFFFFFll).U8(10).U8(10).I32(0).End().s,
         "has a member saveTime with a date after the year 9999"},
        {"a list that is not one", ProgressHead().I64(0).U8(10).String(4, "no").I32(0).End().s,
         "has a member opened that is not a list of texts"},
        {"a list longer than its room", list(2), "has a list opened of size 2 with room for 1"},
        {"a list of negative size", list(-1), "has a list opened of size -1 with room for 1"},
        {"a root that is a text", NrbfBytes().Header().String(1, "Progress").End().s, "holds no record"},
    };
    for (const Case& c : cases) {
        Progress p;
        // Reading is all or nothing. In the list cases saveTime and last are read without trouble
        // before opened fails, so filling the record directly would already have lost "kept".
        p.last = "kept";
        EXPECT_FALSE(engine::ReadRecordBytes(c.bytes, p, "Progress", problem)) << c.what;
        EXPECT_EQ(problem, c.problem) << c.what;
        EXPECT_EQ(p.last, "kept") << c.what;
    }

    NrbfBytes notFinite;
    notFinite.Header().Library(2, kLibrary).U8(5).I32(1).Text("Settings").I32(2).Text("sound").Text("music");
    // 0x7FC00000 is the bit pattern of a NaN, written as an int because both take four bytes. The
    // sound before it is valid, so the message has to name music.
    notFinite.U8(0).U8(0).U8(11).U8(11).I32(2).F32(1).I32(0x7FC00000).End();
    Settings s;
    EXPECT_FALSE(engine::ReadRecordBytes(notFinite.s, s, "Settings", problem));
    EXPECT_EQ(problem, "has a member music that is not a finite number");
}

TEST(RecordFileTest, AFieldOfAnotherKindIsNotWritten) {
    std::string problem;
    // An empty result means failure here, and the reason in problem names the field.
    EXPECT_EQ(engine::WriteRecordBytes(WithBool{}, {"WithBool", kLibrary}, problem), "");
    EXPECT_EQ(problem, "field flag is of a kind a record file does not hold");
}

class RecordFileOnDiskTest : public ::testing::Test {
   protected:
    std::filesystem::path File() const { return folder.path / "Progress.dat"; }
    // Stands before the folder, so that it outlives it and is in place when the folder's
    // destructor resets the data path.
    engine::LogCapture log;
    TempDataFolder folder;
};

TEST_F(RecordFileOnDiskTest, AMissingFileIsTheDefaultsWithoutAWord) {
    Progress p;
    p.count = 4;
    // A missing file has a result of its own, apart from an unreadable one, since it is normal on
    // a first start. The record keeps what the caller put in, here 4.
    EXPECT_EQ(engine::LoadRecordFile(File(), "Progress", p), RecordFileLoad::Missing);
    EXPECT_EQ(p.count, 4);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(RecordFileOnDiskTest, ASavedRecordComesBackAndReplacesTheOldFileWhole) {
    Progress p;
    p.opened = {"Level1"};
    ASSERT_TRUE(engine::SaveRecordFile(File(), {"Progress", kLibrary}, p));
    p.opened.push_back("Level2");
    // The second save meets an existing file and must replace it, not add to it.
    ASSERT_TRUE(engine::SaveRecordFile(File(), {"Progress", kLibrary}, p));
    Progress back;
    EXPECT_EQ(engine::LoadRecordFile(File(), "Progress", back), RecordFileLoad::Loaded);
    EXPECT_EQ(back, p);
    // Counts the entries of the folder. One means that the .new file became the real one and did
    // not stay beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path), {}), 1) << "no .new file is left";
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(RecordFileOnDiskTest, UnreadableFilesAreLoggedMovedAsideAndReplacedByTheDefaults) {
    std::string problem;
    Progress saved;
    saved.opened = {"Level1", "Level2"};
    const std::string good = engine::WriteRecordBytes(saved, {"Progress", kLibrary}, problem);
    struct Case {
        const char* what;
        std::string bytes;
        std::string problem;
    };
    // The absurd length is refused by the limit alone, before room is made for 2147483647 items.
    // The too long file is one byte over its limit and is reported for its size, although its zero
    // bytes are no record either.
    const Case cases[] = {
        {"truncated", good.substr(0, good.size() - 1), "is truncated"},
        {"trailing bytes", good + "junk", "has 4 bytes after its end"},
        {"another record", engine::WriteRecordBytes(Settings{}, {"Settings", kLibrary}, problem),
         "holds a Settings record, not Progress"},
        {"an absurd length", NrbfBytes().Header().U8(17).I32(1).I32(0x7FFFFFFF).s,
         "has an array length of 2147483647, above the limit of 65536"},
        {"empty", "", "is truncated"},
        {"too long", std::string(engine::MaxRecordFileBytes + 1, '\0'), "is longer than 1048576 bytes"},
    };
    for (const Case& c : cases) {
        log.Clear();
        TempDataFolder::Write(File(), c.bytes);
        Progress p;
        // Not the 0 a new Progress has, so the comparison below tells keeping the caller's values
        // apart from resetting the record.
        p.count = 7;  // what the record held before: its defaults
        EXPECT_EQ(engine::LoadRecordFile(File(), "Progress", p), RecordFileLoad::Unreadable) << c.what;
        Progress defaults;
        defaults.count = 7;
        EXPECT_EQ(p, defaults) << c.what;
        const std::filesystem::path aside = File().string() + ".unreadable";
        EXPECT_EQ(log.Texts(LogLevel::Error),
                  (std::vector<std::string>{"Data file " + File().string() + " " + c.problem + "; moved to " +
                                            aside.string() + ", using the defaults"}))
            << c.what;
        EXPECT_FALSE(std::filesystem::exists(File())) << c.what;
        EXPECT_EQ(TempDataFolder::Read(aside), c.bytes) << c.what << ": kept as it was";
        // Keeps the plain name free for the next case, whose log line is expected to name exactly
        // this path.
        std::filesystem::remove(aside);
    }
}

TEST_F(RecordFileOnDiskTest, AFileThatCannotBeWrittenLeavesTheOldOneAndSaysSo) {
    Progress p;
    p.count = 1;
    ASSERT_TRUE(engine::SaveRecordFile(File(), {"Progress", kLibrary}, p));
    const std::string before = TempDataFolder::Read(File());
    // A folder where the new file would go stops the write before the rename.
    std::filesystem::create_directory(File().string() + ".new");
    // The inner folder keeps the outer one from being empty, so a plain remove cannot clear it out
    // of the way.
    std::filesystem::create_directory(File().string() + ".new/x");
    p.count = 2;
    EXPECT_FALSE(engine::SaveRecordFile(File(), {"Progress", kLibrary}, p));
    EXPECT_EQ(TempDataFolder::Read(File()), before);
    ASSERT_EQ(log.Texts(LogLevel::Error).size(), 1u);
    // A starts-with check: rfind from position 0 can match only there. The reason after the colon
    // comes from the failure and is not compared.
    EXPECT_EQ(log.Texts(LogLevel::Error)[0].rfind("Data file " + File().string() + " could not be written: ", 0), 0u);
}

}  // namespace
