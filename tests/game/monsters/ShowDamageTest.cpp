/*
 * Exercises the answers a monster's damage can get: a number over a monster that survives, coins
 * paid at once for a dead one without an item, and loot left on the ground for one with an item.
 * Each test makes a monster from its position, health, coins and perhaps an item, then calls
 * TakeDamage. What comes of it is read from the save, the labels and the objects in the scene. The
 * purse and the loot template are also taken away in turn, and the last test ends the stay by a
 * pause and by a quit.
 */
#include <gtest/gtest.h>

#include "RewardScene.h"
#include "engine/storage/Preferences.h"
#include "game/monsters/ShowDamage.h"

using namespace rewards_test;

namespace {

class ShowDamageTest : public RewardSceneTest {};

TEST_F(ShowDamageTest, TheSingleInstanceIsWhatCombatCalls) {
    EXPECT_EQ(game::ShowDamage::instance.Get(), feedback);
    // The seam holds the interface, so the component is cast to that base before the two pointers
    // are compared.
    EXPECT_EQ(game::CombatSeams::showDamage.Get(), static_cast<game::IDamageFeedback*>(feedback));
    EXPECT_EQ(feedback->_coinsController.Get(), container->Get<game::CoinsController>().Get());
    engine::Destroy(feedback->gameObject());
    Frames(1);
    EXPECT_FALSE(game::ShowDamage::instance);
    EXPECT_FALSE(game::CombatSeams::showDamage);
}

TEST_F(ShowDamageTest, ASurvivedHitShowsItsNumberAtTheHealthBar) {
    struct Case {
        int hit;
        const char* text;
    };
    // Thousands are cut to a number with "A", and millions stay in thousands: 2500000 gives
    // "2500A". The three hits add up to 2515007, well below the health of 100000000, so the
    // monster survives them all.
    const Case cases[] = {{7, "7"}, {15000, "15A"}, {2500000, "2500A"}};
    game::DamageTaker& monster = Monster({3, -1, 0}, 100000000, 15);
    for (const Case& c : cases) {
        monster.TakeDamage(c.hit);
        auto texts = Made<game::DamageText>();
        ASSERT_FALSE(texts.empty());
        // The newest text is the last in the list; the earlier ones are still there, as the count
        // of 3 at the end shows.
        game::DamageText* shown = texts.back();
        EXPECT_EQ(shown->_text->text, c.text);
        EXPECT_EQ(shown->transform().position(), (Vec3{3, 0, 0}));  // the health bar, one above
        EXPECT_EQ(shown->transform().rotation(), engine::Quat{});
    }
    EXPECT_EQ(Made<game::DamageText>().size(), 3u);
}

TEST_F(ShowDamageTest, AMonsterWithoutAnItemPaysAtOnceAndItsLabelGoesAfterOnePointTwoSeconds) {
    saver().soft = 100;
    game::DamageTaker& monster = Monster({2, 1, 0}, 10, 15);
    monster.TakeDamage(10);
    EXPECT_EQ(saver().soft, 115);  // paid at the moment of death
    EXPECT_EQ(coinsLabel->text, "115");
    ASSERT_EQ(CoinLabels().size(), 1u);
    Ref<GameObject> label = CoinLabels()[0];
    EXPECT_EQ(label->transform().position(), (Vec3{2, 1.5f, 0}));
    EXPECT_EQ(label->GetComponentInChildren<engine::Label>()->text, "15");
    EXPECT_TRUE(Made<game::MonsterReward>().empty());
    // 1.18 s and then 0.04 s make 1.22 s, so the two checks stand just before and just after the
    // limit of 1.2 s. The Ref turns false once its object is destroyed.
    Seconds(1.18);
    EXPECT_TRUE(label);
    Seconds(0.04);
    EXPECT_FALSE(label);
}

TEST_F(ShowDamageTest, AMonsterWithAnItemLeavesLootAndPaysNothingYet) {
    saver().soft = 100;
    game::DamageTaker& monster = Monster({4, 2, 0}, 10, 15, "Sword2");
    // The hit is far above the health of 10, yet the loot still holds the plain 15 coins.
    monster.TakeDamage(99);
    EXPECT_EQ(saver().soft, 100);
    EXPECT_TRUE(CoinLabels().empty());
    auto loots = Made<game::MonsterReward>();
    ASSERT_EQ(loots.size(), 1u);
    EXPECT_EQ(loots[0]->CoinsCount, 15);
    EXPECT_EQ(loots[0]->ItemReward, "Sword2");
    EXPECT_EQ(loots[0]->transform().position(), (Vec3{4, 2, 0}));
    Seconds(30);
    EXPECT_EQ(Made<game::MonsterReward>().size(), 1u);  // it waits for the player
}

TEST_F(ShowDamageTest, WithoutAPurseTheCoinsStillReachTheSave) {
    feedback->_coinsController = nullptr;
    // 2147483600 + 100 would be 53 above the largest 32-bit int, so the sum has to be capped and
    // not wrap to a negative number.
    saver().soft = 2147483600;
    Monster({0, 0, 0}, 1, 100).TakeDamage(1);
    EXPECT_EQ(saver().soft, 2147483647);  // held at the top of its range
}

TEST_F(ShowDamageTest, WithoutALootTemplateTheRewardIsPaidAtOnce) {
    feedback->_mobRewardTemplate = nullptr;
    saver().soft = 0;
    Monster({0, 0, 0}, 1, 40, "ChainMail").TakeDamage(1);
    EXPECT_EQ(saver().soft, 40);
    // With no loot to carry it, the item goes straight into the inventory.
    EXPECT_EQ(saver().inventory, (std::vector<std::string>{"ChainMail"}));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "ShowDamage has no loot template: the reward is paid at once"));
}

