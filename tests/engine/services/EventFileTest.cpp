/*
 * Exercises the local services, which append their calls as JSON lines to the file
 * EventFile::FileName in the data folder. The fixture selects those services before and after a
 * test, keeps the file in a temporary folder and captures the log. The tests make calls through
 * the static Services accessors, then either parse the file with Lines() or search its raw text.
 * One test instead builds an EventFile and a RecordedAttribution itself, to aim them at a path
 * that cannot be written.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "../storage/TempDataFolder.h"
#include "engine/core/Log.h"
#include "engine/services/EventFile.h"
#include "engine/services/Services.h"

using namespace engine::services;
using testing_support::TempDataFolder;

namespace {

class EventFileTest : public ::testing::Test {
   protected:
    // The selection is shared by the whole process, so it is made on both sides of a test. The
    // members are already built when this body runs, and still alive when the destructor's body
    // runs.
    EventFileTest() { Services::UseLocal(); }
    ~EventFileTest() override { Services::UseLocal(); }

    // The file's lines as JSON, each without its time stamp (checked for its form instead).
    std::vector<nlohmann::ordered_json> Lines() const {
        // ordered_json keeps the members in the order of the file, so comparing dump() texts also
        // checks that order.
        std::vector<nlohmann::ordered_json> out;
        std::istringstream in(TempDataFolder::Read(folder.path / EventFile::FileName));
        for (std::string line; std::getline(in, line);) {
            // parse throws on a line that is not whole JSON, which fails the test.
            auto j = nlohmann::ordered_json::parse(line);
            EXPECT_TRUE(j["utc"].is_string());
            // The stamp differs on every run, so only its length of 24 characters is compared
            // before it is removed.
            EXPECT_EQ(j["utc"].get<std::string>().size(), std::string("2025-03-01T10:15:02.317Z").size());
            j.erase("utc");
            out.push_back(std::move(j));
        }
        return out;
    }

    engine::LogCapture log;
    TempDataFolder folder;
};

TEST_F(EventFileTest, TheLocalServicesAppendEveryCallAsOneLineInOrder) {
    Services::ProductAnalytics().EnableLogging(true);
    Services::ProductAnalytics().LogEvent("RV_click");
    // The number 0 is expected back as a bare JSON number, while the attribution call's "1" and
    // "2" below stay quoted texts.
    Services::ProductAnalytics().LogEvent("RV_finish", {{"Placement", std::string("boost")}, {"PROGRESS", 0}});
    Services::Attribution().SendEvent("timer", {{"time", "1"}, {"session_n", "2"}});
    bool completed = false;
    // The callback must have run by the end of the test, with no further step to finish the
    // initialisation.
    Services::Social().Init([&completed] { completed = true; });
    Services::Social().ActivateApp();

    const std::vector<std::string> expected = {
        R"({"service":"productAnalytics","call":"EnableLogging","values":{"on":"true"}})",
        R"({"service":"productAnalytics","call":"LogEvent","event":"RV_click","values":{}})",
        R"({"service":"productAnalytics","call":"LogEvent","event":"RV_finish","values":{"Placement":"boost","PROGRESS":0}})",
        R"({"service":"attribution","call":"SendEvent","event":"timer","values":{"time":"1","session_n":"2"}})",
        R"({"service":"social","call":"Init","values":{}})",
        R"({"service":"social","call":"ActivateApp","values":{}})",
    };
    std::vector<std::string> lines;
    for (const auto& j : Lines()) lines.push_back(j.dump());
    EXPECT_EQ(lines, expected);
    EXPECT_TRUE(completed);
    EXPECT_TRUE(Services::Social().IsInitialized());
}

TEST_F(EventFileTest, KeysAreNeverWrittenOnlyWhetherOneWasGiven) {
    const std::string apiKey = "5f769a49f0b95df764c7c63aad2ad007";
    const std::string devKey = "Qx7Lm2Np9Rt4Vw6Yz8Bc3D";
    Services::ProductAnalytics().Initialize(apiKey);
    Services::Attribution().InitSdk(devKey);
    Services::ProductAnalytics().Initialize("");

    // The raw text is searched, not the parsed members, so a key would be found wherever in a line
    // it stood.
    const std::string file = TempDataFolder::Read(folder.path / EventFile::FileName);
    EXPECT_EQ(file.find(apiKey), std::string::npos) << file;
    EXPECT_EQ(file.find(devKey), std::string::npos) << file;
    auto lines = Lines();
    // An ASSERT, because the indexes below need all three lines to exist.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].dump(), R"({"service":"productAnalytics","call":"Initialize","values":{"apiKey":"given"}})");
    EXPECT_EQ(lines[1].dump(), R"({"service":"attribution","call":"InitSdk","values":{"devKey":"given"}})");
    EXPECT_EQ(lines[2].dump(), R"({"service":"productAnalytics","call":"Initialize","values":{"apiKey":"missing"}})");
}

TEST_F(EventFileTest, EachLineGoesToTheDataFolderOfTheMomentOfTheCall) {
    Services::Attribution().StartSdk();
    TempDataFolder other;  // the game's data folder moves
    // The services are not selected again after the move, so the path has to be looked up at the
    // call and not kept from the first one.
    Services::Attribution().SendEvent("Tutorial", {});
    const std::string first = TempDataFolder::Read(folder.path / EventFile::FileName);
    const std::string second = TempDataFolder::Read(other.path / EventFile::FileName);
    EXPECT_NE(first.find("StartSdk"), std::string::npos);
    EXPECT_EQ(first.find("Tutorial"), std::string::npos);
    EXPECT_NE(second.find("\"event\":\"Tutorial\""), std::string::npos);
}

TEST_F(EventFileTest, AFileThatCannotBeWrittenIsReportedOnceAndTheGameGoesOn) {
    // A folder where the file should be: every append fails.
    std::filesystem::create_directories(folder.path / "blocked" / EventFile::FileName);
    EventFile file(folder.path / "blocked" / EventFile::FileName);
    RecordedAttribution attribution(file);
    // Three failing appends must leave one error in the log, not three.
    for (int i = 0; i < 3; ++i) attribution.SendEvent("Progress", {{"Value", "Hut1"}});
    ASSERT_EQ(log.Texts(engine::LogLevel::Error).size(), 1u);
    // rfind with position 0 only matches at the start; what follows that text is left open.
    EXPECT_EQ(log.Texts(engine::LogLevel::Error)[0].rfind("Service calls could not be written to ", 0), 0u);
}

TEST_F(EventFileTest, TextThatIsNotUtf8DoesNotStopTheLine) {
    // The byte 0xFF never occurs in valid UTF-8, and the JSON library's dump() throws on such text
    // by default.
    Services::ProductAnalytics().LogEvent("Progress", {{"Value", std::string("Hut\xff")}});
    auto lines = Lines();
    ASSERT_EQ(lines.size(), 1u);
    // EF BF BD is U+FFFD, the replacement character: the bad byte is exchanged and "Hut" before it
    // survives.
    EXPECT_EQ(lines[0]["values"]["Value"], "Hut\xEF\xBF\xBD");
}

}  // namespace
