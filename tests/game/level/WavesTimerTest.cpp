#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../support/TestWorld.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/level/WavesInfo.h"
#include "game/level/WavesTimer.h"

using namespace engine;

namespace {

class WavesTimerTest : public testing_support::WorldTest {
   protected:
    void Build(const std::vector<float>& timeouts, bool withInfo = true) {
        if (withInfo) scene.CreateObject("Waves").AddComponent<game::WavesInfo>().wavesTimeouts = timeouts;
        GameObject& ui = scene.CreateObjectDeferred("Timer");
        bar = &ui.AddComponent<Image>();
        current = &scene.CreateObjectDeferred("Wave", &ui.transform()).AddComponent<Label>();
        max = &scene.CreateObjectDeferred("Max", &ui.transform()).AddComponent<Label>();
        fx = &scene.CreateObjectDeferred("Flash", &ui.transform());
        timer = &ui.AddComponent<game::WavesTimer>();
        timer->timeBar = bar;
        timer->currentWaveText = current;
        timer->maxWaveNumberText = max;
        timer->highlightedFX = fx;
        scene.FinishConstruction(ui);
        Frames(1, 0);
    }
    Image* bar = nullptr;
    Label* current = nullptr;
    Label* max = nullptr;
    GameObject* fx = nullptr;
    game::WavesTimer* timer = nullptr;
};

TEST_F(WavesTimerTest, StartsAtWaveZeroOfTheLevelsWaves) {
    Build({2, 3, 4});
    EXPECT_EQ(current->text, "0");
    EXPECT_EQ(max->text, "3");
    EXPECT_FALSE(fx->activeSelf());
    EXPECT_EQ(timer->waves, (std::vector<float>{2, 3, 4}));
    EXPECT_EQ(timer->currentWave, 0);
    EXPECT_FLOAT_EQ(timer->currentTimeout, 2);
    EXPECT_FLOAT_EQ(timer->counter, 2);
    EXPECT_FALSE(timer->finished);
}

TEST_F(WavesTimerTest, EachWaitRunningOutCountsAWaveAndFlashesTheHighlight) {
    Build({2, 3});
    Seconds(1);
    EXPECT_NEAR(bar->fillAmount, 0.5f, 0.02f);
    EXPECT_EQ(current->text, "0");
    Seconds(1.02);
    EXPECT_EQ(current->text, "1");
    EXPECT_TRUE(fx->activeSelf());
    EXPECT_FLOAT_EQ(timer->currentTimeout, 3);
    EXPECT_NEAR(bar->fillAmount, 1.0f, 0.02f);
    Seconds(0.26);  // highlightedTO, 0.2 s
    EXPECT_FALSE(fx->activeSelf());
    Seconds(2.8);
    EXPECT_EQ(current->text, "2");
    EXPECT_TRUE(timer->finished);
    EXPECT_EQ(bar->fillAmount, 0);
    Seconds(5);
    EXPECT_EQ(current->text, "2");
    EXPECT_EQ(timer->currentWave, 2);
}

TEST_F(WavesTimerTest, WithoutWavesItShowsNoneAndStaysStill) {
    for (bool withInfo : {true, false}) {
        SCOPED_TRACE(withInfo ? "empty wave list" : "no wave info");
        Build({}, withInfo);
        EXPECT_EQ(max->text, "0");
        Seconds(3);
        EXPECT_EQ(current->text, "0");
        EXPECT_TRUE(timer->finished);
        EXPECT_FALSE(fx->activeSelf());
        Destroy(timer->gameObject());
        if (GameObject* info = scene.Find("Waves")) Destroy(*info);
        Frames(1);
    }
}

TEST_F(WavesTimerTest, TheHighlightStopsWhenTheTimerIsSwitchedOff) {
    Build({1, 5});
    Seconds(1.02);
    ASSERT_TRUE(fx->activeSelf());
    timer->SetEnabled(false);
    Seconds(1);
    // Its sequence ended where it stood: nothing hides the highlight any more.
    EXPECT_TRUE(fx->activeSelf());
    timer->SetEnabled(true);
    Seconds(1);
    EXPECT_TRUE(fx->activeSelf());
    EXPECT_EQ(current->text, "1");
}

}  // namespace
