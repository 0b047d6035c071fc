// The rocks of the default game's RocksDemo, played through the pointer on a new game: the saved
// pick clears the first rock and the fog moves back; the second rock takes the local advert,
// whose screen counts down while it plays; the rock whose road is closed cannot be tapped; a
// restart finds both rocks gone and the fog where they left it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../engine/storage/TempDataFolder.h"
#include "../heroes/HeroScene.h"
#include "engine/camera/Camera.h"
#include "engine/content/Content.h"
#include "engine/input/Input.h"
#include "engine/services/LocalAds.h"
#include "engine/services/Services.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/UiPointer.h"
#include "engine/ui/UiRaycast.h"
#include "game/monsters/MonsterTypes.h"
#include "game/services/AdOverlay.h"
#include "game/services/PlayReward.h"
#include "game/services/ServiceTypes.h"

using namespace engine;
using Texts = std::vector<std::string>;

namespace {

// One run of the game over the test's data folder.
struct GameRun {
    explicit GameRun(Content& content) {
        UiPointer::Of(world);
        world.SetSceneSource(content.Scenes());
        world.LoadSceneNow("RocksDemo");
        world.RunFrames(1);
    }
    ~GameRun() {
        if (!world.quitting()) world.Quit();
        Preferences::Flush();
        Preferences::Close();
        game::Game::Data::saver = nullptr;
    }
    InputSystem& input() { return *world.GetSystem<InputSystem>(); }
    World world;
};

class RocksDemoSceneTest : public ::testing::Test {
   protected:
    RocksDemoSceneTest() : content(HEARTHOLD_CONTENT_DIR) {
        heroes_test::RegisterAllTypes();
        game::RegisterServiceTypes();
        game::RegisterMonsterTypes();
        game::EventManager::instance = nullptr;
        services::Services::UseAds(std::make_unique<services::LocalAds>(services::LocalAdSettings{}));
        services::SetDefaultSettingsFile(content.root() / services::SettingsFileName);
    }
    ~RocksDemoSceneTest() override {
        run.reset();
        services::Services::UseAds(nullptr);
        services::SetDefaultSettingsFile({});
    }
    void Start() {
        run.reset();
        game::EventManager::instance = nullptr;
        run = std::make_unique<GameRun>(content);
    }
    GameObject* Obj(const std::string& path) const {
        Scene* scene = run->world.FindScene("RocksDemo");
        return scene ? scene->Find(path) : nullptr;
    }
    void Seconds(double s) { run->world.RunFor(s, 1.0 / 60); }
    void TapAt(Vec2 screen) {
        run->input().PressPointer(0, screen);
        run->world.RunFrames(1);
        run->input().ReleasePointer(0, screen);
        run->world.RunFrames(1);
    }
    // A tap on an interface object, or on a world object where the camera shows it.
    void Tap(const std::string& path) {
        GameObject* go = Obj(path);
        ASSERT_NE(go, nullptr) << path;
        Vec2 at;
        if (!UiScreenPoint(*go, at)) {
            Vec3 p = Camera::main()->WorldToScreenPoint(go->transform().position() + Vec3{0, 0.5f, 0});
            at = {p.x, p.y};
        }
        TapAt(at);
    }
    bool Shown(const std::string& path) const {
        GameObject* go = Obj(path);
        return go && go->activeInHierarchy();
    }
    std::string Text(const std::string& path) const {
        auto label = Obj(path) ? Obj(path)->GetComponent<Label>() : Ref<Label>();
        return label ? label->text : "?";
    }
    float FogY() const { return Obj("Fog")->transform().position().y; }
    float PositionY(const char* p) const { return Obj(std::string("FogPositions/") + p)->transform().position().y; }
    game::Saver& Save() const { return *game::Game::Data::saver; }
    Texts Reports() const {
        Texts out;
        for (const auto& c : recorder.journal.calls)
            if (c.service == services::service_names::ProductAnalytics && c.call == "LogEvent")
                out.push_back(services::ToText(c));
        return out;
    }

