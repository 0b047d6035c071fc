// The air strike: placed by a tap on the map, its hits after each delay, and giving it up.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SpellScene.h"
#include "engine/content/Content.h"

using namespace engine;
using game::AirStrike;
using Lines = std::vector<std::string>;

namespace {

class AirStrikeTest : public level_test::SpellSceneTest {
   protected:
    // These values go on the template's component, and a strike is a copy of it. Whatever a test
    // wants changed, such as the delays, must be set before MakeStrike.
    AirStrikeTest() {
        strike->damage = 7;
        strike->radius = 1;
        strike->effectDuration = 0.75f;
        strike->sfx = &ClipNamed("Boom");
    }
    // A strike as its icon makes one: a copy of the template, waiting for its place.
    AirStrike& MakeStrike() {
        GameObject& copy = Instantiate(*strikeTemplate, scene);
        return *copy.GetComponent<AirStrike>();
    }
    // The place goes through screen coordinates and back, so x and y are allowed a small rounding
    // error; z must be exactly the given value.
    static void ExpectAt(const GameObject& go, Vec3 at) {
        const Vec3 p = go.transform().position();
        EXPECT_NEAR(p.x, at.x, 1e-5f) << go.name();
        EXPECT_NEAR(p.y, at.y, 1e-5f) << go.name();
        EXPECT_EQ(p.z, at.z) << go.name();
    }
    // Blast copies not asked to go.
    int Blasts() const {
        int n = 0;
        // An object asked to go can still be among the roots, so it is left out of the count. The
        // && result adds 0 or 1.
        for (const GameObject* go : scene.RootObjects()) n += go->name() == "Blast" && !go->destroyRequested();
        return n;
    }
};

TEST_F(AirStrikeTest, ATapOnTheMapPlacesItThereAndHitsAfterEachDelayThenItGoes) {
    strike->delaysBeforeDamage = {0.5f, 1.0f};
    Unit u = PlaceUnit("Raider", {-1, -2});
    AirStrike& s = MakeStrike();
    GameObject& go = s.gameObject();
    // The press and the release are sent separately, so that the time is taken right after the
    // step that handles the press. No step follows the release before the checks, which shows that
    // the press does the placing.
    input.PressPointer(0, Screen({-1.25f, -2}));
    StepN();
    const double placed = Now();
    input.ReleasePointer(0, Screen({-1.25f, -2}));
    EXPECT_EQ(actions->Take(), Lines{"ActionStart AirStrike"});
    EXPECT_EQ(s.myState, AirStrike::MyState::WaitForFX);
    ExpectAt(go, {-1.25f, -2, 0});
    ASSERT_EQ(Blasts(), 1);
    ExpectAt(*scene.Find("Blast"), {-1.25f, -2, 0});

    struct Step {
        double at;  // after placing
        int hp;
        std::size_t sounds;
        int blasts;
    };
    // The delays run one after the other, so the hits fall at 0.5 and 0.5 + 1.0 = 1.5 seconds,
    // each taking 7 points: 100, 93, 86. The blast lasts 0.75 seconds from the placing and is not
    // shown again for the second hit. Times are taken a step or two to either side of each change,
    // so a change that comes early or late is caught.
    for (Step st : {Step{0.5 - kStep, 100, 0, 1},
                    {0.5 + kStep, 93, 1, 1},
                    {0.75 + 2 * kStep, 93, 1, 0},
                    {1.5 - kStep, 93, 1, 0},
                    {1.5 + kStep, 86, 2, 0}}) {
        StepTo(placed + st.at);
        EXPECT_EQ(u.taker->currentHitpoints, st.hp) << st.at;
        EXPECT_EQ(audio->played.size(), st.sounds) << st.at;
        EXPECT_EQ(Blasts(), st.blasts) << st.at;
    }
    EXPECT_EQ(audio->played, (combat_test::Journal{"sound Boom", "sound Boom"}));
    StepN();
    EXPECT_TRUE(Strikes().empty());
    EXPECT_EQ(actions->Take(), Lines{}) << "a placed strike that goes is no cancel";
}

TEST_F(AirStrikeTest, HitsTaggedUnitsInTheRadiusOncePerCollider) {
    strike->delaysBeforeDamage = {0.25f};
    Unit walker = PlaceUnit("Walker", {0.5f, 0});
    Unit flyer = PlaceUnit("Flyer", {0, -0.9f}, game::TagNames::FlyingEnemy);
    Unit monster = PlaceUnit("Monster", {-0.5f, 0}, game::TagNames::Defender);
    Unit plain = PlaceUnit("Plain", {0, 0.5f}, "Untagged");
    Unit far = PlaceUnit("Far", {1.5f, 0});
    // Made in separate steps so that the second collider is on the object before Finish is called.
    Unit twoBodies = MakeUnit("TwoBodies", {0, 0.2f});
    twoBodies.go->AddComponent<CircleCollider2D>().radius = 0.1f;
    Finish(*twoBodies.go);
    // A collider tagged as an enemy with no hit points of its own.
    GameObject& decoy = Make("Decoy", {0.2f, 0});
    decoy.SetTag(game::TagNames::Enemy);
    decoy.AddComponent<CircleCollider2D>();
    Finish(decoy);

    MakeStrike();
    Tap({0, 0});
    Seconds(0.5, kStep);
    EXPECT_EQ(walker.taker->currentHitpoints, 93);
    EXPECT_EQ(flyer.taker->currentHitpoints, 93);
    EXPECT_EQ(monster.taker->currentHitpoints, 100);
    EXPECT_EQ(plain.taker->currentHitpoints, 100);
    EXPECT_EQ(far.taker->currentHitpoints, 100);
    // Two colliders in the circle mean two hits, 100 - 2 x 7 = 86. Damage is not gathered per
    // unit.
    EXPECT_EQ(twoBodies.taker->currentHitpoints, 86) << "hit once per collider";
    // The sound belongs to the hit as a whole, not to the units: several were struck and it played
    // once.
    EXPECT_EQ(audio->played.size(), 1u);
}

TEST_F(AirStrikeTest, APauseHoldsTheHit) {
    Unit u = PlaceUnit("Raider", {0, 0});
    MakeStrike();
    Tap({0, 0});
    Seconds(0.25, kStep);
    uiManager->PauseGame(true);
    // Far longer than the delay, so a wait that ran on during the pause would have struck by now.
    Seconds(5, kStep);
    EXPECT_EQ(u.taker->currentHitpoints, 100);
    EXPECT_EQ(Strikes().size(), 1u);
    uiManager->PauseGame(false);
    // Together with the quarter second before the pause this makes half a second of running time
    // plus two steps, enough for the hit and for the strike to go afterwards.
    Seconds(0.25 + 2 * kStep, kStep);
    EXPECT_EQ(u.taker->currentHitpoints, 93);
    EXPECT_TRUE(Strikes().empty());
}

TEST_F(AirStrikeTest, OncePlacedLaterTapsNeitherMoveNorCancelIt) {
    AirStrike& s = MakeStrike();
    Tap({0, 0});
    // Taking the lines here discards the start of the placing, so the empty list expected below
    // speaks for the later taps alone.
    actions->Take();
    Tap({1, 1});
    TapTower();
    TapPauseButton();
    ASSERT_EQ(Strikes().size(), 1u);
    ExpectAt(s.gameObject(), {0, 0, 0});
    EXPECT_EQ(actions->Take(), Lines{});
    EXPECT_EQ(Blasts(), 1);
}

TEST_F(AirStrikeTest, CancelIsRaisedOnlyWhenItGoesBeforeItIsPlaced) {
    AirStrike& waiting = MakeStrike();
    // The strike has not been placed yet, so its going raises the cancel, even though the object
    // is destroyed directly and no tap gave it up.
    Destroy(waiting.gameObject());
    StepN();
    EXPECT_EQ(actions->Take(), Lines{"ActionCancel AirStrike"});

    // Gone between its hits: no cancel, and its sequence ends with it.
    strike->delaysBeforeDamage = {0.25f, 0.25f};
    Unit u = PlaceUnit("Raider", {0, 0});
    AirStrike& placed = MakeStrike();
    Tap({0, 0});
    actions->Take();
    Seconds(0.25 + kStep, kStep);
    ASSERT_EQ(u.taker->currentHitpoints, 93);
    // One of the two hits has landed, and the second is due a quarter second after it. Waiting a
    // full second and still finding 93 shows that no hit outlives its object.
    Destroy(placed.gameObject());
    Seconds(1, kStep);
    EXPECT_EQ(u.taker->currentHitpoints, 93);
    EXPECT_EQ(actions->Take(), Lines{});
}

TEST_F(AirStrikeTest, ATapOnATowerGivesItUpAndPlacesNothing) {
    Unit u = PlaceUnit("Guard", {2, 3});
    MakeStrike();
    TapTower();
    EXPECT_EQ(actions->Take(), Lines{"ActionCancel AirStrike"});
    EXPECT_TRUE(Strikes().empty());
    EXPECT_EQ(Blasts(), 0);
    // Long enough for a placed strike to have hit, so the full hit points are not just a matter of
    // looking too early.
    Seconds(1, kStep);
    EXPECT_EQ(u.taker->currentHitpoints, 100);
}

}  // namespace
