// The castle map as the game ships it, from the loading scene on: the castle is built and
// upgraded to two heroes, then a fight from the tap to the reward, monster by monster, until
// the first hut falls, the way behind it opens and the next hut wakes; a pause writes it all.
// A second start resumes the huts from what was saved.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>

#include "../heroes/HeroScene.h"
#include "ContentSceneTest.h"
#include "engine/content/Content.h"
#include "engine/physics/Collider2D.h"
#include "engine/services/ServiceSettings.h"
#include "engine/services/Services.h"
#include "engine/storage/Preferences.h"
#include "game/castle/CastleView.h"
#include "game/castle/UpdateCoinsSignal.h"
#include "game/combat/PositionHolder.h"
#include "game/combat/PositionProvider.h"
#include "game/monsters/DefendersSpawner.h"
#include "game/monsters/MonsterInfo.h"
#include "game/monsters/MonsterReward.h"
#include "game/monsters/MonsterTypes.h"
#include "game/monsters/MonsterView.h"
#include "game/monsters/ShowDamage.h"
#include "game/services/AnalyticsMediatorManager.h"
#include "game/services/ServiceTypes.h"

using namespace engine;

namespace {

class MainMapSceneTest : public ContentSceneTest {
   protected:
    MainMapSceneTest() {
        game::CastleView::instance = nullptr;
        game::SpawnPoint::AdventurerParams.BonusHp = 0;
        game::SpawnPoint::AdventurerParams.BonusDmg = 0;
    }
    ~MainMapSceneTest() override {
        game::CastleView::instance = nullptr;
        game::SpawnPoint::AdventurerParams.BonusHp = 0;
        game::SpawnPoint::AdventurerParams.BonusDmg = 0;
    }

    // As the game starts: the loading scene, which loads the map.
    void Start() {
        world.LoadSceneNow("Loading");
        ASSERT_TRUE(RunUntil([&] { return world.Find("Huts") != nullptr; }, 5));
        Frames(1);
        saver = game::Game::Data::saver.Get();
        ASSERT_NE(saver, nullptr);
    }
    // Frames of the fixed step until `done`, for at most `seconds`.
    bool RunUntil(const std::function<bool()>& done, double seconds) {
        for (double t = 0; t < seconds; t += 0.02) {
            if (done()) return true;
            Frames(1);
        }
        return done();
    }
    // Active or not.
    GameObject& Find(const char* path) const {
        GameObject* go = nullptr;
        for (auto& scene : world.Scenes())
            if (!go) go = scene->Find(path);
        EXPECT_NE(go, nullptr) << path;
        return *go;
    }
    game::DefendersSpawner& Hut(const char* name) const {
        return *Find((std::string("Huts/") + name + "/Hut").c_str()).GetComponent<game::DefendersSpawner>();
    }
    std::vector<GameObject*> Heroes() const {
        std::vector<GameObject*> out;
        for (Transform* t : Find("Heroes").transform().children())
            if (t->gameObject().activeInHierarchy()) out.push_back(&t->gameObject());
        return out;
    }
    std::vector<Vec3> MeleeSlots(const char* hut) const {
        std::vector<Vec3> out;
        for (Transform* t : Find((std::string("Huts/") + hut + "/Slots/Melee").c_str()).transform().children())
            out.push_back(t->position());
        return out;
    }
    int HeroesAt(const std::vector<Vec3>& spots) const {
        int n = 0;
        for (GameObject* hero : Heroes())
            for (Vec3 spot : spots)
                if (Vec2::Distance(hero->transform().position().xy(), spot.xy()) < 0.15f) ++n;
        return n;
    }
    std::vector<game::MonsterReward*> Loot() const {
        std::vector<game::MonsterReward*> out;
        for (Transform* t : Find("Feedback").transform().children())
            if (auto r = t->gameObject().GetComponent<game::MonsterReward>(); r && !r->collected())
                out.push_back(r.Get());
        return out;
    }
    int Saved(const char* hut) const {
        const game::SpawnerData* d = game::FindByName(saver->monsterSpawners, hut);
        return d ? d->count : -1;
    }
    std::vector<std::string> Progress() const {
        std::vector<std::string> out;
        for (const auto& call : services.journal.Texts("productAnalytics"))
            if (call.find(" Progress ") != std::string::npos) out.push_back(call);
        return out;
    }

