/*
 * Adds the component to a scene and reads the calls it makes from a recording journal, together
 * with the key it hands over. The key comes from an environment variable, which must be set before
 * Create because the component acts as soon as it is added. A bad key changes the warnings but not
 * the sequence of calls.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>
#include <vector>

#include "TestWorld.h"
#include "engine/services/ServiceSettings.h"
#include "engine/services/Services.h"
#include "game/services/ProductAnalyticsInit.h"

using engine::LogLevel;
using engine::services::AnalyticsApiKey;
using Texts = std::vector<std::string>;

namespace {

class ProductAnalyticsInitTest : public testing_support::WorldTest {
   protected:
    // The variable belongs to the whole process and would otherwise reach the tests that run later
    // in it.
    ~ProductAnalyticsInitTest() override { unsetenv(AnalyticsApiKey.environment); }
    // No frame is run afterwards, so the tests also show that the calls are made by the time
    // AddComponent returns.
    void Create() { scene.CreateObject("Analytics").AddComponent<game::ProductAnalyticsInit>(); }
    engine::services::ServiceRecorder recorder;
};

TEST_F(ProductAnalyticsInitTest, CreationSetsTheServiceUpThenInitialisesItWithTheKey) {
    setenv(AnalyticsApiKey.environment, "9bbc5a3f01c6a6ff26c33a44c0892a52", 1);
    Create();
    // The three settings come before Initialize. The journal text says just "given" for the key;
    // its value is kept apart in journal.keys and compared below.
    EXPECT_EQ(recorder.journal.Texts(), (Texts{
                                            R"(productAnalytics.EnableLogging {on="true"})",
                                            R"(productAnalytics.TrackSessionEvents {on="true"})",
                                            R"(productAnalytics.UseAdvertisingIdForDeviceId {on="true"})",
                                            R"(productAnalytics.Initialize {apiKey="given"})",
                                        }));
    EXPECT_EQ(recorder.journal.keys.at("productAnalytics"), "9bbc5a3f01c6a6ff26c33a44c0892a52");
    EXPECT_TRUE(log.Texts(LogLevel::Warning).empty());
}

TEST_F(ProductAnalyticsInitTest, AMissingOrMalformedKeyIsAWarningAndTheServiceStillStarts) {
    struct Case {
        const char* key;
        const char* warning;
    };
    // An empty variable counts as no key. The second key has the right length but capital letters,
    // and the third has the right letters but 8 digits instead of 32.
    const Case cases[] = {
        {"",
         "No product-analytics API key is set (environment HEARTHOLD_ANALYTICS_API_KEY, or \"analyticsApiKey\" in "
         "settings.json)"},
        {"9B1F0E2D3C4A5B6F7E8D9C0B1A2F3E4D",
         "The product-analytics API key (\"analyticsApiKey\") is not 32 lowercase hexadecimal digits"},
        {"9b1f0e2d", "The product-analytics API key (\"analyticsApiKey\") is not 32 lowercase hexadecimal digits"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        log.Clear();
        recorder.journal.Clear();
        setenv(AnalyticsApiKey.environment, c.key, 1);
        Create();
        EXPECT_EQ(log.Texts(LogLevel::Warning), (Texts{c.warning}));
        // Three settings and Initialize make four. The assertion stops the test here, since back()
        // on an empty list would be undefined.
        ASSERT_EQ(recorder.journal.calls.size(), 4u);
        EXPECT_EQ(recorder.journal.calls.back().call, "Initialize");
    }
}

}  // namespace
