// The default castle: its building tables, and the first minutes of a new game on the main map.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "../../engine/storage/TempDataFolder.h"
#include "../heroes/HeroScene.h"
#include "engine/audio/AudioOutput.h"
#include "engine/content/Content.h"
#include "engine/services/ServiceSettings.h"
#include "engine/storage/Preferences.h"
#include "game/castle/CastleView.h"
#include "game/castle/ShowBuildingInfo.h"
#include "game/castle/UpgradeButton.h"
#include "game/heroes/HeroArmature.h"

using namespace engine;
using game::CastleView;
using game::UpgradeCastle;
using game::UpgradeLevel;

namespace {

const UpgradeCastle* Named(const std::vector<UpgradeCastle>& buildings, const std::string& name) {
    for (const UpgradeCastle& b : buildings)
        if (b.Name == name) return &b;
    return nullptr;
}

class CastleContentTest : public testing_support::WorldTest {
   protected:
    CastleContentTest() : content(HEARTHOLD_CONTENT_DIR) {
        heroes_test::RegisterAllTypes();
        game::EventManager::instance = nullptr;
        game::NavigationProvider::instance = nullptr;
        game::CastleView::instance = nullptr;
        game::SpawnPoint::AdventurerParams.BonusHp = 0;
        game::SpawnPoint::AdventurerParams.BonusDmg = 0;
        engine::services::SetDefaultSettingsFile({});  // no later test reads this content's settings
        // As the executable does: settings nobody gave come from the content's own file.
        engine::services::SetDefaultSettingsFile(content.root() / engine::services::SettingsFileName);
        world.SetSceneSource(content.Scenes());
    }
    ~CastleContentTest() override {
        if (!world.quitting()) world.Quit();
        game::Game::Data::saver = nullptr;
        game::SpawnPoint::AdventurerParams.BonusHp = 0;
        game::SpawnPoint::AdventurerParams.BonusDmg = 0;
        Preferences::Close();
    }

    GameObject* Obj(const std::string& path) const {
        Scene* main = world.FindScene("Main");
        return main ? main->Find(path) : nullptr;
    }
    // A press on the button of that object, as the pointer makes it.
    void Press(const std::string& path) {
        GameObject* go = Obj(path);
        ASSERT_NE(go, nullptr) << path;
        Press(*go);
    }
    void Press(GameObject& go) {
        auto button = go.GetComponent<Button>();
        ASSERT_TRUE(button) << go.Path();
        ASSERT_TRUE(button->interactable && button->isActiveAndEnabled()) << go.Path() << " cannot be pressed";
        button->Click();
    }
    void PressEntry(const std::string& building) {
        for (auto& e : panel()->UpgradeButtons)
            if (e && e->UpgradeCastle() && e->UpgradeCastle()->Name == building) {
                Press(e->gameObject());
                return;
            }
        FAIL() << building << " is not offered";
    }
    // Runs until the castle's coin is out, then taps it.
    void CollectCoins(double limit = 12) {
        for (double t = 0; t < limit && !Obj("Castle/Generator/Coin")->activeSelf(); t += 1.0 / 60) Frames(1, 1.0 / 60);
        Press("Castle/Generator/Coin");
    }
    game::ShowBuildingInfo* panel() const {
        return Obj("UI/BuildingPanel")->GetComponent<game::ShowBuildingInfo>().Get();
    }
    std::string Text(const std::string& path) const {
        GameObject* go = Obj(path);
        auto label = go ? go->GetComponent<Label>() : Ref<Label>();
        return label ? label->text : "?";
    }
    int Heroes() const { return Obj("Heroes")->transform().childCount(); }
    game::Saver& saver() const { return *game::Game::Data::saver; }