    testing_support::TempDataFolder data;  // a new game
    LogCapture log;
    services::ServiceRecorder recorder;
    Content content;
    std::unique_ptr<GameRun> run;
};

TEST_F(RocksDemoSceneTest, APickAndAnAdvertClearTheTwoRocksAndARestartFindsThemGone) {
    Start();
    ASSERT_TRUE(Shown("Rocks/Rock1"));
    EXPECT_EQ(Text("UI/Picks"), "x1") << "the starting save holds a pick";
    EXPECT_FALSE(Shown("UI/RockPanel"));
    EXPECT_FLOAT_EQ(FogY(), PositionY("P0"));

    // The closed road's rock takes no tap at all.
    log.Clear();
    Tap("Rocks/Rock3");
    EXPECT_FALSE(Shown("UI/RockPanel"));
    EXPECT_FALSE(log.Contains("UserClick"));

    Seconds(2.5);  // the first advert loads meanwhile
    Tap("Rocks/Rock1");
    ASSERT_TRUE(Shown("UI/RockPanel"));
    EXPECT_EQ(Text("UI/RockPanel/Count"), "1");
    EXPECT_FALSE(Shown("UI/RockPanel/AdvertCover")) << "an advert is loaded";
    Tap("UI/RockPanel/UsePick");
    EXPECT_FALSE(Shown("Rocks/Rock1"));
    EXPECT_FALSE(Shown("UI/RockPanel"));
    EXPECT_EQ(Text("UI/Picks"), "x0");
    Seconds(2.1);
    EXPECT_NEAR(FogY(), PositionY("P1"), 1e-3);

    Tap("Rocks/Rock2");
    ASSERT_TRUE(Shown("UI/RockPanel"));
    Tap("UI/RockPanel/UsePick");
    EXPECT_TRUE(Shown("Rocks/Rock2")) << "no pick left";
    Tap("UI/RockPanel/Advert");
    ASSERT_TRUE(Shown("AdOverlay/Screen"));
    EXPECT_EQ(Text("AdOverlay/Screen/Countdown"), "Reward in 5 s");
    Tap("UI/RockPanel/UsePick");  // the advert's screen is in the way
    Seconds(2);
    EXPECT_EQ(Text("AdOverlay/Screen/Countdown"), "Reward in 3 s");
    EXPECT_TRUE(Shown("Rocks/Rock2"));
    Seconds(3.1);
    EXPECT_FALSE(Shown("AdOverlay/Screen"));
    EXPECT_FALSE(Shown("Rocks/Rock2"));
    EXPECT_EQ(Save().picks, 0);
    EXPECT_EQ(Reports(),
              (Texts{"productAnalytics.LogEvent RV_click {}",
                     R"(productAnalytics.LogEvent RV_start {Placement="rock"})", "productAnalytics.LogEvent RV_Temp {}",
                     R"(productAnalytics.LogEvent RV_finish {Placement="rock", PROGRESS=0})"}));
    Seconds(2.1);
    EXPECT_NEAR(FogY(), PositionY("P2"), 1e-3);
    ASSERT_EQ(Save().obstacles.size(), 2u);
    EXPECT_EQ(Save().obstacles[0].name, "Rock1");
    EXPECT_EQ(Save().obstacles[1].name, "Rock2");

    Start();  // the quit saved the game
    EXPECT_FALSE(Shown("Rocks/Rock1"));
    EXPECT_FALSE(Shown("Rocks/Rock2"));
    EXPECT_TRUE(Shown("Rocks/Rock3"));
    EXPECT_FLOAT_EQ(FogY(), PositionY("P2"));
}

TEST_F(RocksDemoSceneTest, TheAdvertButtonsCoverIsDecidedWhenThePanelOpensAndTakesTheTap) {
    Start();
    Tap("Rocks/Rock1");  // at once: the first advert is still loading
    ASSERT_TRUE(Shown("UI/RockPanel"));
    EXPECT_TRUE(Shown("UI/RockPanel/AdvertCover"));
    Tap("UI/RockPanel/AdvertCover");
    EXPECT_TRUE(Reports().empty()) << "the button behind the cover was not pressed";
    Seconds(3);
    EXPECT_TRUE(Shown("UI/RockPanel/AdvertCover")) << "loaded since, but decided when the panel opened";
    Tap("UI/RockPanel/Close");
    EXPECT_FALSE(Shown("UI/RockPanel"));
    Tap("Rocks/Rock1");
    EXPECT_FALSE(Shown("UI/RockPanel/AdvertCover"));
    Tap("UI/RockPanel/Advert");
    Seconds(5.5);
    EXPECT_FALSE(Shown("Rocks/Rock1")) << "cleared by the advert";

    // The next advert is still loading: the second rock's panel comes up covered. A press that
    // gets through all the same (by code here) only says that the advert is loading.
    Tap("Rocks/Rock2");
    EXPECT_TRUE(Shown("UI/RockPanel/AdvertCover"));
    auto reward = Obj("UI/RockPanel/Advert")->GetComponent<game::PlayReward>();
    ASSERT_TRUE(reward);
    recorder.journal.Clear();
    reward->Play();
    EXPECT_TRUE(Shown("AdOverlay/Loading"));
    EXPECT_EQ(Reports(), (Texts{"productAnalytics.LogEvent RV_click {}"}));
    Seconds(2.1);
    EXPECT_FALSE(Shown("AdOverlay/Loading"));
    EXPECT_TRUE(Shown("Rocks/Rock2"));
}

}  // namespace
