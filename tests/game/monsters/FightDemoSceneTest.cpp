// The road of a fight to its reward on the real content: heroes meet goblins at their patrol
// points; every hit that leaves a goblin alive floats its number up and the number goes
// again; goblins without an item pay at once under a coin label, the one with an item leaves
// loot; the coins bring up the tutorial's first hint; a pause writes all of it, the loot too.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "../heroes/HeroScene.h"
#include "ContentSceneTest.h"
#include "engine/content/Content.h"
#include "engine/services/Services.h"
#include "engine/storage/Preferences.h"
#include "game/combat/DamageText.h"
#include "game/monsters/MonsterReward.h"
#include "game/monsters/MonsterTypes.h"
#include "game/monsters/ShowDamage.h"
#include "game/services/ServiceTypes.h"

using namespace engine;

namespace {

class FightDemoSceneTest : public ContentSceneTest {
   protected:
    int GoblinsLeft() const {
        int n = 0;
        for (const char* name : {"Goblin0", "Goblin1", "Goblin2"}) n += world.Find(name) ? 1 : 0;
        return n;
    }
    template <class T>
    std::vector<T*> Under(const GameObject& parent) const {
        std::vector<T*> out;
        for (Transform* child : parent.transform().children())
            if (auto c = child->gameObject().GetComponent<T>()) out.push_back(c.Get());
        return out;
    }
};

TEST_F(FightDemoSceneTest, GoblinsKilledAtThePatrolPointsPayTheirRewards) {
    world.LoadSceneNow("FightDemo");
    Frames(1);
    GameObject* feedback = world.Find("Feedback");
    ASSERT_NE(feedback, nullptr);
    ASSERT_TRUE(game::ShowDamage::instance);
    ASSERT_TRUE(game::ShowDamage::instance->_coinsController);
    game::Saver& saver = *game::Game::Data::saver;
    ASSERT_EQ(saver.soft, 0);

    std::set<std::string> numbers;
    int labelsSeen = 0;
    for (int frame = 0; frame < 60 * 40 && GoblinsLeft() > 0; ++frame) {
        Frames(1, 1.0 / 60);
        for (auto* text : Under<game::DamageText>(*feedback)) numbers.insert(text->_text->text);
        for (Transform* child : feedback->transform().children())
            if (child->gameObject().name() == "CoinsFly") ++labelsSeen;
    }
    ASSERT_EQ(GoblinsLeft(), 0);
    EXPECT_EQ(numbers, (std::set<std::string>{"20"}));  // a hero's strike, on each hit a goblin survived
    EXPECT_GT(labelsSeen, 0);
    EXPECT_EQ(saver.soft, 20 + 35);  // the two goblins without an item paid at once

    auto loot = Under<game::MonsterReward>(*feedback);
    ASSERT_EQ(loot.size(), 1u);
    EXPECT_EQ(loot[0]->ItemReward, "LeatherArmor");
    EXPECT_EQ(loot[0]->CoinsCount, 25);
    // 55 coins: the tutorial points at the castle button.
    EXPECT_TRUE(saver.showHandCastleButton);
    EXPECT_TRUE(world.Find("UI/Hints/HandCastleButton"));

    // The numbers go when their float ends, the labels after 1.2 s; the loot waits.
    Seconds(1.5);
    EXPECT_TRUE(Under<game::DamageText>(*feedback).empty());
    EXPECT_EQ(feedback->transform().childCount(), 1 + 1);  // the curve point and the loot

    world.Pause(true);
    const std::string saved = Preferences::GetString("Save");
    EXPECT_NE(saved.find(R"({"soft":80,)"), std::string::npos) << saved;
    EXPECT_NE(saved.find(R"("inventory":["LeatherArmor"])"), std::string::npos) << saved;
    for (const std::string& line : log.Texts(LogLevel::Warning)) ADD_FAILURE() << line;
}

}  // namespace
