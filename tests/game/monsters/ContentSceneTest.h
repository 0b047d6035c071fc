#pragma once
// A world on the real content with a new game in a data folder of its own, started as the
// executable starts it: every game type registered, settings nobody gave taken from the
// content's own settings file, and stand-in service keys of the right form in the player's.
// The class-level instances a scene sets are cleared on both sides of a test.
#include "../../engine/storage/TempDataFolder.h"
#include "../heroes/HeroScene.h"
#include "engine/content/Content.h"
#include "engine/services/ServiceSettings.h"
#include "engine/services/Services.h"
#include "game/monsters/MonsterTypes.h"
#include "game/services/ServiceTypes.h"

class ContentSceneTest : public testing_support::WorldTest {
   protected:
    ContentSceneTest() : content(HEARTHOLD_CONTENT_DIR) {
        heroes_test::RegisterAllTypes();
        game::RegisterServiceTypes();
        game::RegisterMonsterTypes();
        game::EventManager::instance = nullptr;
        game::NavigationProvider::instance = nullptr;
        engine::services::SetDefaultSettingsFile(content.root() / engine::services::SettingsFileName);
        world.SetSceneSource(content.Scenes());
        testing_support::TempDataFolder::Write(
            data.path / "settings.json",
            R"({"analyticsApiKey":"0123456789abcdef0123456789abcdef","attributionDevKey":"TestOnlyKey00000000000"})");
    }
    ~ContentSceneTest() override {
        game::Game::Data::saver = nullptr;
        game::Game::Data::consts = nullptr;
        engine::services::SetDefaultSettingsFile({});
    }

    testing_support::TempDataFolder data;
    engine::services::ServiceRecorder services;
    engine::Content content;
};
