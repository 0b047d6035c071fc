// The hut's look: the monsters-left label and the ruin.
#include <gtest/gtest.h>

#include "HutScene.h"

using namespace engine;

namespace {

class DestroyHutViewTest : public huts_test::HutSceneTest {};

TEST_F(DestroyHutViewTest, TheLabelCountsTheMonstersLeftAndGoesAtNone) {
    huts_test::Hut& hut = BuildHut("Hut1");
    GameObject& holder = hut.left->transform().parent()->gameObject();
    struct Case {
        int count;
        const char* text;
        bool shown;
    };
    // Once hidden it stays hidden: counts only go down.
    const Case cases[] = {{3, "x3", true}, {1, "x1", true}, {0, "x1", false}, {-1, "x1", false}};
    // One view goes through all the counts in order. At zero or below the label's parent is
    // switched off and the text is left alone, which is why the last two cases still read "x1".
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        hut.view->SetMonstersLeft(c.count);
        EXPECT_EQ(hut.left->text, c.text);
        EXPECT_EQ(holder.activeSelf(), c.shown);
    }
    hut.view->_monsterCount = nullptr;
    hut.view->SetMonstersLeft(2);  // a view without a label shows nothing, and fails nothing
    // The text is still the one written for a count of 1, so the call did not reach the old label.
    EXPECT_EQ(hut.left->text, "x1");
}

TEST_F(DestroyHutViewTest, TheRuinPlaysOverTheHutForASecondAndTheHutKeepsItsRuinedLook) {
    huts_test::Hut& hut = BuildHut("Hut1");
    hut.view->Destroy();
    EXPECT_EQ(hut.look->sprite, "map/hut_ruin");
    ASSERT_TRUE(hut.view->_levelUp);
    EXPECT_EQ(hut.view->_levelUp->name(), "Ruin");
    EXPECT_EQ(hut.view->_levelUp->transform().parent(), &hut.view->transform());
    // 0.9 and then 0.2 seconds put the two checks on either side of the effect's one second.
    Seconds(0.9);
    EXPECT_TRUE(hut.view->_levelUp);
    Seconds(0.2);
    EXPECT_FALSE(hut.view->_levelUp);
    EXPECT_EQ(hut.look->sprite, "map/hut_ruin");
}

TEST_F(DestroyHutViewTest, WithoutAnEffectTheHutKeepsItsLook) {
    huts_test::Hut& hut = BuildHut("Hut1");
    // The ruined sprite comes only together with the effect: without a template, Destroy() changes
    // neither.
    hut.view->_animationTemplate = nullptr;
    hut.view->Destroy();
    EXPECT_EQ(hut.look->sprite, "map/hut");
    EXPECT_FALSE(hut.view->_levelUp);
}

}  // namespace
