// The one mark: at most one target is marked at a time, pressing on the marked one again takes
// the mark off, and a new mark finishes the tutorial's two fight steps.
#include <gtest/gtest.h>

#include "HutScene.h"

using namespace engine;

namespace {

class MarkControllerTest : public huts_test::HutSceneTest {
   protected:
    MarkControllerTest() {
        GameObject& tutor = scene.CreateObject("Tutorial");
        tutor.AddComponent<game::TutorController>();
        marks = container->Get<game::MarkController>().Get();
        for (int i = 0; i < 2; ++i) {
            GameObject& unit = Instantiate(*monsters[static_cast<std::size_t>(i)], scene);
            views.push_back(unit.GetComponent<game::MonsterView>().Get());
        }
    }
    Ref<game::IMark> Target(char name) const {
        if (name == 'H') return hut->view;
        return name == 'A' ? views[0] : views[1];
    }
    // Which of the two monsters and the hut are marked, as "AB-", "-B-", ...
    std::string Marked() const {
        std::string out;
        out += views[0]->Mark() ? 'A' : '-';
        out += views[1]->Mark() ? 'B' : '-';
        out += hut && hut->view->Mark() ? 'H' : '-';
        return out;
    }

    game::MarkController* marks = nullptr;
    std::vector<game::MonsterView*> views;
    huts_test::Hut* hut = nullptr;
};

TEST_F(MarkControllerTest, OneTargetAtATimeAndTheMarkedOneAgainTakesTheMarkOff) {
    hut = &BuildHut("Hut1");
    ASSERT_NE(marks, nullptr);
    struct Step {
        const char* press;
        const char* marked;
    };
    const Step steps[] = {
        {"A", "A--"}, {"B", "-B-"}, {"B", "---"}, {"B", "-B-"}, {"A", "A--"}, {"H", "--H"}, {"A", "A--"}, {"A", "---"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(std::string("press ") + s.press + " expecting " + s.marked);
        marks->Set(Target(*s.press));
        EXPECT_EQ(Marked(), s.marked);
    }
    marks->Set(nullptr);  // nothing to mark: nothing changes
    EXPECT_EQ(Marked(), "---");
}

TEST_F(MarkControllerTest, AMarkTakenOffElsewhereIsSetAgainByTheNextPress) {
    marks->Set(views[0]);
    views[0]->SetMark(false);  // as regeneration does
    marks->Set(views[0]);
    EXPECT_EQ(Marked(), "A--");
}

TEST_F(MarkControllerTest, OnlyANewMarkFinishesTheTutorialsFightSteps) {
    views[0]->SetMark(true);
    saver.clickUpgradeButton = true;
    marks->Set(views[0]);  // this press takes a mark off
    EXPECT_EQ(Marked(), "---");
    EXPECT_FALSE(saver.ShowMosterWinButton);
    EXPECT_FALSE(saver.clickFightButton);

    marks->Set(views[0]);
    EXPECT_EQ(Marked(), "A--");
    EXPECT_TRUE(saver.ShowMosterWinButton);
    EXPECT_TRUE(saver.clickFightButton);
}

}  // namespace
