/*
 * Plays the tutorial as a chain of steps in a small scene and checks the saved flags, the hints on
 * show and the reports. A trigger counts only when the flag of the step before it is set and its
 * own is not; the first step has no trigger and waits for coins in a frame. The flags live in the
 * Saver reached through Data, which each run loads again, so progress can be followed across a
 * restart. Objects are removed at the end of a frame, so a frame has to run before hidden or
 * removed hints are checked.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../../engine/storage/TempDataFolder.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/services/Services.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/Button.h"
#include "game/foundation/Data.h"
#include "game/services/AnalyticsMediatorManager.h"
#include "game/services/TutorController.h"

using engine::GameObject;
using engine::Ref;
using game::Saver;
using game::TutorController;
using game::Game::Data;

namespace {

// Lets a test decide which defender the hut reports; a null unit is a hut without one.
class FakeHut final : public engine::Component, public game::ITutorialHut {
   public:
    Ref<GameObject> unit;
    Ref<GameObject> lastUnit() const override { return unit; }
};

// One run of the main scene as far as the tutorial sees it: the game state, the hint objects
// as the scene places them (hidden), a hut with its defender, and the reports.
struct TutorialRun {
    TutorialRun(Saver& defaults) {
        auto& dataObject = scene.CreateObject("Data");
        // Inactive while the component is added, so that _saver is in place before Data wakes up
        // with SetActive(true).
        dataObject.SetActive(false);
        dataObject.AddComponent<Data>()._saver = &defaults;
        dataObject.SetActive(true);
        scene.CreateObject("Analytics").AddComponent<game::AnalyticsMediatorManager>();

        auto& go = scene.CreateObject("Tutorial");
        // The same order as for Data: the hints, the hand template and the hut are all assigned
        // before the controller becomes active.
        go.SetActive(false);
        tutor = &go.AddComponent<TutorController>();
        for (const char* name : {"handCastleButton", "handUpgradeButton", "handFightButton", "handNewItem",
                                 "handPointItem", "textUpgradeButton", "textFightButton", "textEquipButton"}) {
            GameObject& hint = scene.CreateObject(name);
            hint.SetActive(false);
            // The names in the list above and the indices below must stay in step, since the hints
            // are assigned by position.
            hints.push_back(&hint);
        }
        tutor->handCastleButton = hints[0];
        tutor->handUpgradeButton = hints[1];
        tutor->handFightButton = hints[2];
        tutor->handNewItem = hints[3];
        tutor->handPointItem = hints[4];
        tutor->textUpgradeButton = hints[5];
        tutor->textFightButton = hints[6];
        tutor->textEquipButton = hints[7];
        // The template lives in a scene of its own, apart from the hut, so it adds nothing to what
        // HandsOnMonster counts.
        tutor->handPref = &templates->CreateObject("Hand");
        auto& hutObject = scene.CreateObject("Hut");
        hut = &hutObject.AddComponent<FakeHut>();
        hut->unit = &scene.CreateObject("Goblin");
        tutor->defendersSpawner = hut;
        go.SetActive(true);
    }
    // The hint objects that are showing, by name.
    std::string Showing() const {
        // Names are joined with one space in the order of hints, which is why the expected texts
        // list hands before labels.
        std::string out;
        for (const auto& h : hints)
            if (h && h->activeSelf()) out += (out.empty() ? "" : " ") + h->name();
        return out;
    }
    int HandsOnMonster() const {
        // Counts the active children of the defender. The defender is created without children, so
        // each one is a hand placed there by the tutorial; no defender gives 0.
        int n = 0;
        if (hut->unit)
            for (auto* child : hut->unit->transform().children()) n += child->gameObject().activeInHierarchy() ? 1 : 0;
        return n;
    }

    // The world is declared first because the scene and the templates are made from it, and it is
    // destroyed after the templates for the same reason.
    engine::World world;
    engine::Scene& scene = world.CreateScene("Main");
    std::unique_ptr<engine::Scene> templates = world.MakeStagedScene("Templates");
    TutorController* tutor = nullptr;
    FakeHut* hut = nullptr;
    std::vector<Ref<GameObject>> hints;
};

class TutorControllerTest : public ::testing::Test {
   protected:
    // The members are initialised before this body runs, so the defaults, the data folder and the
    // recorder are ready when the run is built.
    TutorControllerTest() { run = std::make_unique<TutorialRun>(*defaults); }
    ~TutorControllerTest() override {
        // The run goes first, as it still uses the state. The two pointers are static and would
        // otherwise carry over into the next test.
        run.reset();
        Data::saver = nullptr;
        Data::consts = nullptr;
    }
    // The game as a player leaves it: paused (saved), quit; then started again.
    void Restart() {
        // The pause is what saves the progress.
        run->world.Pause(true);
        run->world.Quit();
        // Data holds a pointer to the defaults, so the old run has to be gone before they are
        // replaced.
        run.reset();
        // Closed so that the next run reads from the disk and not from memory.
        engine::Preferences::Close();
        defaults = std::make_unique<Saver>();  // the asset as a new run loads it
        run = std::make_unique<TutorialRun>(*defaults);
    }
    void Frames(int n) { run->world.RunFrames(n); }
    TutorController& tutor() { return *run->tutor; }
    // The state in use by the current run. A reference taken before Restart must not be used after
    // it.
    Saver& saver() { return *Data::saver; }
    // The events sent to attribution.
    std::vector<std::string> Reports() const {
        std::vector<std::string> out;
        // The journal holds the calls to every service; those to attribution that carry no event
        // are left out too.
        for (const auto& c : recorder.journal.calls)
            if (c.service == engine::services::service_names::Attribution && !c.event.empty())
                out.push_back(engine::services::ToText(c));
        return out;
    }

    engine::LogCapture log;
    testing_support::TempDataFolder folder;
    engine::services::ServiceRecorder recorder;
    std::unique_ptr<Saver> defaults = std::make_unique<Saver>();
    std::unique_ptr<TutorialRun> run;
};

using Trigger = std::function<void(TutorController&)>;
// Each trigger wraps one public method of the controller, so that tables and loops can fire them
// in any order.
const Trigger kClickCastle = [](TutorController& t) { t.ClickCastleButton(); };
const Trigger kClickUpgrade = [](TutorController& t) { t.ClickUpgrade(); };
const Trigger kMonsterWindow = [](TutorController& t) { t.ShowMonsterWindow(); };
const Trigger kClickFight = [](TutorController& t) { t.ClickFight(); };
const Trigger kNewItem = [](TutorController& t) { t.NewItem(); };
const Trigger kHandItem = [](TutorController& t) { t.ShowHandItem(); };
const Trigger kItemClick = [](TutorController& t) { t.ItemClick(); };

TEST_F(TutorControllerTest, TheStepsRunInOrderEachShowingAndHidingItsHints) {
    // 50 coins is the least that brings up the castle hand, and the check runs in a frame.
    saver().soft = 50;
    Frames(1);
    EXPECT_TRUE(tutor().showHandCastleButton());
    EXPECT_EQ(run->Showing(), "handCastleButton");

    struct Step {
        const char* what;
        Trigger trigger;
        bool (TutorController::*flag)() const;
        const char* showing;
        int handsOnMonster;
    };
    // Each row replaces the hints of the row before. The hand on the defender appears with step 2
    // and is gone after step 3, while the last step leaves nothing showing.
    const Step steps[] = {
        {"1 castle panel", kClickCastle, &TutorController::clickCastleButton, "handUpgradeButton textUpgradeButton", 0},
        {"2 upgrade", kClickUpgrade, &TutorController::clickUpgradeButton, "textFightButton", 1},
        {"3 monster window", kMonsterWindow, &TutorController::ShowMosterWinButton, "handFightButton", 0},
        {"4 fight", kClickFight, &TutorController::clickFightButton, "", 0},
        {"5 new item", kNewItem, &TutorController::newItem, "handNewItem textEquipButton", 0},
        {"6 hero panel", kHandItem, &TutorController::pointItem, "handPointItem", 0},
        {"7 item used", kItemClick, &TutorController::itemClick, "", 0},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.what);
        // Still false before the trigger, so the trigger itself must be what sets it.
        EXPECT_FALSE((tutor().*s.flag)());
        s.trigger(tutor());
        Frames(1);  // removals happen at the end of the frame
        EXPECT_TRUE((tutor().*s.flag)());
        EXPECT_EQ(run->Showing(), s.showing);
        EXPECT_EQ(run->HandsOnMonster(), s.handsOnMonster);
    }
    // The whole chain sends a single event.
    EXPECT_EQ(Reports(), (std::vector<std::string>{"attribution.SendEvent Tutorial {}"}));
    EXPECT_FALSE(saver().firstUpgradeButton);  // no step sets it

    // A finished tutorial does nothing more.
    for (const Trigger& t : {kClickCastle, kClickUpgrade, kMonsterWindow, kClickFight, kNewItem, kHandItem, kItemClick})
        t(tutor());
    Frames(1);
    EXPECT_EQ(run->Showing(), "");
    EXPECT_EQ(Reports().size(), 1u);
}

TEST_F(TutorControllerTest, ATriggerOutOfOrderIsIgnored) {
    // chain[k] is the trigger of step k + 1, flags[i] the flag of step i.
    const Trigger chain[] = {kClickCastle, kClickUpgrade, kMonsterWindow, kClickFight, kNewItem, kHandItem, kItemClick};
    // Eight flags face seven triggers, because the castle hand has no trigger: chain[k] needs
    // flags[k] and sets flags[k + 1].
    bool Saver::*flags[] = {&Saver::showHandCastleButton,
                            &Saver::clickCastleButton,
                            &Saver::clickUpgradeButton,
                            &Saver::ShowMosterWinButton,
                            &Saver::clickFightButton,
                            &Saver::newItem,
                            &Saver::pointItem,
                            &Saver::itemClick};
    for (int done = 0; done < 7; ++done) {
        // Steps 0 to done - 1 are done, step done is not: every trigger of a later step changes nothing.
        for (int i = 0; i < 8; ++i) saver().*flags[i] = i < done;
        // With done = 2, flags 0 and 1 are set and the loop starts at chain[2], the monster
        // window, which needs flags[2]. chain[1] is left out, as it would be the proper next step.
        // No frame runs here, so the coin check can't set flags[0] in between.
        for (int later = done; later < 7; ++later) {
            SCOPED_TRACE(std::to_string(done) + " steps done, trigger of step " + std::to_string(later + 1));
            chain[later](tutor());
            // All eight flags are compared, so a trigger that set or cleared a different step
            // would show as well.
            for (int i = 0; i < 8; ++i) EXPECT_EQ(saver().*flags[i], i < done) << i;
            EXPECT_EQ(run->Showing(), "");
        }
    }
    EXPECT_TRUE(Reports().empty());
}

TEST_F(TutorControllerTest, TheCastleHandWaitsForFiftyCoinsAndIsShownOnce) {
    saver().soft = 49;
    // Ignored and not remembered: when the coins arrive later, the chain still begins with the
    // hand.
    tutor().ClickCastleButton();  // the panel opened before the coins reached 50
    Frames(5);
    EXPECT_EQ(run->Showing(), "");
    EXPECT_FALSE(tutor().clickCastleButton());
    saver().soft = 50;
    Frames(1);
    EXPECT_EQ(run->Showing(), "handCastleButton");
    run->hints[0]->SetActive(false);  // whatever hides it, the check does not bring it back
    // The flag of the hand is already set, so ten times the coins do not show it again.
    saver().soft = 500;
    Frames(5);
    EXPECT_EQ(run->Showing(), "");
}

TEST_F(TutorControllerTest, MarkingAHutRightAfterTheUpgradeTakesStepsThreeAndFourAtOnce) {
    saver().soft = 50;
    Frames(1);
    tutor().ClickCastleButton();
    tutor().ClickUpgrade();
    Frames(1);
    ASSERT_EQ(run->HandsOnMonster(), 1);
    // What marking a hut does: the monster window, then the fight.
    tutor().ShowMonsterWindow();
    // No frame runs between the two triggers, so step 4 must accept a flag that step 3 set a
    // moment earlier.
    tutor().ClickFight();
    Frames(1);
    EXPECT_TRUE(tutor().ShowMosterWinButton());
    EXPECT_TRUE(tutor().clickFightButton());
    EXPECT_EQ(run->HandsOnMonster(), 0);
    EXPECT_EQ(run->Showing(), "");
}

TEST_F(TutorControllerTest, AHutWithoutADefenderDoesNotStopTheChain) {
    // Sets the first two flags directly, which makes the upgrade the next step without playing the
    // ones before it.
    saver().clickCastleButton = saver().showHandCastleButton = true;
    run->hut->unit = nullptr;
    tutor().ClickUpgrade();
    // The step is completed even though the hand has nowhere to go; otherwise the player would be
    // stuck here. The text hint still shows.
    EXPECT_TRUE(tutor().clickUpgradeButton());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "TutorController: the hut has no defender to point at"));
    EXPECT_EQ(run->Showing(), "textFightButton");
}

TEST_F(TutorControllerTest, AfterARestartTheChainGoesOnFromTheSavedFlagsAndNeverRepeats) {
    saver().soft = 60;
    Frames(1);
    tutor().ClickCastleButton();
    tutor().ClickUpgrade();
    tutor().ShowMonsterWindow();
    tutor().ClickFight();
    tutor().NewItem();
    Restart();
    // The new run began with a fresh Saver, so this flag can only have come from the disk.
    EXPECT_TRUE(tutor().newItem());
    EXPECT_FALSE(tutor().pointItem());
    // 60 coins are enough for the castle hand, so these frames show that its saved flag holds it
    // back.
    Frames(3);
    for (const Trigger& t : {kClickCastle, kClickUpgrade, kMonsterWindow, kClickFight, kNewItem}) t(tutor());
    Frames(1);
    EXPECT_EQ(run->Showing(), "");  // nothing done is done again
    EXPECT_EQ(run->HandsOnMonster(), 0);
    // The hero panel completes step 6 although its hand is no longer shown after the restart.
    tutor().ShowHandItem();
    EXPECT_TRUE(tutor().pointItem());
    EXPECT_EQ(run->Showing(), "handPointItem");
    tutor().ItemClick();
    // The recorder outlives the restart, so this is one event over both runs together.
    EXPECT_EQ(Reports(), (std::vector<std::string>{"attribution.SendEvent Tutorial {}"}));
}

TEST_F(TutorControllerTest, TheUpgradeButtonReachesTheTutorialByName) {
    // The upgrade is the next step only with both of these set; otherwise the click would be
    // ignored.
    saver().clickCastleButton = saver().showHandCastleButton = true;
    auto& button = run->scene.CreateObject("UpgradeButton").AddComponent<engine::Button>();
    // The button calls the method by its text name, so renaming ClickUpgrade would break the link
    // without a compile error.
    button.calls.push_back({&tutor().gameObject(), "ClickUpgrade", {}});
    button.Click();
    EXPECT_TRUE(tutor().clickUpgradeButton());
}

}  // namespace
