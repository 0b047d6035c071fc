/*
 * Puts wounded heroes into a heal house and checks who gets a home, how long the rest lasts and
 * what is restored afterwards. A test fills the saved hero list, builds the scene and then the
 * house, and runs frames so that the heroes exist before one is hurt and moved onto the house. The
 * next fixed step brings the contact that starts the rest: the hero goes inactive and its home's
 * view shows it. Further frames drive the healing until the hero is active again.
 */
#include <gtest/gtest.h>

#include "HeroScene.h"
#include "game/heroes/HealHome.h"
#include "game/heroes/HealHomeView.h"

using namespace engine;
using heroes_test::Hero;

namespace {

// `home` and `views` point into objects made through the scene and are filled by BuildHouse, so it
// must run before a test uses them. `views[i]` belongs to `homes[i]`.
class HealHomeTest : public heroes_test::HeroSceneTest {
   protected:
    // A heal house with `count` homes, away from the heroes' way.
    void BuildHouse(int count) {
        // The house and its children are created deferred and finished together at the end, once
        // the button, bars, homes and heads are all wired.
        GameObject& house = scene.CreateObjectDeferred("House");
        house.transform().SetPosition(houseAt);
        house.AddComponent<BoxCollider2D>().size = {1, 1};
        home = &house.AddComponent<game::HealHome>();
        for (int i = 0; i < count; ++i) {
            GameObject& h = scene.CreateObjectDeferred("Home" + std::to_string(i), &house.transform());
            auto& v = h.AddComponent<game::HealHomeView>();
            GameObject& button = scene.CreateObjectDeferred("Button", &h.transform());
            // The button starts hidden, so seeing it active later shows that a hero moved in.
            button.SetActive(false);
            v.button = &button;
            v.image = &h.AddComponent<SpriteRenderer>();
            GameObject& hp = scene.CreateObjectDeferred("Hp", &h.transform());
            v.Hp = &hp.AddComponent<Image>();
            GameObject& xp = scene.CreateObjectDeferred("Xp", &h.transform());
            v.Xp = &xp.AddComponent<Image>();
            home->homes.push_back(&h);
            views.push_back(&v);
        }
        // A hero's place in the saved list picks the head, so the second hero shows "HeadB"
        // whichever home it rests in.
        home->heads = {"HeadA", "HeadB", "HeadC"};
        scene.FinishConstruction(house);
    }
    // Places the first `n` heroes, hurts hero `i` to `current` of `max` and walks it in.
    GameObject* HurtAndEnter(int i, int current, int max) {
        // `i` must be below the number of heroes already out, so frames have to run before this
        // call.
        GameObject* hero = HeroObjects()[static_cast<std::size_t>(i)];
        game::DamageTaker* taker = TakerOf(hero);
        taker->SetMaxHp(max);
        taker->SetCurrentHp(current);
        Enter(hero);
        return hero;
    }
    void Enter(GameObject* hero) {
        hero->transform().SetPosition(houseAt);
        Frames(1);  // the contact comes with the next fixed step
    }

