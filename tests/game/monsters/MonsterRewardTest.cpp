#include <gtest/gtest.h>

#include "RewardScene.h"
#include "engine/content/Content.h"
#include "game/monsters/MonsterReward.h"

using namespace rewards_test;

namespace {

class MonsterRewardTest : public RewardSceneTest {
   protected:
    game::MonsterReward& Loot(int coins, std::string item) {
        saver().soft = 100;
        Monster({4, 2, 0}, 1, coins, std::move(item)).TakeDamage(1);
        return *Made<game::MonsterReward>().back();
    }
};

TEST_F(MonsterRewardTest, OneTapPaysTheCoinsAndTheItemAndFliesTheIconToTheHeroButton) {
    saver().clickFightButton = true;  // the tutorial waits for the first item
    game::MonsterReward& loot = Loot(15, "Sword2");
    Ref<GameObject> lootObject = &loot.gameObject();
    ASSERT_TRUE(Tap(loot));
    EXPECT_EQ(saver().soft, 115);
    EXPECT_EQ(coinsLabel->text, "115");
    EXPECT_EQ(saver().inventory, (std::vector<std::string>{"Sword2"}));
    EXPECT_TRUE(saver().newItem);
    EXPECT_TRUE(handNewItem->activeSelf());
    EXPECT_EQ(loot._armature->animation().lastAnimationName(), "3");
    EXPECT_EQ(loot._armature->animation().lastAnimationState().playTimes, 1);  // as its data sets
    EXPECT_FALSE(loot.GetComponentInChildren<engine::BoxCollider2D>()->enabled());

    auto icons = Made<game::FlyObjectPet>();
    ASSERT_EQ(icons.size(), 1u);
    EXPECT_EQ(icons[0]->GetComponent<engine::SpriteRenderer>()->sprite, "items/sword_icon");
    EXPECT_EQ(icons[0]->StartPosition, (Vec3{4, 2, 0}));
    EXPECT_EQ(icons[0]->EndPosition, kHeroButton);
    EXPECT_EQ(icons[0]->CurvePosition.Get(), curvePoint);
    Ref<GameObject> icon = &icons[0]->gameObject();

    // A second tap within the second finds the loot closed.
    Seconds(0.5);
    EXPECT_FALSE(Tap(loot));
    loot.GetReward();  // and a second collect by code gives nothing either
    EXPECT_EQ(saver().soft, 115);
    EXPECT_EQ(saver().inventory.size(), 1u);
    Seconds(0.52);
    EXPECT_FALSE(lootObject);
    EXPECT_FALSE(icon);
}

TEST_F(MonsterRewardTest, EveryOtherItemFliesTheArmourIcon) {
    for (const char* item : {"ChainMail", "Sword", "sword2"}) {
        Tap(Loot(5, item));
        EXPECT_EQ(Made<game::FlyObjectPet>().back()->GetComponent<engine::SpriteRenderer>()->sprite, "items/armor_icon")
            << item;
    }
}

TEST_F(MonsterRewardTest, LootWithAnEmptyItemPaysItsCoinsAndFliesNothing) {
    saver().clickFightButton = true;
    // Loot is left only by monsters with items; one with none can still be placed.
    engine::GameObject& copy =
        engine::Instantiate(loot->gameObject(), Vec3{1, 1, 0}, engine::Quat{}, &feedback->transform());
    auto& empty = *copy.GetComponent<game::MonsterReward>();
    empty.CoinsCount = 12;
    saver().soft = 0;
    ASSERT_TRUE(Tap(empty));
    EXPECT_EQ(saver().soft, 12);
    EXPECT_TRUE(saver().inventory.empty());
    EXPECT_TRUE(Made<game::FlyObjectPet>().empty());
    EXPECT_FALSE(saver().newItem);  // a reward without an item is no first item
}

}  // namespace
