/*
 * Runs the component against a recorded social SDK whose start can succeed, fail or finish late,
 * and compares the calls made. The SDK's behaviour must be set before the first frame, since that
 * is when the component acts. The component is then destroyed, so a late success has to be handled
 * without it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestWorld.h"
#include "engine/services/Services.h"
#include "game/services/SocialSdkInit.h"

using Texts = std::vector<std::string>;

namespace {

class SocialSdkInitTest : public testing_support::WorldTest {
   protected:
    engine::services::ServiceRecorder recorder;
};

TEST_F(SocialSdkInitTest, TheAppActivationIsReportedOnceTheSdkIsInitialised) {
    struct Case {
        const char* what;
        bool initialized, succeeds, atOnce;
        Texts calls;
        bool failureLogged;
    };
    // Activation follows a successful start and is left out after a failed one; an SDK that is
    // already running is not started again.
    const Case cases[] = {
        {"already initialised", true, true, true, {"social.ActivateApp {}"}, false},
        {"initialised at once", false, true, true, {"social.Init {}", "social.ActivateApp {}"}, false},
        {"initialised later", false, true, false, {"social.Init {}", "social.ActivateApp {}"}, false},
        {"initialisation fails", false, false, true, {"social.Init {}"}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        recorder.journal.Clear();
        log.Clear();
        auto& social = recorder.social();
        social.SetInitialized(c.initialized);
        social.initSucceeds = c.succeeds;
        social.completeAtOnce = c.atOnce;
        auto& go = scene.CreateObject("Social");
        go.AddComponent<game::SocialSdkInit>();
        EXPECT_TRUE(recorder.journal.calls.empty());  // not before it is first started
        Frames(1);
        engine::Destroy(go);
        Frames(1);
        // Only the third row still has a start pending here. For the others this must add no call,
        // or the lists below would not match.
        social.CompleteInit();  // a late SDK finishes after the component is gone
        EXPECT_EQ(recorder.journal.Texts(), c.calls);
        EXPECT_EQ(log.Contains(engine::LogLevel::Warning, "Failed to initialize the social SDK"), c.failureLogged);
    }
}

}  // namespace
