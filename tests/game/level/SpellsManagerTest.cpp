// The spell bar: the level's allowed spells replace the icons placed in the bar.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SpellScene.h"
#include "game/level/LevelManager.h"
#include "game/level/SpellsManager.h"

using namespace engine;
using Names = std::vector<std::string>;

namespace {

class SpellsManagerTest : public level_test::SpellSceneTest {
   protected:
    SpellsManagerTest() {
        bar = &Panel("SpellBar", {500, 1000}, {1000, 2000});
        Icon("Placed", {100, 100}, nullptr, bar);
        Icon("PlacedHidden", {300, 100}, nullptr, bar).gameObject().SetActive(false);
        Panel("Frame", {500, 100}, {1000, 200}, bar);
        Finish(*bar);
    }
    // The bar's children that stay, in order.
    Names Bar() const {
        Names out;
        for (Transform* t : bar->transform().children())
            if (!t->gameObject().destroyRequested()) out.push_back(t->gameObject().name());
        return out;
    }
    // The level rules and the bar's manager, started in the next step.
    void Start(std::vector<Ref<GameObject>> allowed) {
        GameObject& go = Make("Spells");
        level = &go.AddComponent<game::LevelManager>();
        level->allowedSpells = std::move(allowed);
        go.AddComponent<game::SpellsManager>().spellsFolder = &bar->transform();
        Finish(go);
        StepN();
    }

    GameObject* bar = nullptr;
    game::LevelManager* level = nullptr;
};

TEST_F(SpellsManagerTest, TheBarHoldsACopyOfEachAllowedSpellInTheLevelsOrder) {
    GameObject& strikeIcon = Icon("StrikeIcon", {100, 100}, templates.get()).gameObject();
    GameObject& otherIcon = Icon("OtherIcon", {300, 100}, templates.get()).gameObject();
    Start({&otherIcon, nullptr, &strikeIcon});
    EXPECT_EQ(Bar(), (Names{"Frame", "OtherIcon", "StrikeIcon"}));

    // The copies are live icons on the bar.
    auto copy = scene.Find("LevelUI/SpellBar/StrikeIcon")->GetComponent<game::UserActionIcon>();
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->myState, game::UserActionIcon::MyState::Active);
    EXPECT_FALSE(Shown(copy->cooldownIcon));
    TapIcon(*copy);
    EXPECT_EQ(copy->myState, game::UserActionIcon::MyState::Highligted);
    EXPECT_EQ(Strikes().size(), 1u);
}

TEST_F(SpellsManagerTest, ALevelWithoutSpellsLeavesTheBarWithoutIcons) {
    Start({});
    EXPECT_EQ(Bar(), (Names{"Frame"}));
}

}  // namespace