    // The castle built, its first coins collected and spent on the stone keep: two heroes.
    void TwoHeroes() {
        auto* castle = game::CastleView::instance.Get();
        ASSERT_NE(castle, nullptr);
        castle->BuildCastle();
        ASSERT_TRUE(RunUntil([&] { return castle->accumulatedCoins >= 50; }, 12));
        castle->GetCoin();
        ASSERT_EQ(saver->soft, 50);
        Find("UI/CastleButton").GetComponent<Button>()->Click();
        ASSERT_TRUE(Find("UI/BuildingPanel").activeSelf());
        Find("UI/BuildingPanel/Upgrade/Buy").GetComponent<Button>()->Click();
        EXPECT_EQ(saver->soft, 0);
        ASSERT_TRUE(RunUntil([&] { return Heroes().size() == 2; }, 1));
        for (GameObject* hero : Heroes()) {
            EXPECT_EQ(hero->GetComponent<game::DamageTaker>()->hitpoints, 200);
            EXPECT_EQ(hero->GetComponentInChildren<game::AttackMelee>()->damage, 20);
        }
        game::EventManager::TriggerEvent(game::EventNames::UserClick, nullptr);  // a tap on the ground closes the panel
    }

    // The player taps the hut's monster and presses Fight; the heroes go and kill it.
    void FightTheMonsterOf(const char* hutName) {
        game::DefendersSpawner& hut = Hut(hutName);
        ASSERT_TRUE(RunUntil([&] { return static_cast<bool>(hut._lastUnit); }, 20));
        Ref<GameObject> monster = hut._lastUnit;
        // It stands at its defend point before the player taps it.
        ASSERT_TRUE(RunUntil(
            [&] {
                return monster && Vec2::Distance(monster->transform().position().xy(),
                                                 hut.defPoint->transform().position().xy()) < 0.01f;
            },
            10));
        game::EventManager::TriggerEvent(game::EventNames::UserClick, monster);
        GameObject& panel = Find("UI/MonsterPanel");
        ASSERT_TRUE(panel.activeSelf());
        auto view = monster->GetComponent<game::MonsterView>();
        EXPECT_EQ(panel.GetComponent<game::MonsterInfo>()->unitName->text, view->unitName);
        EXPECT_EQ(panel.GetComponent<game::MonsterInfo>()->lvlText->text, "1");
        Find("UI/MonsterPanel/Fight").GetComponent<Button>()->Click();
        EXPECT_FALSE(panel.activeSelf());
        ASSERT_TRUE(view->Mark());
        EXPECT_TRUE(hut.Marked());

        // Heroes at patrol points set off after their three seconds of waiting.
        const auto slots = MeleeSlots(hutName);
        EXPECT_TRUE(RunUntil([&] { return HeroesAt(slots) >= 1; }, 8)) << hutName;
        const int coins = saver->soft;
        const int reward = monster->GetComponent<game::DamageTaker>()->coinsReward;
        const bool withItem = !monster->GetComponent<game::DamageTaker>()->itemReward.empty();
        ASSERT_TRUE(RunUntil([&] { return !monster; }, 30)) << hutName << " monster survived";
        Frames(1);  // the hut notices at its next step
        if (withItem) {
            // Loot lies where it fell; a tap pays it, as the pointer routing does.
            auto loot = Loot();
            ASSERT_EQ(loot.size(), 1u);
            EXPECT_EQ(saver->soft, coins);
            Find("Context").GetComponent<di::SceneContext>()->container()->signals().Fire(
                game::UI::Coins::Code::UpdateCoinsSignal{loot[0]->CoinsCount});
            loot[0]->GetReward();
        }
        EXPECT_EQ(saver->soft, coins + reward);
    }