// Loot on the ground when the game goes is paid into the save as a tap would pay it.
TEST_F(ShowDamageTest, LootLyingOnTheGroundAtAPauseOrAQuitEndsUpInTheSave) {
    struct Case {
        const char* what;
        void (*leave)(engine::World&);
    };
    const Case cases[] = {
        {"pause", [](engine::World& w) { w.Pause(true); }},
        {"quit", [](engine::World& w) { w.Quit(); }},
    };
    // Both cases run in the same world, so the save's fields are set afresh each time. The quit
    // comes last, as nothing more is played after it.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (world.quitting()) break;
        saver().soft = 10;
        saver().inventory.clear();
        saver().clickFightButton = true;
        saver().newItem = false;
        Monster({1, 0, 0}, 1, 15, "Sword2").TakeDamage(1);
        Monster({2, 0, 0}, 1, 25, "ChainMail").TakeDamage(1);
        Monster({3, 0, 0}, 1, 30, "Axe").TakeDamage(1);
        Frames(1);
        auto loots = Made<game::MonsterReward>();
        ASSERT_EQ(loots.size(), 3u);
        // The save starts at 10, the tap pays 30, and leaving pays the 15 and 25 still on the
        // ground: 80 in all. The tapped "Axe" therefore stands first in the inventory, followed by
        // the other two in the order they fell.
        ASSERT_TRUE(Tap(*loots[2]));  // taken already: paid once, not again
        Ref<GameObject> first = &loots[0]->gameObject();
        const auto iconsBefore = Made<game::FlyObjectPet>().size();
        c.leave(world);
        const std::string saved = engine::Preferences::GetString("Save");
        EXPECT_NE(saved.find(R"({"soft":80,)"), std::string::npos) << saved;
        EXPECT_NE(saved.find(R"("inventory":["Axe","Sword2","ChainMail"])"), std::string::npos) << saved;
        EXPECT_NE(saved.find(R"("newItem":true)"), std::string::npos) << saved;  // as a tap tells the tutorial
        // These checks run further frames, so they are made after the pause only.
        if (!world.quitting()) {
            EXPECT_EQ(Made<game::FlyObjectPet>().size(), iconsBefore);  // nothing flies
            Frames(1);
            EXPECT_FALSE(first);
            world.Pause(false);
            world.Pause(true);  // a second pause finds nothing more to pay
            EXPECT_NE(engine::Preferences::GetString("Save").find(R"({"soft":80,)"), std::string::npos);
            Seconds(1.1);
        }
    }
}

}  // namespace
