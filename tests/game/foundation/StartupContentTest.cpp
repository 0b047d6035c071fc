// The game's own content: the loading scene brings up "Main" with the bus and the game state,
// and the state survives a quit and a new run.
#include <gtest/gtest.h>

#include <string>

#include "../../engine/storage/TempDataFolder.h"
#include "../heroes/HeroScene.h"
#include "TestWorld.h"
#include "engine/content/Content.h"
#include "engine/core/World.h"
#include "engine/services/EventFile.h"
#include "engine/services/Services.h"
#include "engine/storage/JsonSerializer.h"
#include "engine/storage/Preferences.h"
#include "game/foundation/Data.h"
#include "game/foundation/EventManager.h"
#include "game/foundation/FoundationTypes.h"
#include "game/foundation/PreloaderController.h"
#include "game/services/AnalyticsMediatorManager.h"
#include "game/services/AnalyticsTimerService.h"
#include "game/services/ServiceTypes.h"

using engine::Preferences;
using game::Game::Data;
using testing_support::TempDataFolder;

namespace {

// One run of the game, as the executable makes it.
struct GameRun {
    GameRun() {
        heroes_test::RegisterAllTypes();  // "Main" holds the castle, the heroes and their wiring
        game::RegisterServiceTypes();
        engine::services::Services::UseLocal();
        world.SetSceneSource(content.Scenes(8));
        world.LoadSceneNow("Loading");
    }
    ~GameRun() {
        if (!world.quitting()) world.Quit();
        Preferences::Flush();
        Preferences::Close();
    }
    engine::LogCapture log;
    engine::Content content{HEARTHOLD_CONTENT_DIR};
    engine::World world;
};

TEST(StartupContentTest, LoadingSceneReachesMainAndTheStateSurvivesAQuit) {
    TempDataFolder folder;
    {
        GameRun run;
        EXPECT_TRUE(game::PreloaderController::instance);
        run.world.RunFor(0.4);
        EXPECT_NE(run.world.FindScene("Loading"), nullptr);
        run.world.RunFor(1.0);
        EXPECT_EQ(run.world.FindScene("Loading"), nullptr);
        ASSERT_NE(run.world.FindScene("Main"), nullptr);
        ASSERT_TRUE(game::EventManager::instance);
        ASSERT_TRUE(Data::saver);
        // A new game: the asset's defaults, the huts of the main map.
        EXPECT_EQ(Data::saver->monsterSpawners.size(), 4u);
        EXPECT_NE(game::FindByName(Data::saver->monsterSpawners, "Hut1"), nullptr);
        EXPECT_FALSE(Data::saver->itemClick);
        // The analytics services came up in the loading scene and stay for the run.
        EXPECT_TRUE(game::AnalyticsMediatorManager::instance);
        ASSERT_TRUE(game::Controllers::Global::Analytics::AnalyticsTimerService::Instance);
        EXPECT_TRUE(game::Controllers::Global::Analytics::AnalyticsTimerService::Instance->isSessionActive());
        Data::saver->soft += 321;
        Data::saver->showHandCastleButton = true;  // with these coins the tutorial's first hand has been shown
        Data::saver->heroes.push_back({"hero5", 0, 2, 1, "", ""});
        run.world.Quit();
        EXPECT_TRUE(run.log.Texts(engine::LogLevel::Error).empty());
    }
    // What the game reported, for a designer to read.
    const std::string events = TempDataFolder::Read(folder.path / engine::services::EventFile::FileName);
    for (const char* call :
         {R"("service":"attribution","call":"InitSdk")", R"("service":"attribution","call":"StartSdk")",
          R"("service":"productAnalytics","call":"Initialize")", R"("service":"social","call":"ActivateApp")"})
        EXPECT_NE(events.find(call), std::string::npos) << call << "\n" << events;
    const std::string file = TempDataFolder::Read(folder.PrefsFile());
    EXPECT_NE(
        file.find(R"(\"heroes\":[{\"name\":\"hero5\",\"hp\":0,\"xp\":2,\"level\":1,\"weapon\":\"\",\"armor\":\"\"}])"),
        std::string::npos)
        << file;
    {
        // The content's asset is loaded afresh by a new run, then overlaid with the save.
        GameRun run;
        run.world.RunFor(1.5);
        ASSERT_TRUE(Data::saver);
        ASSERT_EQ(Data::saver->heroes.size(), 1u);
        EXPECT_EQ(Data::saver->heroes[0].name, "hero5");
        EXPECT_EQ(engine::ToJsonText(*Data::saver), Preferences::GetString("Save"));
    }
}

}  // namespace