    // Frames that add up to half seconds exactly, so each tick lands on its frame.
    static constexpr double Frame = 1.0 / 64;
    Vec3 houseAt{-8, -6, 0};
    game::HealHome* home = nullptr;
    std::vector<game::HealHomeView*> views;
};

// The hero lacks 100 of 200 points. Twenty ticks of 5 make up the 100, and at one tick each half
// second they take 10 s.
TEST_F(HealHomeTest, AHeroAtHalfHealthRestsTenSecondsAndIsHealedInTwentyTicksOfFive) {
    saver.heroes = {Hero("A")};
    BuildScene(1);
    BuildHouse(1);
    Frames(1);
    GameObject* hero = HurtAndEnter(0, 100, 200);
    game::DamageTaker* taker = TakerOf(hero);

    EXPECT_FALSE(hero->activeSelf());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "10"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Heal Hero"));
    EXPECT_EQ(views[0]->Hero.Get(), hero);
    EXPECT_TRUE(views[0]->button->activeSelf());
    EXPECT_EQ(views[0]->image->sprite, "HeadA");
    EXPECT_FLOAT_EQ(views[0]->Hp->fillAmount, 0.5f);

    std::vector<int> heals;
    int last = taker->currentHitpoints;
    double rested = 0;
    // The 30 s limit ends the loop if the hero does not come out, so the test fails instead of
    // hanging.
    while (!hero->activeSelf() && rested < 30) {
        Frames(1, Frame);
        rested += Frame;
        // Only changes are recorded: 32 frames of 1/64 s make one half second, and the frames
        // between two ticks add no entry.
        if (taker->currentHitpoints != last) heals.push_back(taker->currentHitpoints - last);
        last = taker->currentHitpoints;
    }
    EXPECT_DOUBLE_EQ(rested, 10.0);
    EXPECT_EQ(heals, std::vector<int>(20, 5));
    EXPECT_EQ(taker->currentHitpoints, 200);
    EXPECT_FLOAT_EQ(views[0]->Hp->fillAmount, 1.0f);
    EXPECT_FALSE(views[0]->Hero);
    EXPECT_FALSE(views[0]->button->activeSelf());
    EXPECT_FALSE(home->_homesInUse[0]);
    auto behavior = hero->GetComponent<game::AiBehavior>();
    EXPECT_EQ(behavior->currentState.Get(), hero->GetComponent<game::AiStatePatrol>().Get());
}

// A resting hero is inactive but still holds its place. Were it not counted, the frames after it
// enters could bring a replacement and a third saved record.
TEST_F(HealHomeTest, ARestCountsAsOneOfTheHeroPlaces) {
    saver.heroes = {Hero("A"), Hero("B")};
    BuildScene(2);
    BuildHouse(1);
    Frames(2);
    HurtAndEnter(0, 50, 200);
    Frames(10);
    EXPECT_EQ(HeroObjects().size(), 2u);
    EXPECT_EQ(saver.heroes.size(), 2u);
}

// With 199 of 200 points missing, 19.9 s are owed, which rounds up to 40 half-second ticks. At 5 a
// tick, 39 of them reach 196, so the last has only 4 left to give.
TEST_F(HealHomeTest, AResurrectedHeroRestsJustUnderTwentySecondsInFortyTicks) {
    saver.heroes = {Hero("A")};
    BuildScene(1);
    BuildHouse(1);
    Frames(1);
    GameObject* hero = HurtAndEnter(0, 1, 200);
    game::DamageTaker* taker = TakerOf(hero);
    int ticks = 0, last = taker->currentHitpoints;
    double rested = 0;
    while (!hero->activeSelf() && rested < 30) {
        Frames(1, Frame);
        rested += Frame;
        if (taker->currentHitpoints != last) ++ticks;
        last = taker->currentHitpoints;
    }
    // 19.9 s of healing owed, taken in whole half-second ticks.
    EXPECT_DOUBLE_EQ(rested, 20.0);
    EXPECT_EQ(ticks, 40);
    EXPECT_EQ(taker->currentHitpoints, 200);
}

// Home 0 is switched off before anyone enters, so the hero gets home 1. FindFreeHome then returns
// -1, since one home is inactive and the other taken.
TEST_F(HealHomeTest, AnInactiveHomeIsPassedOver) {
    saver.heroes = {Hero("A"), Hero("B")};
    BuildScene(2);
    BuildHouse(2);
    home->homes[0]->SetActive(false);
    Frames(2);
    GameObject* hero = HurtAndEnter(1, 100, 200);
    EXPECT_FALSE(views[0]->Hero);
    EXPECT_EQ(views[1]->Hero.Get(), hero);
    EXPECT_EQ(views[1]->image->sprite, "HeadB");  // by the hero's place in the saved list
    EXPECT_EQ(home->FindFreeHome(), -1);
}

TEST_F(HealHomeTest, WithEveryHomeTakenAHurtHeroPassesOnUnhealed) {
    saver.heroes = {Hero("A"), Hero("B")};
    BuildScene(2);
    BuildHouse(1);
    Frames(2);
    HurtAndEnter(0, 100, 200);
    GameObject* second = HurtAndEnter(1, 60, 200);
    EXPECT_TRUE(second->activeSelf());
    EXPECT_EQ(TakerOf(second)->currentHitpoints, 60);
    // The message comes for both heroes, also for the one that found no home, so it does not prove
    // that a rest began.
    EXPECT_EQ(log.Count("Heal Hero"), 2);
    // Eleven seconds outlast the first hero's 10 s rest.
    Seconds(11);  // the first one is back out; nothing was lost
    EXPECT_EQ(HeroObjects().size(), 2u);
    for (GameObject* hero : HeroObjects()) EXPECT_TRUE(hero->activeSelf());
}

TEST_F(HealHomeTest, HealthyHeroesAndOtherUnitsPassUnchanged) {
    saver.heroes = {Hero("A")};
    BuildScene(1);
    BuildHouse(1);
    Frames(1);
    GameObject* hero = HeroObjects()[0];
    Enter(hero);
    EXPECT_TRUE(hero->activeSelf());
    EXPECT_FALSE(views[0]->Hero);
    // A healthy hero is logged on contact too, but takes no home.
    EXPECT_EQ(log.Count("Heal Hero"), 1);

    GameObject& monster = scene.CreateObject("Monster");
    monster.transform().SetPosition(houseAt + Vec3{0.2f, 0, 0});
    auto& taker = monster.AddComponent<game::DamageTaker>();
    // The monster is hurt on purpose, at 10 of 50, so full health cannot be the reason it is
    // passed over.
    taker.hitpoints = 50;
    taker.currentHitpoints = 10;
    monster.AddComponent<CircleCollider2D>().radius = 0.2f;
    Frames(2);
    EXPECT_TRUE(monster.activeSelf());
    EXPECT_FALSE(log.Contains("Heal Monster"));
    // Index 0 means that the only home is still free.
    EXPECT_EQ(home->FindFreeHome(), 0);
}

}  // namespace
