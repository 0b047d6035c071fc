/*
 * Checks the coin and pick counters, which hold no count themselves but read and write the saved
 * game and then rewrite their label. Most tests put a number straight into the saver, call Add,
 * Set or Spend, and compare the saved count with the label text. Both controllers run through the
 * same tables, because they share the rules for prices and limits and differ in the field they
 * write and the form of their text.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>

#include "TestWorld.h"
#include "engine/core/Scene.h"
#include "engine/ui/Label.h"
#include "game/castle/CoinsController.h"
#include "game/castle/CoinsView.h"
#include "game/foundation/Data.h"
#include "game/foundation/Saver.h"

using namespace engine;
using game::CoinsController;
using game::PickController;

namespace {

// The controllers reach the counts through a global pointer to `saver`. It is cleared at the end
// because `saver` dies with the fixture and the next test would find a dangling pointer.
class CoinsControllerTest : public testing_support::WorldTest {
   protected:
    CoinsControllerTest() {
        game::Game::Data::saver = &saver;
        GameObject& go = scene.CreateObject("Coins");
        coinsLabel = &go.AddComponent<Label>();
        view = &go.AddComponent<game::CoinsView>();
        picksLabel = &scene.CreateObject("Picks").AddComponent<Label>();
        coinsPtr = std::make_unique<CoinsController>(view);
        picksPtr = std::make_unique<PickController>(picksLabel);
    }
    ~CoinsControllerTest() override { game::Game::Data::saver = nullptr; }

    game::Saver saver;
    Label* coinsLabel = nullptr;
    Label* picksLabel = nullptr;
    game::CoinsView* view = nullptr;
    std::unique_ptr<CoinsController> coinsPtr;
    std::unique_ptr<PickController> picksPtr;
    CoinsController& coins() { return *coinsPtr; }
    PickController& picks() { return *picksPtr; }
};

// A purchase goes through when the count is at least the price. A debt of -5 is below a price of
// 0, so even that is refused, while a price of -5 on 10 coins leaves 10 - (-5) = 15.
TEST_F(CoinsControllerTest, SpendTakesExactlyThePriceOrNothing) {
    struct Case {
        const char* name;
        int have, cost;
        bool ok;
        int left;
    };
    const Case cases[] = {
        {"exactly the price", 50, 50, true, 0},          {"one coin short", 49, 50, false, 49},
        {"nothing for nothing", 0, 0, true, 0},          {"a debt cannot pay even nothing", -5, 0, false, -5},
        {"a negative price pays out", 10, -5, true, 15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        saver.soft = c.have;
        saver.picks = c.have;
        // A marker text shows whether the label was written: a refused purchase has to leave it
        // alone.
        coinsLabel->SetText("untouched");
        picksLabel->SetText("untouched");
        EXPECT_EQ(coins().Spend(c.cost), c.ok);
        EXPECT_EQ(picks().Spend(c.cost), c.ok);
        EXPECT_EQ(saver.soft, c.left);
        EXPECT_EQ(saver.picks, c.left);
        EXPECT_EQ(coinsLabel->text, c.ok ? std::to_string(c.left) : "untouched");
        EXPECT_EQ(picksLabel->text, c.ok ? "x" + std::to_string(c.left) : "untouched");
    }
}

// Results are held at the nearest limit and do not wrap. A price of Min on a count of 0 would give
// 2147483648, one more than Max, so Max is stored. Min less Min is 0, and passes because the count
// is not below the price.
TEST_F(CoinsControllerTest, AddingOrSpendingPastThe32BitRangeStopsAtItsLimit) {
    constexpr std::int32_t Max = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t Min = std::numeric_limits<std::int32_t>::min();
    struct Case {
        const char* name;
        std::int32_t have;
        bool spend;  // else add
        std::int32_t amount;
        std::int32_t left;
    };
    const Case cases[] = {
        {"add up to the top", Max - 1, false, 1, Max},
        {"add past the top", Max - 1, false, 5, Max},
        {"add the most to the most", Max, false, Max, Max},
        {"take past the bottom", Min + 1, false, -5, Min},
        {"take the least from the least", Min, false, Min, Min},
        {"a negative price pays out up to the top", Max - 2, true, -5, Max},
        {"the least price pays out up to the top", 0, true, Min, Max},
        {"the least price from the least count", Min, true, Min, 0},
        {"within the range still exact", Max, true, Max, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        saver.soft = c.have;
        saver.picks = c.have;
        if (c.spend) {
            EXPECT_TRUE(coins().Spend(c.amount));
            EXPECT_TRUE(picks().Spend(c.amount));
        } else {
            coins().Add(c.amount);
            picks().Add(c.amount);
        }
        EXPECT_EQ(saver.soft, c.left);
        EXPECT_EQ(saver.picks, c.left);
        EXPECT_EQ(coinsLabel->text, std::to_string(c.left));
        EXPECT_EQ(picksLabel->text, "x" + std::to_string(c.left));
    }
}

// A count equal to the amount asked for is enough.
TEST_F(CoinsControllerTest, HasComparesWithTheSavedCount) {
    saver.soft = 0;
    EXPECT_TRUE(coins().Has(0));
    EXPECT_FALSE(coins().Has(1));
    // No count of its own: a change to the saved game is seen at once.
    saver.soft = 70;
    EXPECT_TRUE(coins().Has(70));
    EXPECT_FALSE(coins().Has(71));
}

TEST_F(CoinsControllerTest, CoinsLabelShowsThePlainNumberAfterEveryWrite) {
    coins().Set(1234567);
    EXPECT_EQ(coinsLabel->text, "1234567");
    EXPECT_EQ(view->Points, 1234567);
    // Add has no lower bound at zero, unlike Spend: 1234567 - 1234570 leaves a debt of 3, shown
    // with its sign.
    coins().Add(-1234570);
    EXPECT_EQ(saver.soft, -3);
    EXPECT_EQ(coinsLabel->text, "-3");
    coinsLabel->SetText("stale");
    // Adding nothing still writes the label, so it can serve to refresh a stale text.
    coins().Add(0);
    EXPECT_EQ(coinsLabel->text, "-3");
}

TEST_F(CoinsControllerTest, PicksLabelReadsXAndTheCount) {
    picks().Set(0);
    EXPECT_EQ(picksLabel->text, "x0");
    picks().Add(3);
    EXPECT_EQ(picksLabel->text, "x3");
    EXPECT_TRUE(picks().Spend(1));
    EXPECT_EQ(picksLabel->text, "x2");
    EXPECT_EQ(saver.picks, 2);
    EXPECT_EQ(saver.soft, 0);  // picks and coins are kept apart
}

// The label does not exist yet when the view is added, so a view that looked for it at that moment
// would find none. It has to be found by the time Set is called.
TEST_F(CoinsControllerTest, TheViewFindsALabelAddedAfterIt) {
    GameObject& go = scene.CreateObject("Late");
    auto& late = go.AddComponent<game::CoinsView>();
    auto& label = go.AddComponent<Label>();
    late.Set(42);  // before the view has started
    EXPECT_EQ(label.text, "42");
}

}  // namespace
