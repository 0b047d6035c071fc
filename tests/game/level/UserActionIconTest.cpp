// A spell icon through the pointer: a tap makes its action, placing the action starts the
// cooldown, giving it up frees the icon again.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "SpellScene.h"

using namespace engine;
using game::UserActionIcon;
using Lines = std::vector<std::string>;
using State = UserActionIcon::MyState;

namespace {

class UserActionIconTest : public level_test::SpellSceneTest {
   protected:
    // Active, with nothing of the cooldown or the highlight shown.
    static void ExpectReady(const UserActionIcon& icon) {
        EXPECT_EQ(icon.myState, State::Active);
        EXPECT_FALSE(icon.activeUserAction);
        EXPECT_FALSE(Shown(icon.highlightIcon));
        EXPECT_FALSE(Shown(icon.cooldownIcon));
        EXPECT_FALSE(Shown(icon.cooldownText));
        EXPECT_EQ(icon.cooldownCounter, 0);
    }
};

TEST_F(UserActionIconTest, ATapMakesOneStrikeThatTheSameTapDoesNotCancel) {
    UserActionIcon& icon = Icon("Spell", {100, 100});
    StepN();
    ExpectReady(icon);

    TapIcon(icon);
    StepN(3);
    ASSERT_EQ(Strikes().size(), 1u);
    EXPECT_EQ(icon.myState, State::Highligted);
    EXPECT_TRUE(Shown(icon.highlightIcon));
    EXPECT_EQ(icon.activeUserAction.Get(), &Strikes()[0]->gameObject());
    EXPECT_EQ(Strikes()[0]->myState, game::AirStrike::MyState::WaitForClick);
    EXPECT_EQ(actions->Take(), Lines{});
    EXPECT_FALSE(Shown(icon.cooldownIcon));
}

TEST_F(UserActionIconTest, PlacingTheStrikeStartsACooldownShownInWholeSecondsLeft) {
    UserActionIcon& icon = Icon("Spell", {100, 100});
    StepN();
    TapIcon(icon);
    Tap({-1, -2});
    EXPECT_EQ(actions->Take(), Lines{"ActionStart AirStrike"});
    EXPECT_EQ(icon.myState, State::Cooldown);
    EXPECT_FALSE(icon.activeUserAction);
    EXPECT_FALSE(Shown(icon.highlightIcon));
    EXPECT_TRUE(Shown(icon.cooldownIcon));
    EXPECT_TRUE(Shown(icon.cooldownText));

    // Placed in the press step, one step before the tap's release.
    const double placed = Now() - kStep;
    struct Step {
        double after;
        const char* text;
    };
    for (Step s : {Step{0.5, "3"}, {1.5, "2"}, {2.5, "1"}}) {
        StepTo(placed + s.after);
        EXPECT_EQ(icon.myState, State::Cooldown) << s.after;
        EXPECT_EQ(icon.cooldownText->text, s.text) << s.after;
        EXPECT_NEAR(icon.cooldownCounter, 3 - s.after, 2 * kStep) << s.after;
    }
    // The placed strike is gone by now; a tap in the cooldown makes nothing.
    ASSERT_EQ(Strikes().size(), 0u);
    TapIcon(icon);
    EXPECT_EQ(Strikes().size(), 0u);
    EXPECT_EQ(icon.myState, State::Cooldown);
    EXPECT_FALSE(Shown(icon.highlightIcon));

    StepTo(placed + 3 + 2 * kStep);
    ExpectReady(icon);
    TapIcon(icon);
    EXPECT_EQ(Strikes().size(), 1u);
}

TEST_F(UserActionIconTest, AStrikeGivenUpLeavesTheIconActiveWithoutCooldown) {
    UserActionIcon& icon = Icon("Spell", {100, 100});
    StepN();
    struct Case {
        const char* name;
        std::function<void()> giveUp;
    };
    const Case cases[] = {
        {"a tap on a tower", [&] { TapTower(); }},
        {"a tap on an interface button", [&] { TapPauseButton(); }},
        {"a tap on the icon again", [&] { TapIcon(icon); }},
        {"the strike destroyed by anything else",
         [&] {
             Destroy(Strikes().at(0)->gameObject());
             StepN();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TapIcon(icon);
        ASSERT_EQ(Strikes().size(), 1u);
        ASSERT_EQ(icon.myState, State::Highligted);
        c.giveUp();
        EXPECT_EQ(actions->Take(), Lines{"ActionCancel AirStrike"});
        EXPECT_EQ(Strikes().size(), 0u);
        ExpectReady(icon);
        StepN(5);
        EXPECT_EQ(icon.myState, State::Active);
    }
}

TEST_F(UserActionIconTest, ATapElsewhereOnTheInterfaceDropsTheHighlightOfAnyAction) {
    // An action that never gives itself up, unlike the strike.
    GameObject& marker = templates->CreateObject("Marker");
    UserActionIcon& icon = Icon("Spell", {100, 100});
    icon.userActionTemplate = &marker;
    StepN();
    TapIcon(icon);
    EXPECT_EQ(icon.myState, State::Highligted);
    TapPauseButton();
    EXPECT_EQ(icon.myState, State::Active);
    EXPECT_FALSE(Shown(icon.highlightIcon));
    EXPECT_FALSE(Shown(icon.cooldownIcon));
    // A tap on the map places nothing: the copy is not a strike.
    Tap({-1, -2});
    EXPECT_EQ(icon.myState, State::Active);
    EXPECT_EQ(actions->Take(), Lines{});
}

TEST_F(UserActionIconTest, ATapOnASecondIconHandsTheSelectionOver) {
    UserActionIcon& first = Icon("First", {100, 100});
    UserActionIcon& second = Icon("Second", {300, 100});
    StepN();
    TapIcon(first);
    TapIcon(second);
    EXPECT_EQ(actions->Take(), Lines{"ActionCancel AirStrike"});
    ASSERT_EQ(Strikes().size(), 1u);
    EXPECT_EQ(second.activeUserAction.Get(), &Strikes()[0]->gameObject());
    EXPECT_EQ(second.myState, State::Highligted);
    ExpectReady(first);

    Tap({-1, -2});
    EXPECT_EQ(actions->Take(), Lines{"ActionStart AirStrike"});
    EXPECT_EQ(second.myState, State::Cooldown);
    ExpectReady(first);
}

TEST_F(UserActionIconTest, TheCooldownStandsStillInAPause) {
    UserActionIcon& icon = Icon("Spell", {100, 100});
    StepN();
    TapIcon(icon);
    Tap({-1, -2});
    Seconds(1, kStep);
    const float left = icon.cooldownCounter;
    ASSERT_GT(left, 1.5f);

    uiManager->PauseGame(true);
    Seconds(10, kStep);
    EXPECT_EQ(icon.myState, State::Cooldown);
    EXPECT_EQ(icon.cooldownCounter, left);
    EXPECT_EQ(icon.cooldownText->text, "2");

    uiManager->PauseGame(false);
    Seconds(left - 0.1, kStep);
    EXPECT_EQ(icon.myState, State::Cooldown);
    Seconds(0.2, kStep);
    ExpectReady(icon);
}

}  // namespace