    testing_support::TempDataFolder data;  // a new game
    Content content;
};

TEST_F(CastleContentTest, TheBuildingTablesKeepTheRulesTheCastleAndThePanelRelyOn) {
    GameObject& root = content.LoadTemplate("castle/Castle");
    auto view = root.GetComponent<CastleView>();
    ASSERT_TRUE(view);
    const auto& buildings = view->UpgradeCastles;
    ASSERT_EQ(buildings.size(), 4u);
    const char* names[] = {"Castle", "Mill", "House", "Barracks"};
    long long time = 0;
    int people = 0;
    std::set<const GameObject*> looks;
    for (std::size_t b = 0; b < buildings.size(); ++b) {
        const UpgradeCastle& building = buildings[b];
        SCOPED_TRACE(building.Name);
        EXPECT_EQ(building.Name, names[b]);
        EXPECT_TRUE(building.Go);
        EXPECT_FALSE(building.Icon.empty());
        EXPECT_FALSE(building.IconDark.empty());
        ASSERT_FALSE(building.Levels.empty());
        // The panel asks for the castle at the offered level: every level must be reachable.
        if (b > 0) {
            EXPECT_LE(building.LevelCount(), buildings[0].LevelCount());
        }
        for (int i = 0; i < building.LevelCount(); ++i) {
            const UpgradeLevel& level = building.Levels[static_cast<std::size_t>(i)];
            for (int v :
                 {level.Money, level.Time, level.advHp, level.advDmg, level.People, level.MoneySafe, level.Price})
                EXPECT_GE(v, 0) << "level " << i;
            if (i > 0) {
                EXPECT_GT(level.Price, building.Levels[static_cast<std::size_t>(i - 1)].Price) << "level " << i;
            }
            EXPECT_TRUE(level.upgradeObject) << "level " << i;
            EXPECT_TRUE(looks.insert(level.upgradeObject.Get()).second) << "level " << i << " shares a look";
            time += level.Time;
            people += level.People;
        }
    }
    EXPECT_LT(time, 10);  // the coin cycle stays positive
    // Every hero place has a head in the heal homes and a look in the hero skeleton.
    auto& skeleton = content.LoadAsset<SkeletonData>("heroes/HeroSkeleton");
    EXPECT_LE(people, 5);
    EXPECT_NE(skeleton.FindArmature(game::HeroArmatureName(people, 1, 1)), nullptr);

    // A new player: the castle's level 0 grants a hero, and its first upgrade costs no more
    // than the generator's first payout.
    EXPECT_GT(buildings[0].Levels[0].People, 0);
    EXPECT_LE(buildings[0].Levels[1].Price, CastleView::_baseCoins);
    EXPECT_GT(buildings[0].Levels[1].People, 0);

    for (const game::BlockedByObjects& lock : view->_blockedByObjects) {
        SCOPED_TRACE(lock.name);
        EXPECT_NE(Named(buildings, lock.name), nullptr);
        for (const game::SavedSlot& need : lock.blockedBy) {
            const UpgradeCastle* other = Named(buildings, need.name);
            ASSERT_NE(other, nullptr) << need.name;
            EXPECT_LT(need.level, other->LevelCount()) << need.name;
        }
    }
}

TEST_F(CastleContentTest, ANewPlayerBuildsTheCastleCollectsCoinsBuysTheFirstUpgradeAndGetsHeroes) {
    world.LoadSceneNow("Main");
    Frames(1);
    ASSERT_TRUE(game::Game::Data::saver);
    EXPECT_TRUE(Obj("Castle/BuildPopUp")->activeSelf());
    EXPECT_FALSE(Obj("UI/CastleButton")->GetComponent<Button>()->interactable);
    EXPECT_FALSE(Obj("UI/BuildingPanel")->activeSelf());
    Seconds(3);
    EXPECT_EQ(Heroes(), 0);

    Press("Castle/BuildPopUp/BuildButton");
    EXPECT_FALSE(Obj("Castle/BuildPopUp")->activeSelf());
    EXPECT_TRUE(Obj("Castle/Keep")->activeSelf());
    EXPECT_TRUE(Obj("Castle/Keep/Look0")->activeSelf());
    Frames(2);
    EXPECT_EQ(Heroes(), 1);

    CollectCoins();
    EXPECT_EQ(saver().soft, 50);
    EXPECT_EQ(Text("UI/Coins"), "50");

    Press("UI/CastleButton");
    ASSERT_TRUE(Obj("UI/BuildingPanel")->activeSelf());
    EXPECT_EQ(Text("UI/BuildingPanel/CastleLevel"), "    0");
    EXPECT_EQ(Text("UI/BuildingPanel/Upgrade/LevelText"), "Level 2");
    EXPECT_EQ(Text("UI/BuildingPanel/Upgrade/Price"), "50 <sprite=0>");
    EXPECT_EQ(Text("UI/BuildingPanel/Upgrade/Buy/Caption"), "Upgrade");
    EXPECT_EQ(Obj("UI/BuildingPanel/Upgrade/Buy")->GetComponent<Image>()->sprite, "ui/castle/buy_green");
    Press("UI/BuildingPanel/Upgrade/Buy");
    EXPECT_EQ(saver().soft, 0);
    Frames(2);
    EXPECT_EQ(Heroes(), 2);

    // Two more payouts build the mill, which pays more every cycle.
    CollectCoins();
    CollectCoins();
    EXPECT_EQ(saver().soft, 100);
    Press("UI/CastleButton");
    PressEntry("Mill");
    EXPECT_EQ(Text("UI/BuildingPanel/Upgrade/Buy/Caption"), "Build");
    Press("UI/BuildingPanel/Upgrade/Buy");
    EXPECT_EQ(saver().soft, 0);
    EXPECT_TRUE(Obj("Castle/Mill")->activeSelf());
    EXPECT_EQ(CastleView::instance->GenerateCoins(), 60);
    EXPECT_EQ(panel()->Current()->Name, "Mill");  // still selected after the purchase

    // Each shown object got its building animation; nothing else was reported but the heroes'
    // own lines (their damage, and the line of a hero reaching its waiting place).
    for (const std::string& line : log.Texts(LogLevel::Error))
        EXPECT_TRUE(line.rfind("Dmg", 0) == 0 || line == "AnimateBuilding" || line == "_attackCollider") << line;
    // The advert button says once that it is on; nothing else may warn.
    for (const std::string& line : log.Texts(LogLevel::Warning))
        EXPECT_TRUE(line.rfind("PlayReward enabled: ", 0) == 0) << line;

    world.Quit();
    const std::string save = Preferences::GetString("Save");
    EXPECT_NE(save.find(R"("savedSlots":[{"name":"Castle","level":1},{"name":"Mill","level":0}])"), std::string::npos)
        << save;
}

TEST_F(CastleContentTest, TheMainMapPlaysItsMusicAndEveryHeroSentOutPlaysTheWaveSound) {
    AudioRecording recording;
    world.LoadSceneNow("Main");
    Frames(1);
    EXPECT_EQ(recording.recorder().Texts(), (std::vector<std::string>{"start Music Track 0.6 loop"}));
    Press("Castle/BuildPopUp/BuildButton");
    Frames(2);
    ASSERT_EQ(Heroes(), 1);
    EXPECT_EQ(recording.recorder().Starts("WaveStart"), 1);
}

}  // namespace
