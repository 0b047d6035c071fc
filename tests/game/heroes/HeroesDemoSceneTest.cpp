/*
 * Runs the stored hero content instead of scenes made in code, to find gaps between assets and
 * game code. The fixture opens the content folder and gives its scenes to the world; Load then
 * opens the demo scene and remembers the hero container, the spawn position and the patrol points.
 * One test plays heroes from spawning through walking to death and return, another checks that the
 * combinations of place, armour and weapon have armatures, and the last checks the level table.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "../../engine/storage/TempDataFolder.h"
#include "HeroScene.h"
#include "engine/content/Content.h"
#include "game/heroes/HealHome.h"
#include "game/heroes/HeroArmature.h"

using namespace engine;

namespace {

// The real hero content: the headless demo scene, the hero template and the hero assets.
class HeroesDemoSceneTest : public testing_support::WorldTest {
   protected:
    HeroesDemoSceneTest() : content(HEARTHOLD_CONTENT_DIR) {
        heroes_test::RegisterAllTypes();
        game::EventManager::instance = nullptr;
        game::NavigationProvider::instance = nullptr;
        world.SetSceneSource(content.Scenes());
    }
    ~HeroesDemoSceneTest() override { game::Game::Data::saver = nullptr; }

    // Has to run before Heroes or DistanceToNearestPatrolPoint, which read what it stores. The
    // lookups are dereferenced at once, so the scene must contain these exact names.
    void Load() {
        world.LoadSceneNow("HeroesDemo");
        heroes = &world.Find("Heroes")->transform();
        spawnAt = world.Find("SpawnPoint")->transform().position();
        for (const char* name : {"Navigation/Patrol0", "Navigation/Patrol1", "Navigation/Patrol2"})
            patrolPoints.push_back(world.Find(name)->transform().position());
    }
    std::vector<GameObject*> Heroes() const {
        std::vector<GameObject*> out;
        for (Transform* t : heroes->children()) out.push_back(&t->gameObject());
        return out;
    }
    float DistanceToNearestPatrolPoint(const GameObject& hero) const {
        float best = 1e9f;
        for (Vec3 p : patrolPoints) best = std::min(best, Vec2::Distance(hero.transform().position().xy(), p.xy()));
        return best;
    }

    testing_support::TempDataFolder data;  // a new game: no saved document
    Content content;
    Transform* heroes = nullptr;
    Vec3 spawnAt;
    std::vector<Vec3> patrolPoints;
};

TEST_F(HeroesDemoSceneTest, HeroesLeaveOnePerFrameWalkToPatrolPointsAndComeBackAtOnceWhenKilled) {
    Load();
    ASSERT_TRUE(game::Game::Data::saver);
    ASSERT_TRUE(game::Game::Data::saver->heroes.empty());

    // Running one frame at a time shows the pace: after frame n there are n heroes, and the
    // newest, last among the children, still stands on the spawn point.
    for (std::size_t n = 1; n <= 3; ++n) {
        Frames(1);
        ASSERT_EQ(Heroes().size(), n);
        EXPECT_EQ(Heroes().back()->transform().position(), spawnAt);
    }
    Frames(10);
    EXPECT_EQ(Heroes().size(), 3u);  // the scene grants three places
    ASSERT_EQ(game::Game::Data::saver->heroes.size(), 3u);
    EXPECT_EQ(world.Find("UI/HeroCount")->GetComponent<Label>()->text, "3");
    EXPECT_TRUE(world.Find("UI/HeroButton")->GetComponent<Button>()->interactable);

    // Each hero reaches a patrol point and waits there.
    std::set<const GameObject*> arrived;
    // The set counts each hero once, so they need not stand at their points in the same frame. 400
    // frames is the upper limit; the loop ends sooner once all three have arrived.
    for (int frame = 0; frame < 400 && arrived.size() < 3; ++frame) {
        Frames(1);
        for (GameObject* hero : Heroes())
            if (DistanceToNearestPatrolPoint(*hero) < 0.1f) arrived.insert(hero);
    }
    EXPECT_EQ(arrived.size(), 3u);

    GameObject* victim = Heroes()[1];
    // Copied now, since the victim's object is expected to be gone before the test ends; the Ref
    // below turns false when that happens.
    const std::string name = victim->GetComponent<game::HeroView>()->UnitName();
    Ref<GameObject> victimRef = victim;
    auto* taker = victim->GetComponent<game::DamageTaker>().Get();
    taker->TakeDamage(taker->currentHitpoints);

    // No frame is run between the damage and this check, so the replacement has to appear within
    // TakeDamage itself.
    ASSERT_EQ(Heroes().size(), 4u);  // the dying one is still there, the new one already is
    GameObject* back = Heroes().back();
    EXPECT_EQ(back->GetComponent<game::HeroView>()->UnitName(), name);
    EXPECT_EQ(back->transform().position(), spawnAt);
    EXPECT_EQ(back->GetComponent<game::DamageTaker>()->currentHitpoints, 1);

    Seconds(2);
    // Every look was found and the wiring was complete: nothing to warn about, no wiring errors.
    EXPECT_TRUE(log.Texts(LogLevel::Warning).empty());
    // Calling rfind with position 0 tests for a prefix. Lines that begin with Dmg and the exact
    // line _attackCollider are accepted; another error line fails the test.
    for (const std::string& line : log.Texts(LogLevel::Error))
        EXPECT_TRUE(line.rfind("Dmg", 0) == 0 || line == "_attackCollider") << line;
    EXPECT_FALSE(victimRef);
    EXPECT_EQ(Heroes().size(), 3u);
    EXPECT_EQ(game::Game::Data::saver->heroes.size(), 3u);
}

TEST_F(HeroesDemoSceneTest, TheSkeletonDataHoldsEveryLookTheHeroPlacesCanTake) {
    auto& table = content.LoadAsset<game::ItemBonusProvider>("heroes/ItemBonuses");
    auto& skeleton = content.LoadAsset<SkeletonData>("heroes/HeroSkeleton");
    // Both sets start with 1, the look of a hero who wears nothing, because that look belongs to
    // no item and so cannot be expected from the table's rows.
    std::set<int> armours{1}, weapons{1};
    for (const auto& row : table.itemsList) {
        ASSERT_TRUE(row.item);
        (row.heroBonusType == game::HeroBonusType::Armor ? armours : weapons).insert(row.index);
    }
    // Hero places are bounded by the head pictures of the heal homes.
    Load();
    const int places = static_cast<int>(world.Find("HealHouse")->GetComponent<game::HealHome>()->heads.size());
    EXPECT_GE(places, world.Find("Heroes")->GetComponent<game::HeroCounter>()->MaxSpawns);
    for (int position = 1; position <= places; ++position)
        for (int armour : armours)
            for (int weapon : weapons) {
                const std::string armature = game::HeroArmatureName(position, armour, weapon);
                EXPECT_NE(skeleton.FindArmature(armature), nullptr) << armature;
            }
}

TEST_F(HeroesDemoSceneTest, TheLevelTableHasOnlyPositiveThresholds) {
    auto& table = content.LoadAsset<game::LevelUpData>("heroes/LevelUpData");
    // An empty table would pass the loop below without checking anything.
    ASSERT_FALSE(table.Exp.empty());
    for (int threshold : table.Exp) EXPECT_GT(threshold, 0);
}

}  // namespace
