/*
 * Runs a loading scene frame by frame: the preloader waits half a second, loads "Main" with
 * activation held back, passes the progress to the bar and lets the scene in once it is loaded. A
 * scripted builder sets the progress of each step, and a watcher notes the fill of the bar late in
 * the frame, so tests compare the noted fills with the script. A frame lasts 0.02 s, so the wait
 * is still on after 24 frames and over after 26. The last test covers the button that loads
 * "Level1".
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "TestWorld.h"
#include "engine/ui/Image.h"
#include "game/foundation/LoadingBar.h"
#include "game/foundation/PreloaderController.h"
#include "game/foundation/SceneLoader.h"

using namespace engine;
using game::LoadingBar;
using game::PreloaderController;

namespace {

// A scene build that reports the shares it is given, one per step; 1 ends it.
class ScriptedBuild : public SceneBuilder {
   public:
    explicit ScriptedBuild(std::vector<float> shares) : shares_(std::move(shares)) {}
    float Step(Scene& s) override {
        // The root object is made in the first step only, however many steps follow.
        if (next_ == 0) s.CreateObject("MainRoot");
        // After the last share comes 1, so {0.5f} takes two steps and an empty list is finished in
        // the first.
        return next_ < shares_.size() ? shares_[next_++] : 1.0f;
    }

   private:
    std::vector<float> shares_;
    std::size_t next_ = 0;
};

// Notes each new fill of the bar late in every frame, after the sequences ran.
class BarWatcher : public Component {
   public:
    Ref<Image> image;
    std::vector<float>* values = nullptr;
    bool* barActive = nullptr;
    void LateUpdate() override {
        // Noted before the early return and stored in the fixture, so it can still be read after
        // the bar has gone with its scene.
        if (image) *barActive = image->gameObject().activeSelf();
        // -1 is the marker set by MakeLoadingScene; skipping it keeps `values` empty until the bar
        // is first written.
        if (!image || image->fillAmount == -1) return;
        // Only changes are noted: a fill held over many frames appears once, and a move back would
        // show up as an extra, smaller value.
        if (values->empty() || values->back() != image->fillAmount) values->push_back(image->fillAmount);
    }
};

class PreloaderControllerTest : public testing_support::WorldTest {
   protected:
    void UseBuild(std::vector<float> shares) {
        // The shares are captured by value and copied into each builder, so each load plays the
        // script from its start.
        world.SetSceneSource([this, shares](std::string_view name) -> std::unique_ptr<SceneBuilder> {
            requested.emplace_back(name);
            return std::make_unique<ScriptedBuild>(shares);
        });
    }
    // The loading scene: a preloader and its bar.
    void MakeLoadingScene() {
        auto& barObject = scene.CreateObject("LoadingBar");
        image = &barObject.AddComponent<Image>();
        image->fillAmount = -1;  // untouched marker
        bar = &barObject.AddComponent<LoadingBar>();
        bar->_image = image;
        auto& go = scene.CreateObject("Preloader");
        // Inactive until the bar is assigned, so the preloader already has it when it is
        // activated.
        go.SetActive(false);
        preloader = &go.AddComponent<PreloaderController>();
        preloader->_loadingBar = bar;
        go.SetActive(true);
        auto& watcher = scene.CreateObject("Watcher").AddComponent<BarWatcher>();
        watcher.image = image;
        watcher.values = &values;
        watcher.barActive = &barActiveAtLastLate;
    }
    std::vector<std::string> requested;
    std::vector<float> values;
    bool barActiveAtLastLate = true;
    Image* image = nullptr;
    LoadingBar* bar = nullptr;
    PreloaderController* preloader = nullptr;
};

TEST_F(PreloaderControllerTest, WaitsHalfASecondThenLoadsMainAndSwitchesToIt) {
    UseBuild({0.5f});
    MakeLoadingScene();
    EXPECT_EQ(PreloaderController::instance.Get(), preloader);
    Frames(24);  // 0.48 s
    EXPECT_TRUE(requested.empty());
    EXPECT_TRUE(values.empty());
    // 26 frames make 0.52 s, just past the wait.
    Frames(2);
    EXPECT_EQ(requested, (std::vector<std::string>{"Main"}));
    Frames(20);
    EXPECT_EQ(world.FindScene("Test"), nullptr);
    ASSERT_NE(world.FindScene("Main"), nullptr);
    EXPECT_NE(world.FindScene("Main")->Find("MainRoot"), nullptr);
    EXPECT_THAT(values, ::testing::Pointwise(::testing::FloatNear(1e-6f), std::vector<float>{0, 0.5f, 1}));
}

TEST_F(PreloaderControllerTest, BarFollowsProgressAndNeverMovesBack) {
    UseBuild({0.25f, 0.75f, 0.5f, 0.1f, 0.9f});
    MakeLoadingScene();
    Frames(60);
    ASSERT_NE(world.FindScene("Main"), nullptr);
    // 0.5 and 0.1 lie below the 0.75 already shown and leave no trace; 0.9 is the next fill to be
    // noted.
    EXPECT_THAT(values,
                ::testing::Pointwise(::testing::FloatNear(1e-6f), std::vector<float>{0, 0.25f, 0.75f, 0.9f, 1}));
}

TEST_F(PreloaderControllerTest, LoadReadyInTheFirstFrameFillsTheBarAtOnceAndHidesIt) {
    UseBuild({});  // built in its first step
    MakeLoadingScene();
    Frames(26);  // the load starts, activation held back
    ASSERT_TRUE(preloader->asyncLoad());
    EXPECT_FALSE(preloader->asyncLoad()->allowSceneActivation);
    EXPECT_TRUE(bar->gameObject().activeSelf());
    Frames(1);  // 0.9 is read: full bar, hidden, and the scene goes in at the end of this frame
    EXPECT_EQ(values, (std::vector<float>{0, 1}));
    EXPECT_FALSE(barActiveAtLastLate);
    EXPECT_NE(world.FindScene("Main"), nullptr);
    EXPECT_EQ(world.FindScene("Test"), nullptr);
}

TEST_F(PreloaderControllerTest, AllowBeforeTheLoadOnlyClearsLoadBlock) {
    UseBuild({0.5f});
    MakeLoadingScene();
    EXPECT_TRUE(preloader->LoadBlock);
    Frames(5);
    // Reaches Allow by its name through the object, whereas the next test calls the method
    // directly.
    preloader->gameObject().SendMessage("Allow");
    EXPECT_FALSE(preloader->LoadBlock);
    EXPECT_TRUE(requested.empty());
    // With the 5 frames above this makes 26, so the load has only just begun.
    Frames(21);
    // The load still holds activation back until it is loaded, then goes in.
    ASSERT_TRUE(preloader->asyncLoad());
    EXPECT_FALSE(preloader->asyncLoad()->allowSceneActivation);
    Frames(20);
    EXPECT_NE(world.FindScene("Main"), nullptr);
}

TEST_F(PreloaderControllerTest, AllowDuringTheLoadLetsTheSceneInOnceItIsBuilt) {
    UseBuild({0.1f, 0.2f, 0.3f, 0.4f});
    MakeLoadingScene();
    // 0.54 s: the load is running but has shares left to report, so the permission comes before
    // the scene is built.
    Frames(27);
    ASSERT_TRUE(preloader->asyncLoad());
    preloader->Allow();
    EXPECT_TRUE(preloader->asyncLoad()->allowSceneActivation);
    Frames(10);
    EXPECT_NE(world.FindScene("Main"), nullptr);
}

TEST_F(PreloaderControllerTest, TimeScaleZeroHoldsTheWait) {
    UseBuild({0.5f});
    MakeLoadingScene();
    world.time().timeScale = 0;
    // 100 frames would be 2 s at normal speed, four times the wait; it counts scaled time, which
    // stands still.
    Frames(100);
    EXPECT_TRUE(requested.empty());
}

TEST_F(PreloaderControllerTest, SceneLoaderReplacesTheScenesWithLevel1) {
    UseBuild({});
    auto& go = scene.CreateObject("Button");
    go.AddComponent<game::SceneLoader>();
    go.SendMessage("LoadScene");
    EXPECT_NE(world.FindScene("Test"), nullptr);  // at the end of the frame
    // The request is carried out as this frame ends, and the empty script lets the scene be built
    // in one step.
    Frames(1);
    EXPECT_EQ(requested, (std::vector<std::string>{"Level1"}));
    EXPECT_EQ(world.FindScene("Test"), nullptr);
    EXPECT_NE(world.FindScene("Level1"), nullptr);
}

}  // namespace
