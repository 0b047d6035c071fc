// The monster panel: a tap on a hut's monster shows it, every other tap closes the panel, and
// Fight marks the shown monster for the heroes through the scene's mark controller.
#include <gtest/gtest.h>

#include "HutScene.h"

using namespace engine;

namespace {

// The panel, its labels and its icons are built by hand here, while the monsters come out of huts.
// Each test drives the panel as the game does, by raising UserClick with a target or calling
// Fight, and then reads its labels, the saver flags and the mark on the view.
class MonsterInfoTest : public huts_test::HutSceneTest {
   protected:
    MonsterInfoTest() {
        scene.CreateObject("Tutorial").AddComponent<game::TutorController>();
        // Deferred, so the labels, the icons and the injected controller are all in place before
        // FinishConstruction completes the panel.
        GameObject& panelGo = scene.CreateObjectDeferred("MonsterPanel");
        panel = &panelGo.AddComponent<game::MonsterInfo>();
        auto label = [&](const char* name) {
            return &scene.CreateObjectDeferred(name, &panelGo.transform()).AddComponent<Label>();
        };
        panel->unitName = label("Name");
        panel->lvlText = label("Level");
        panel->classText = label("Class");
        panel->attr1 = label("Attack");
        panel->attr2 = label("Health");
        panel->primaryIcon = &scene.CreateObjectDeferred("Picture", &panelGo.transform()).AddComponent<Image>();
        panel->secondaryIcon = &scene.CreateObjectDeferred("Back", &panelGo.transform()).AddComponent<Image>();
        // Fills _markController, which Fight needs to pass the shown monster on, so it has to come
        // before the panel is finished.
        container->InjectTree(panelGo);
        scene.FinishConstruction(panelGo);

        // The castle carries its UnitInfo on itself, as the castle template does.
        GameObject& castle = scene.CreateObject("Castle");
        castle.AddComponent<game::UnitInfo>().unitName = "Castle";
        castleObject = &castle;
    }
    void Tap(GameObject* target) { game::EventManager::TriggerEvent(game::EventNames::UserClick, target); }
    bool Open() const { return panel->gameObject().activeSelf(); }
    // The shown monster's picture hangs as a child under the primary icon, so counting these
    // children tells whether an old picture was left behind.
    std::vector<GameObject*> Pictures() const {
        std::vector<GameObject*> out;
        for (Transform* child : panel->primaryIcon->transform().children()) out.push_back(&child->gameObject());
        return out;
    }

    game::MonsterInfo* panel = nullptr;
    GameObject* castleObject = nullptr;
};

TEST_F(MonsterInfoTest, ATapOnAHutsMonsterShowsItsPictureNameClassLevelAttackAndHitPoints) {
    saver.clickUpgradeButton = true;
    huts_test::Hut& hut = BuildHut("Hut1");
    Frames(1);
    EXPECT_FALSE(Open());  // closed once started
    ASSERT_TRUE(panel->_markController);

    Tap(Out(hut));
    ASSERT_TRUE(Open());
    EXPECT_EQ(panel->unitName->text, "Monster0");
    EXPECT_EQ(panel->classText->text, "Raider");
    EXPECT_EQ(panel->lvlText->text, "1");
    EXPECT_EQ(panel->attr1->text, "7");
    EXPECT_EQ(panel->attr2->text, "50");
    EXPECT_EQ(panel->secondaryIcon->sprite, "ui/monster/back");
    ASSERT_EQ(Pictures().size(), 1u);
    auto armature = Pictures()[0]->GetComponent<ArmatureComponent>();
    EXPECT_EQ(armature->animation().lastAnimationName(), "idle");
    EXPECT_EQ(panel->_hv->gameObject().name(), "Monster0");
    EXPECT_TRUE(saver.ShowMosterWinButton);  // the tutorial heard that the window opened

    // The next monster's picture takes the place of the first.
    Kill(Out(hut));
    // With no cooldown, the three frames below are enough for Monster1 to come out after the kill.
    hut.spawner->cooldown = 0;
    Frames(3);
    Tap(Out(hut));
    EXPECT_EQ(panel->unitName->text, "Monster1");
    EXPECT_EQ(panel->attr2->text, "60");
    // The count waits a frame, so a first picture still on its way out is not taken for a second
    // one.
    Frames(1);
    EXPECT_EQ(Pictures().size(), 1u);
}

TEST_F(MonsterInfoTest, EveryOtherTapClosesThePanel) {
    huts_test::Hut& hut = BuildHut("Hut1");
    Frames(1);
    GameObject& hero = scene.CreateObject("Hero");
    hero.AddComponent<game::UnitInfo>().unitName = "Hero";
    GameObject& bare = Instantiate(*monsters[3], scene);
    // The UnitInfo sits on the Info child, so this copy keeps its MonsterView but has nothing to
    // fill the labels from. The frame that follows lets the removal take effect before the taps.
    Destroy(bare.transform().Find("Info")->gameObject());
    Frames(1);
    struct Case {
        const char* what;
        GameObject* target;
    };
    const Case cases[] = {
        {"the ground", nullptr},
        {"the castle", castleObject},
        {"a unit without a monster view", &hero},
        {"a monster without its UnitInfo", &bare},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The panel is opened afresh for each case; otherwise the close from the case before could
        // pass for this one.
        Tap(Out(hut));
        ASSERT_TRUE(Open());
        Tap(c.target);
        EXPECT_FALSE(Open());
    }
}

TEST_F(MonsterInfoTest, FightMarksTheShownMonsterOnceAndClosesThePanel) {
    saver.clickUpgradeButton = true;
    // The earlier tutorial steps start as done, so clickFightButton is the step left for the mark
    // to finish.
    saver.ShowMosterWinButton = true;
    huts_test::Hut& hut = BuildHut("Hut1");
    Frames(1);
    auto view = Out(hut)->GetComponent<game::MonsterView>();

    panel->Fight();  // nothing shown yet
    EXPECT_FALSE(view->Mark());

    Tap(Out(hut));
    panel->Fight();
    EXPECT_FALSE(Open());
    EXPECT_TRUE(view->Mark());
    EXPECT_TRUE(hut.spawner->Marked());
    EXPECT_TRUE(saver.clickFightButton);
    // The controller holds its target as an IMark, so the view is cast to that base before the two
    // pointers are compared.
    EXPECT_EQ(panel->_markController->_hutView.Get(), static_cast<game::IMark*>(view.Get()));

    // Fight closed the panel, so the monster has to be tapped again. The second Fight then reaches
    // the controller with the target already marked, which takes the mark off both the view and
    // the spawner.
    Tap(Out(hut));
    panel->Fight();  // again on the marked one: the mark comes off
    EXPECT_FALSE(view->Mark());
    EXPECT_FALSE(hut.spawner->Marked());
}

TEST_F(MonsterInfoTest, AMonsterNoHutSentIsShownButCannotBeMarked) {
    // Made straight from its template, so no spawner stands behind it. The panel can still read
    // its name, but Fight leaves the mark off and closes the panel all the same.
    GameObject& stray = Instantiate(*monsters[2], scene);
    Frames(1);
    Tap(&stray);
    ASSERT_TRUE(Open());
    EXPECT_EQ(panel->unitName->text, "Monster2");
    panel->Fight();
    EXPECT_FALSE(Open());
    EXPECT_FALSE(stray.GetComponent<game::MonsterView>()->Mark());
}

}  // namespace
