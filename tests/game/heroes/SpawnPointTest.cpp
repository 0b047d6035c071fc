/*
 * Covers the life of heroes at the spawn point: filling the allowed places frame by frame,
 * returning after death, and browsing with the hero button. Saved records are placed first, one
 * per frame, and new records are made just for places still free. The container of hero objects
 * and the saved list are separate orders, and the tests compare them through HeroNames and
 * SavedNames. Nothing is placed until frames run, so each test builds the scene, advances it and
 * then looks at the result.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>

#include "HeroScene.h"
#include "game/foundation/SpawnHeroSignal.h"

using namespace engine;
using heroes_test::Hero;

namespace {

// Counts the spawn signals fired on the scene's bus.
class SignalProbe : public Object {
   public:
    int heard = 0;
    void Heard(const game::SpawnHeroSignal&) { ++heard; }
};

// Hears "UserClick" and keeps the name of the hero whose panel object came with it.
class ClickSpy : public Component {
   public:
    std::vector<std::string> shown;
    // Listening is tied to being enabled, and OnDisable removes the same handler, so the event
    // manager does not keep a component that has gone.
    void OnEnable() override {
        game::EventManager::StartListening(game::EventNames::UserClick, this, &ClickSpy::Clicked);
    }
    void OnDisable() override {
        game::EventManager::StopListening(game::EventNames::UserClick, this, &ClickSpy::Clicked);
    }
    // The event carries an object below the hero, so the view is looked up through the parents. A
    // null object or one outside a hero is recorded as "?", which makes an unexpected event
    // visible in the list instead of dropping it.
    void Clicked(game::EventObject obj, const std::string*) {
        auto view = obj ? obj->GetComponentInParent<game::HeroView>() : Ref<game::HeroView>();
        shown.push_back(view ? view->UnitName() : "?");
    }
};

class SpawnPointTest : public heroes_test::HeroSceneTest {};

TEST_F(SpawnPointTest, SavedHeroesComeFirstOnePerFrameThenOneNewHeroFillsTheLastPlace) {
    saver.heroes = {Hero("A"), Hero("B")};
    // Three places for two records: frames 1 and 2 place A and B, and frame 3 has to create a
    // record for the last place.
    BuildScene(3);
    Frames(1);
    EXPECT_EQ(HeroNames(), (std::vector<std::string>{"A"}));
    EXPECT_EQ(HeroObjects().back()->transform().position(), spawnAt);
    Frames(1);
    EXPECT_EQ(HeroNames(), (std::vector<std::string>{"A", "B"}));
    Frames(1);
    ASSERT_EQ(saver.heroes.size(), 3u);
    const std::string hired = saver.heroes[2].name;
    std::smatch m;
    // A new record's name is "hero" and a number below 20000. The number varies, so the test
    // matches the pattern and reuses the actual name afterwards.
    ASSERT_TRUE(std::regex_match(hired, m, std::regex("hero([0-9]+)"))) << hired;
    EXPECT_LT(std::stoi(m[1]), 20000);
    EXPECT_EQ(HeroNames(), (std::vector<std::string>{"A", "B", hired}));
    EXPECT_EQ(saver.heroes[2].level, 0);
    EXPECT_EQ(saver.heroes[2].xp, 0);
    EXPECT_TRUE(saver.heroes[2].weapon.empty());
    EXPECT_TRUE(saver.heroes[2].armor.empty());

    // With all places taken, thirty more frames must add neither an object nor a record.
    Frames(30);
    EXPECT_EQ(HeroObjects().size(), 3u);
    EXPECT_EQ(SavedNames(), (std::vector<std::string>{"A", "B", hired}));
}

TEST_F(SpawnPointTest, NoPlacesFireNothingUntilTheCastleGrantsSome) {
    saver.heroes = {Hero("A")};
    // A saved record alone does not bring a hero out; with no places granted it just stays in the
    // list.
    BuildScene(0);
    SignalProbe probe;
    container().signals().Subscribe(probe, &SignalProbe::Heard);
    Frames(20);
    EXPECT_EQ(probe.heard, 0);
    EXPECT_TRUE(HeroObjects().empty());
    EXPECT_EQ(saver.heroes.size(), 1u);

    // The limit is read while the game runs. One signal is for A and one for a newly made hero,
    // and the remaining frames fire nothing because both places are taken.
    counter->MaxSpawns = 2;
    Frames(5);
    EXPECT_EQ(probe.heard, 2);
    EXPECT_EQ(HeroObjects().size(), 2u);
}

TEST_F(SpawnPointTest, WithoutAHeroTemplateNoRecordIsAddedAndTheErrorIsLoggedOnce) {
    saver.heroes.clear();
    BuildScene(2);
    spawn->_adventurer = nullptr;
    // Twenty frames with two free places give many chances to fail. The record must follow a
    // successful placing, otherwise the saved list would grow with heroes that do not exist.
    Frames(20);
    EXPECT_TRUE(HeroObjects().empty());
    EXPECT_TRUE(saver.heroes.empty()) << "no record for a hero that was never placed";
    auto errors = log.Texts(LogLevel::Error);
    EXPECT_EQ(std::count(errors.begin(), errors.end(), "SpawnPoint: no hero template"), 1);

    // With the template back, a new record comes with the hero placed for it.
    spawn->_adventurer = adventurer;
    Frames(20);
    ASSERT_EQ(HeroObjects().size(), 2u);
    ASSERT_EQ(saver.heroes.size(), 2u);
    EXPECT_EQ(HeroNames(), SavedNames());
}

TEST_F(SpawnPointTest, HeroLookFollowsPositionArmourAndWeapon) {
    saver.heroes = {Hero("A"), Hero("B", 0, 0, "Sword", "Mail")};
    BuildScene(2);
    Frames(2);
    auto heroes = HeroObjects();
    ASSERT_EQ(heroes.size(), 2u);
    ASSERT_TRUE(ViewOf(heroes[0])->armature());
    EXPECT_EQ(ViewOf(heroes[0])->armature()->armatureName, "Hero_1H_1B_1S");
    // B is second in the list, which gives 2H, while Mail gives 3B and Sword 2S. A, first and
    // without equipment, has 1 in all three.
    EXPECT_EQ(ViewOf(heroes[1])->armature()->armatureName, "Hero_2H_3B_2S");
    EXPECT_FALSE(ViewOf(heroes[1])->armature()->armature().empty());  // found in the spawn point's data
}

TEST_F(SpawnPointTest, WalkingSpeedIsSpreadAroundTheTemplateSpeed) {
    saver.heroes = {};
    BuildScene(40);
    // One hero comes out per frame, so forty places need forty frames. That many samples make it
    // very unlikely that a random spread misses either side of the middle.
    Frames(40);
    // Both start values lie outside the allowed range, so the first hero replaces them. If no hero
    // came out, the last two expectations would fail.
    float lo = 10, hi = 0;
    for (GameObject* hero : HeroObjects()) {
        float s = hero->GetComponent<game::NavAgent>()->speed;
        lo = std::min(lo, s);
        hi = std::max(hi, s);
    }
    EXPECT_GE(lo, 0.8f);
    EXPECT_LE(hi, 1.2f);
    EXPECT_LT(lo, 0.95f);  // spread, not a fixed value
    EXPECT_GT(hi, 1.05f);
}

TEST_F(SpawnPointTest, ADeadHeroIsBackAtTheSpawnPointInTheSameFrameWithOneHitPoint) {
    saver.heroes = {Hero("A", 1, 30, "Sword", "Mail"), Hero("B")};
    BuildScene(2);
    Frames(2);
    // Without this walk the dying hero would still stand at the spawn point, and the position
    // check on its successor would prove nothing.
    Seconds(1);  // walked away from the spawn point
    GameObject* dying = HeroObjects()[0];
    ASSERT_NE(dying->transform().position(), spawnAt);
    // The reference turns empty when the object is destroyed, which a raw pointer could not show.
    Ref<GameObject> dyingRef = dying;
    game::DamageTaker* taker = TakerOf(dying);

    taker->TakeDamage(taker->currentHitpoints);

    // No frame has run since the blow. The three objects are the dying A, B and the new A, and the
    // newest one is last.
    auto heroes = HeroObjects();
    ASSERT_EQ(heroes.size(), 3u);
    GameObject* back = heroes.back();
    game::HeroView* view = ViewOf(back);
    EXPECT_EQ(view->UnitName(), "A");
    EXPECT_EQ(back->transform().position(), spawnAt);
    EXPECT_EQ(TakerOf(back)->currentHitpoints, 1);
    // The maximum is the class value plus 15 from the Mail, even though the hero returns with a
    // single current hit point.
    EXPECT_EQ(TakerOf(back)->hitpoints, game::SpawnPoint::AdventurerParams.Class_Hp() + 15);
    EXPECT_EQ(back->GetComponentInChildren<game::AttackMelee>()->damage,
              game::SpawnPoint::AdventurerParams.Class_Dmg() + 7);
    EXPECT_EQ(view->Lvl(), 1);
    EXPECT_EQ(view->Level->text, "lvl.2");
    // 30 of the 200 points needed for the next level, so the bar stands at 0.15.
    EXPECT_FLOAT_EQ(view->xpBar->Value(), 30.0f / 200);
    // The look keeps 1H, from A's place in the saved list, although the new object is third in the
    // container.
    EXPECT_EQ(view->armature()->armatureName, "Hero_1H_3B_2S");

    std::size_t most = 0;
    for (int i = 0; i < 60; ++i) {  // well past the death animation
        Frames(1);
        most = std::max(most, HeroObjects().size());
    }
    EXPECT_FALSE(dyingRef);
    EXPECT_EQ(most, 3u);  // the dying hero holds its place: no extra hero meanwhile
    // The container now has A behind B, while the saved order is untouched.
    EXPECT_EQ(HeroNames(), (std::vector<std::string>{"B", "A"}));
    EXPECT_EQ(SavedNames(), (std::vector<std::string>{"A", "B"}));
}

TEST_F(SpawnPointTest, BrowsingWrapsAtBothEnds) {
    saver.heroes = {Hero("A"), Hero("B"), Hero("C"), Hero("D")};
    BuildScene(4);
    Frames(4);
    // Starting from the first hero, -1 wraps to D at index 3, +1 wraps back to A, and the next +1
    // reaches B.
    spawn->_counter = 0;
    EXPECT_EQ(ViewOf(spawn->GetHeroRound(-1).Get())->UnitName(), "D");
    EXPECT_EQ(ViewOf(spawn->GetHeroRound(+1).Get())->UnitName(), "A");
    EXPECT_EQ(ViewOf(spawn->GetHeroRound(+1).Get())->UnitName(), "B");
    EXPECT_EQ(spawn->Count(), 4);
}

TEST_F(SpawnPointTest, BrowsingAnEmptyContainerFindsNothing) {
    BuildScene(0);
    EXPECT_FALSE(spawn->GetHeroRound(1));
    EXPECT_FALSE(spawn->GetRandomHero());
}

TEST_F(SpawnPointTest, TheHeroButtonCyclesThroughTheHeroesOnceItIsEnabled) {
    saver.heroes = {Hero("A"), Hero("B"), Hero("C")};
    BuildScene(3);
    auto& spy = scene.CreateObject("Spy").AddComponent<ClickSpy>();
    // The scene is built but no frame has run, so there is no hero yet and the click must not
    // reach the listener.
    heroButton->Click();  // not clickable before the first hero is out
    EXPECT_TRUE(spy.shown.empty());
    Frames(3);
    EXPECT_TRUE(heroButton->interactable);
    for (int i = 0; i < 5; ++i) heroButton->Click();
    // The first press shows the first hero, not the second, and the fourth wraps around to A.
    EXPECT_EQ(spy.shown, (std::vector<std::string>{"A", "B", "C", "A", "B"}));
}

TEST_F(SpawnPointTest, APressOnAHeroAtRestShowsNothingButMovesOn) {
    saver.heroes = {Hero("A"), Hero("B"), Hero("C")};
    BuildScene(3);
    auto& spy = scene.CreateObject("Spy").AddComponent<ClickSpy>();
    Frames(3);
    HeroObjects()[1]->SetActive(false);  // resting in a heal home
    for (int i = 0; i < 3; ++i) heroButton->Click();
    // The second press lands on the inactive B and sends no event, but the position still
    // advances; otherwise the third press would be stuck on B.
    EXPECT_EQ(spy.shown, (std::vector<std::string>{"A", "C"}));
}

TEST_F(SpawnPointTest, TheHeroCountLabelFollowsTheContainer) {
    saver.heroes = {Hero("A"), Hero("B")};
    BuildScene(2);
    Frames(1);
    EXPECT_EQ(heroCountLabel->text, "1");  // ticked after the spawner, in binding order
    Frames(2);
    EXPECT_EQ(heroCountLabel->text, "2");
}

}  // namespace