    game::Saver* saver = nullptr;
};

TEST_F(MainMapSceneTest, TheFirstHutFallsToTheTwoFirstHeroesAndThePauseSavesIt) {
    Start();
    EXPECT_TRUE(game::AnalyticsMediatorManager::instance);
    game::DefendersSpawner& first = Hut("Hut1");
    EXPECT_EQ(first.maxCountSpawned, 3);
    EXPECT_FALSE(Find("Road/Way2").activeSelf());
    TwoHeroes();

    FightTheMonsterOf("Hut1");
    EXPECT_EQ(Saved("Hut1"), 1);
    // The next one waits for the cooldown after the removal.
    ASSERT_TRUE(RunUntil([&] { return static_cast<bool>(first._lastUnit); }, first.cooldown + 1));

    FightTheMonsterOf("Hut1");
    FightTheMonsterOf("Hut1");  // the chief, with the first sword
    ASSERT_TRUE(RunUntil([&] { return first._destroyed; }, 1));
    EXPECT_EQ(Saved("Hut1"), 3);
    EXPECT_EQ(Find("Huts/Hut1/Hut").GetComponent<SpriteRenderer>()->sprite, "map/hut_ruin");
    EXPECT_FALSE(Find("Huts/Hut1/Hut/Left").activeSelf());
    EXPECT_TRUE(Find("Road/Way2").activeSelf());
    EXPECT_EQ(Progress(), (std::vector<std::string>{R"(productAnalytics.LogEvent Progress {Value="Hut1"})"}));
    EXPECT_EQ(saver->inventory, (std::vector<std::string>{"Sword"}));
    EXPECT_EQ(saver->soft, 20 + 30 + 45);  // the castle's coins went on the keep

    // The way is open: the second hut wakes and sends its first monster.
    ASSERT_TRUE(RunUntil([&] { return static_cast<bool>(Hut("Hut2")._lastUnit); }, 2));
    EXPECT_EQ(Hut("Hut2")._lastUnit->GetComponent<game::MonsterView>()->unitName, "Goblin");

    world.Pause(true);
    const std::string saved = Preferences::GetString("Save");
    EXPECT_NE(saved.find(R"({"name":"Hut1","count":3})"), std::string::npos) << saved;
    EXPECT_NE(saved.find(R"({"name":"Hut2","count":0})"), std::string::npos) << saved;
    EXPECT_NE(saved.find(R"("inventory":["Sword"])"), std::string::npos) << saved;
    EXPECT_NE(saved.find(R"({"soft":)" + std::to_string(saver->soft) + ","), std::string::npos) << saved;
    int experience = 0;
    for (const game::HeroData& hero : saver->heroes) experience += hero.xp + hero.level;
    EXPECT_GT(experience, 0);                                     // the heroes' hits count
    for (const std::string& line : log.Texts(LogLevel::Warning))  // the advert button says once that it is on
        if (line.rfind("PlayReward enabled: ", 0) != 0) ADD_FAILURE() << line;
}

// The rules the map's design stands on: every hut is saved, found by the heroes and chained to
// the next by its way; its series is complete; its slots are within reach of every monster of
// its series and the patrol points out of reach of all of them.
TEST_F(MainMapSceneTest, EveryHutIsSavedReachableAndChainedToTheNext) {
    Start();
    auto& nav = *game::NavigationProvider::instance;
    GameObject& hero = content.LoadTemplate("heroes/Hero");
    const float heroBody = hero.GetComponent<CircleCollider2D>()->radius;
    const float heroSensor =
        hero.transform().Find("MeleeAttack")->gameObject().GetComponent<CircleCollider2D>()->radius;
    const char* names[] = {"Hut1", "Hut2", "Hut3", "Hut4"};
    std::set<const GameObject*> opened;
    for (std::size_t h = 0; h < std::size(names); ++h) {
        SCOPED_TRACE(names[h]);
        game::DefendersSpawner& hut = Hut(names[h]);
        EXPECT_EQ(hut.spawnerName, names[h]);
        EXPECT_NE(game::FindByName(saver->monsterSpawners, hut.spawnerName), nullptr);
        ASSERT_GT(hut.maxCountSpawned, 0);
        const auto n = static_cast<std::size_t>(hut.maxCountSpawned);
        EXPECT_EQ(hut.monsterTemplates.size(), n);
        EXPECT_EQ(hut.reward.size(), n);
        EXPECT_EQ(hut.items.size(), n);
        ASSERT_TRUE(hut.defPoint);
        ASSERT_TRUE(hut.pathOpenObject);
        EXPECT_TRUE(opened.insert(hut.pathOpenObject.Get()).second);
        // The first hut is awake; each later one sleeps behind the way the one before opens.
        if (h == 0)
            EXPECT_FALSE(hut.pathObject);
        else
            EXPECT_EQ(hut.pathObject.Get(), Hut(names[h - 1]).pathOpenObject.Get());

        auto provider = hut.GetComponent<game::PositionProvider>();
        ASSERT_TRUE(provider);
        EXPECT_EQ(provider->_spawner.Get(), static_cast<game::IDefendersSpawner*>(&hut));
        EXPECT_EQ(nav._positionProviders.at(h), provider);
        const Vec2 point = hut.defPoint->transform().position().xy();
        for (const auto& monster : hut.monsterTemplates) {
            ASSERT_TRUE(monster);
            SCOPED_TRACE(monster->name());
            EXPECT_TRUE(monster->GetComponent<game::MonsterView>());
            ASSERT_TRUE(monster->GetComponent<CircleCollider2D>());
            const float body = monster->GetComponent<CircleCollider2D>()->radius;
            // A monster that only shoots has no melee sensor: the heroes' own must reach it.
            Transform* melee = monster->transform().Find("MeleeAttack");
            const float reach = melee
                                    ? std::min(heroSensor + body,
                                               melee->gameObject().GetComponent<CircleCollider2D>()->radius + heroBody)
                                    : heroSensor + body;
            ASSERT_TRUE(provider->_melePositionHolder);
            for (const auto& slot : provider->_melePositionHolder->_slots)
                EXPECT_LT(Vec2::Distance(slot->transform().position().xy(), point), reach) << slot->name();
            for (const auto& patrol : nav._waypoints)
                EXPECT_GT(Vec2::Distance(patrol->transform().position().xy(), point), reach + 0.5f)
                    << patrol->gameObject().name();
        }
    }
}

TEST_F(MainMapSceneTest, AfterARestartEachHutGoesOnFromItsSavedKills) {
    Preferences::SetString("Save", R"({"soft":10,"savedSlots":[{"name":"Castle","level":1}],
        "monsterSpawners":[{"name":"Hut1","count":3},{"name":"Hut2","count":2},{"name":"Hut3","count":0},
                           {"name":"Hut4","count":0}]})");
    Start();
    Frames(2);
    // The first hut was finished: it falls again at once and opens the way to the second...
    EXPECT_TRUE(Hut("Hut1")._destroyed);
    EXPECT_FALSE(Hut("Hut1")._lastUnit);
    EXPECT_TRUE(Find("Road/Way2").activeSelf());
    EXPECT_EQ(Progress().size(), 1u);
    // ...which sends the third monster of its series, and the third hut still sleeps.
    game::DefendersSpawner& second = Hut("Hut2");
    ASSERT_TRUE(second._lastUnit);
    EXPECT_EQ(second._lastUnit->GetComponent<game::MonsterView>()->unitName, "Orc");
    EXPECT_EQ(second._lastUnit->GetComponent<game::DamageTaker>()->coinsReward, 90);
    EXPECT_EQ(Find("Huts/Hut2/Hut/Left/Count").GetComponent<Label>()->text, "x1");
    EXPECT_FALSE(Hut("Hut3")._lastUnit);
    EXPECT_FALSE(Find("Road/Way3").activeSelf());
    EXPECT_EQ(Heroes().size(), 2u);
}

}  // namespace
