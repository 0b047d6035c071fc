/*
 * Checks where ReadSetting takes a value from: the environment variable first, then settings.json
 * in the data folder, then the shipped defaults file, and an empty text if none has it. The tests
 * write small JSON files, read settings back and compare, then look at the captured log for errors
 * and for leaked keys. The environment, the data path and the defaults file belong to the whole
 * process, so what a test changes there has to be undone.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>

#include "../storage/TempDataFolder.h"
#include "engine/core/Log.h"
#include "engine/services/ServiceSettings.h"

using engine::LogLevel;
using engine::services::AdSdkKey;
using engine::services::AnalyticsApiKey;
using engine::services::AttributionDevKey;
using engine::services::ReadSetting;
using engine::services::RewardedAdUnitId;
using engine::services::SetDefaultSettingsFile;
using testing_support::TempDataFolder;

namespace {

// The two keys differ, so a result shows which source it came from.
const char* const kFileKey = "0123456789abcdef0123456789abcdef";
const char* const kEnvKey = "fedcba9876543210fedcba9876543210";

class ServiceSettingsTest : public ::testing::Test {
   protected:
    ServiceSettingsTest() {
        // A variable set in the shell that starts the tests would win over the files written here.
        unsetenv(AnalyticsApiKey.environment);
        unsetenv(AttributionDevKey.environment);
    }
    ~ServiceSettingsTest() override {
        // setenv outlasts the test that called it; the destructor also clears up after a test that
        // an ASSERT ended early.
        unsetenv(AnalyticsApiKey.environment);
        unsetenv(AttributionDevKey.environment);
    }
    // Some tests call this repeatedly and expect the next ReadSetting to see the new text, so a
    // value kept from an earlier read would break them.
    void WriteSettings(const std::string& text) const { TempDataFolder::Write(folder.path / "settings.json", text); }
    // Nothing read from the settings may reach the log, whatever went wrong.
    void ExpectNoSecretLogged() const {
        // Only the two key constants are searched for, so a test relying on this check must use
        // them as its values.
        for (const auto& line : log.Texts()) {
            EXPECT_EQ(line.find(kFileKey), std::string::npos) << line;
            EXPECT_EQ(line.find(kEnvKey), std::string::npos) << line;
        }
    }
    engine::LogCapture log;
    TempDataFolder folder;
};

TEST_F(ServiceSettingsTest, TheEnvironmentComesBeforeTheSettingsFile) {
    WriteSettings(std::string(R"({"analyticsApiKey":")") + kFileKey +
                  R"(","attributionDevKey":"Dev0File0Key0Value0012"})");
    EXPECT_EQ(ReadSetting(AnalyticsApiKey), kFileKey);
    EXPECT_EQ(ReadSetting(AttributionDevKey), "Dev0File0Key0Value0012");

    // The last argument, 1, lets setenv replace a value that is already there.
    setenv(AnalyticsApiKey.environment, kEnvKey, 1);
    EXPECT_EQ(ReadSetting(AnalyticsApiKey), kEnvKey);
    EXPECT_EQ(ReadSetting(AttributionDevKey), "Dev0File0Key0Value0012");  // each setting on its own

    // An empty variable counts as unset.
    setenv(AnalyticsApiKey.environment, "", 1);
    EXPECT_EQ(ReadSetting(AnalyticsApiKey), kFileKey);
    EXPECT_TRUE(log.Texts().empty());
}

TEST_F(ServiceSettingsTest, AMissingSettingReadsEmptyWithoutComplaint) {
    EXPECT_EQ(ReadSetting(AnalyticsApiKey), "");  // no file at all
    // A JSON null counts as a missing member and is not reported, unlike a list, which the bad
    // file test expects as an error.
    WriteSettings(R"({"attributionDevKey":null})");
    EXPECT_EQ(ReadSetting(AnalyticsApiKey), "");
    EXPECT_EQ(ReadSetting(AttributionDevKey), "");
    EXPECT_TRUE(log.Texts().empty());
}

TEST_F(ServiceSettingsTest, TheShippedDefaultsComeLastAndAnEmptyMemberFallsThrough) {
    TempDataFolder shipped;
    const auto defaults = shipped.path / "defaults.json";
    TempDataFolder::Write(defaults, std::string(R"({"analyticsApiKey":")") + kFileKey + R"(","adSdkKey":"Shipped"})");
    engine::SetPersistentDataPath(folder.path);  // the second folder took the data path over
    // No settings.json has been written yet, so both values below can only come from this file.
    SetDefaultSettingsFile(defaults);
    EXPECT_EQ(ReadSetting(AnalyticsApiKey), kFileKey);
    EXPECT_EQ(ReadSetting(AdSdkKey), "Shipped");

    WriteSettings(std::string(R"({"analyticsApiKey":")") + kEnvKey + R"(","adSdkKey":""})");
    EXPECT_EQ(ReadSetting(AnalyticsApiKey), kEnvKey) << "the player's settings before the shipped ones";
    EXPECT_EQ(ReadSetting(AdSdkKey), "Shipped") << "an empty member counts as unset";

    setenv(AnalyticsApiKey.environment, "env", 1);
    EXPECT_EQ(ReadSetting(AnalyticsApiKey), "env");
    // Numbers and truth values read as their JSON text.
    WriteSettings(R"({"adSdkKey": 12.5, "rewardedAdUnitId": true})");
    // 12.5 comes back as the text "12.5", and the log must still be empty afterwards: these kinds
    // are accepted, not reported.
    EXPECT_EQ(ReadSetting(AdSdkKey), "12.5");
    EXPECT_EQ(ReadSetting(RewardedAdUnitId), "true");
    // Taken back so that later tests run without a defaults file.
    SetDefaultSettingsFile({});
    EXPECT_TRUE(log.Texts().empty());
    ExpectNoSecretLogged();
}

TEST_F(ServiceSettingsTest, ABadSettingsFileIsReportedWithoutItsContents) {
    struct Case {
        const char* what;
        std::string text;
        const char* logged;
    };
    // The brackets balance, so depth alone makes this text unacceptable: 100000 lists inside one
    // another.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    const Case cases[] = {
        {"not JSON", std::string("analyticsApiKey=") + kFileKey, "is not a JSON object"},
        {"not an object", std::string(R"([")") + kFileKey + R"("])", "is not a JSON object"},
        {"too deep", std::string(R"({"analyticsApiKey":")") + kFileKey + R"(","x":)" + deep + "}",
         "is not a JSON object"},
        {"not a text", std::string(R"({"analyticsApiKey":[")") + kFileKey + R"("]})",
         "\"analyticsApiKey\" is not a text"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears the errors of the case before, so that the count of one below belongs to this
        // case.
        log.Clear();
        WriteSettings(c.text);
        // In the "too deep" case the key stands complete before the nested part, yet it must not
        // be returned: a file is refused as a whole.
        EXPECT_EQ(ReadSetting(AnalyticsApiKey), "");
        ASSERT_EQ(log.Texts(LogLevel::Error).size(), 1u);
        EXPECT_NE(log.Texts(LogLevel::Error)[0].find(c.logged), std::string::npos) << log.Texts(LogLevel::Error)[0];
        ExpectNoSecretLogged();
    }
}

}  // namespace
