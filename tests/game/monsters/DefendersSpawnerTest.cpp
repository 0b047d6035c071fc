// The hut's series: resuming from the saved kills, one monster out at a time with the cooldown
// after each removal, the defend point's limit, the gate, and the end of the series.
#include <gtest/gtest.h>

#include "HutScene.h"

using namespace engine;
using huts_test::Hut;

namespace {

class DefendersSpawnerTest : public huts_test::HutSceneTest {
   protected:
    // Starts every component without a physics step, so nothing has spawned yet.
    void StartOnly() { Frames(1, 0.001); }
    bool LabelShown(const Hut& hut) const { return hut.left->transform().parent()->gameObject().activeSelf(); }
};

TEST_F(DefendersSpawnerTest, ResumesFromTheSavedCountAndEndsTheSeriesAfterTheLastRemoval) {
    saver.monsterSpawners[0].count = 1;
    Hut& hut = BuildHut("Hut1");
    StartOnly();
    EXPECT_EQ(hut.spawner->countSpawned, 1);
    EXPECT_EQ(hut.left->text, "x2");
    EXPECT_EQ(Out(hut), nullptr);

    // Position 1 comes out at the first step, at the door, at full health, with its rewards.
    Frames(1);
    GameObject* second = Out(hut);
    ASSERT_EQ(NameOf(second), "Monster1");
    EXPECT_EQ(second->transform().position(), hut.door);
    auto taker = second->GetComponent<game::DamageTaker>();
    EXPECT_EQ(taker->currentHitpoints, 60);
    EXPECT_EQ(taker->coinsReward, 20);
    EXPECT_EQ(taker->itemReward, "");
    EXPECT_EQ(second->GetComponent<game::MonsterView>()->destroyHutView.Get(), hut.view);
    EXPECT_EQ(hut.left->text, "x1");
    EXPECT_EQ(hut.spawner->anim->TriggerCount("spawn"), 1);
    EXPECT_EQ(hut.point->GetDefenderList(), std::vector<Ref<GameObject>>{second});

    // It walks to its defend point and waits there.
    Seconds(2);
    EXPECT_LT(Vec2::Distance(second->transform().position().xy(), kPoint.xy()), 1e-3f);
    EXPECT_TRUE(second->GetComponent<game::AiStateIdle>()->enabled());

    // Removed: counted at once; the next one only after the cooldown.
    Kill(second);
    Frames(2);
    EXPECT_EQ(SavedCount("Hut1"), 2);
    EXPECT_TRUE(hut.point->GetDefenderList().empty());
    Seconds(9.8);
    EXPECT_EQ(Out(hut), nullptr);
    EXPECT_LT(UntilOut(hut, 0.5), 0.5);
    GameObject* last = Out(hut);
    ASSERT_EQ(NameOf(last), "Monster2");
    EXPECT_EQ(last->GetComponent<game::DamageTaker>()->coinsReward, 30);
    EXPECT_EQ(last->GetComponent<game::DamageTaker>()->itemReward, "Sword");
    EXPECT_FALSE(LabelShown(hut));
    EXPECT_TRUE(Reports().empty());
    EXPECT_FALSE(hut.way->activeSelf());

    // The last one gone: the ruin, the way behind it, the report; and nothing more comes.
    Kill(last);
    Frames(2);
    EXPECT_EQ(SavedCount("Hut1"), 3);
    EXPECT_TRUE(hut.spawner->_destroyed);
    EXPECT_EQ(hut.look->sprite, "map/hut_ruin");
    ASSERT_TRUE(hut.view->_levelUp);
    EXPECT_EQ(hut.view->_levelUp->transform().parent(), &hut.look->transform());
    EXPECT_TRUE(hut.way->activeSelf());
    EXPECT_EQ(Reports(), (std::vector<std::string>{R"(productAnalytics.LogEvent Progress {Value="Hut1"})"}));
    Seconds(1.1);
    EXPECT_FALSE(hut.view->_levelUp);  // the effect stays a second
    Seconds(30);
    EXPECT_EQ(Out(hut), nullptr);
    EXPECT_EQ(Reports().size(), 1u);
    EXPECT_EQ(SavedCount("Hut1"), 3);
}

TEST_F(DefendersSpawnerTest, AtStartTheSavedRecordDecidesWhereTheSeriesStands) {
    struct Case {
        const char* what;
        bool hasRecord;
        int saved;
        const char* firstOut;  // "none": destroyed at its first step instead
        int reports;
    };
    const Case cases[] = {
        {"a new game starts at the first monster", true, 0, "Monster0", 0},
        {"without its record the hut starts at the first monster", false, 0, "Monster0", 0},
        {"a finished series is destroyed again, the way opened and reported", true, 3, "none", 1},
        {"a count past the series is finished too", true, 5, "none", 1},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string name = "Hut" + std::to_string(++n + 10);
        if (c.hasRecord) saver.monsterSpawners.push_back({name, c.saved});
        recorder.journal.Clear();
        Hut& hut = BuildHut(name);
        Frames(2);
        EXPECT_EQ(NameOf(Out(hut)), c.firstOut);
        EXPECT_EQ(hut.spawner->_destroyed, c.reports == 1);
        EXPECT_EQ(hut.way->activeSelf(), c.reports == 1);
        EXPECT_EQ(static_cast<int>(Reports().size()), c.reports);
        if (Out(hut)) {
            Kill(Out(hut));
            Frames(2);
            EXPECT_EQ(SavedCount(name), c.hasRecord ? c.saved + 1 : -1);  // no record is made
            engine::Destroy(hut.spawner->gameObject());
        }
        Frames(1);
    }
}

TEST_F(DefendersSpawnerTest, BehindAnInactiveGateTheHutSleepsUntilTheGateOpens) {
    struct Case {
        const char* what;
        int saved;
        const char* whenOpened;
    };
    const Case cases[] = {
        {"a fresh hut", 0, "Monster0"},
        {"a finished hut", 3, "none"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        saver.monsterSpawners[1].count = c.saved;
        recorder.journal.Clear();
        Hut& hut = BuildHut("Hut2", {}, /*withGate=*/true);
        hut.view->SetMark(true);
        Seconds(30);
        EXPECT_EQ(Out(hut), nullptr);
        EXPECT_FALSE(hut.spawner->_destroyed);
        EXPECT_FALSE(hut.way->activeSelf());
        EXPECT_TRUE(Reports().empty());
        EXPECT_EQ(SavedCount("Hut2"), c.saved);
        EXPECT_FALSE(hut.view->Mark());  // the marker goes while no monster is out, asleep or not

        hut.gate->SetActive(true);
        Frames(1);
        EXPECT_EQ(NameOf(Out(hut)), c.whenOpened);
        EXPECT_EQ(hut.spawner->_destroyed, Out(hut) == nullptr);
        EXPECT_EQ(Reports().size(), Out(hut) ? 0u : 1u);
        if (Out(hut)) engine::Destroy(*Out(hut));
        engine::Destroy(hut.spawner->gameObject());
        Frames(1);
    }
}

TEST_F(DefendersSpawnerTest, AFullDefendPointHoldsTheNextMonsterBackUntilAPlaceFrees) {
    Hut& hut = BuildHut("Hut1", [](game::DefendersSpawner& s) { s.maxNum = 1; });
    Frames(1);
    Kill(Out(hut));
    Frames(1);
    // Something else takes the point's one place while the hut cools down.
    GameObject& guard = Instantiate(*monsters[3], scene);
    hut.point->AddDefender(&guard, &hut.point->transform());
    Seconds(12);
    EXPECT_EQ(Out(hut), nullptr);
    EXPECT_FLOAT_EQ(hut.spawner->cooldownCounter, hut.spawner->cooldown);  // it tries again every step

    // Once it goes, the next monster comes at the next step: the cooldown has run already.
    Kill(&guard);
    Frames(2);
    EXPECT_EQ(NameOf(Out(hut)), "Monster1");
    EXPECT_EQ(hut.point->GetDefenderList().size(), 1u);
}

TEST_F(DefendersSpawnerTest, UnitsStandingAtThePointBeforeTheStartAreReplacedByTheSeries) {
    Hut& hut = BuildHut("Hut1");
    GameObject& a = Instantiate(*monsters[3], scene);
    GameObject& b = Instantiate(*monsters[3], scene);
    a.transform().SetPosition({-1, 2, 0});
    b.transform().SetPosition({1, 2, 0});
    Ref<GameObject> aRef = &a, bRef = &b;
    Transform& spot = *hut.point->GetDefendPoints()[0];
    hut.point->AddDefender(aRef, &spot);
    hut.point->AddDefender(bRef, &hut.point->transform());

    Frames(1);
    EXPECT_FALSE(aRef);
    EXPECT_FALSE(bRef);
    EXPECT_EQ(hut.spawner->countSpawned, 2);
    auto defenders = hut.point->GetDefenderList();
    ASSERT_EQ(defenders.size(), 2u);  // the limit of two is reached: nothing more came out
    EXPECT_EQ(NameOf(defenders[0].Get()), "Monster0");
    EXPECT_EQ(NameOf(defenders[1].Get()), "Monster1");
    EXPECT_EQ(defenders[0]->GetComponent<game::AiStateMove>()->destination.Get(), &spot);
    Seconds(2);
    EXPECT_LT(Vec2::Distance(defenders[0]->transform().position().xy(), spot.position().xy()), 1e-3f);
    EXPECT_LT(Vec2::Distance(defenders[1]->transform().position().xy(), kPoint.xy()), 1e-3f);
}

TEST_F(DefendersSpawnerTest, AHutWithoutALimitStopsOnceItsArraysAreUsedUp) {
    Hut& hut = BuildHut("Hut1", [&](game::DefendersSpawner& s) {
        s.maxCountSpawned = -1;
        s.monsterTemplates = {monsters[0], monsters[1]};
        s.reward = {5, 6};
        s.items = {"", ""};
        s.cooldown = 1;
    });
    StartOnly();
    EXPECT_FALSE(LabelShown(hut));  // no count to show
    std::vector<std::string> out;
    for (int round = 0; round < 4; ++round) {
        UntilOut(hut, 2);
        out.push_back(NameOf(Out(hut)));
        EXPECT_TRUE(hut.spawner->HasDefenders());
        EXPECT_FALSE(hut.spawner->EndSpawn());
        if (Out(hut)) Kill(Out(hut));
        Frames(2);
    }
    EXPECT_EQ(out, (std::vector<std::string>{"Monster0", "Monster1", "none", "none"}));
    EXPECT_FALSE(hut.spawner->_destroyed);
    EXPECT_TRUE(Reports().empty());
    EXPECT_EQ(log.Count("DefendersSpawner 'Hut1' has no monster for position 2: it sends no more"), 1);
}

TEST_F(DefendersSpawnerTest, ArraysShorterThanTheSeriesAreNamedAndNeverReadPast) {
    Hut& hut = BuildHut("Hut1", [&](game::DefendersSpawner& s) {
        s.reward = {10};
        s.cooldown = 0;
    });
    EXPECT_EQ(log.Count("DefendersSpawner on 'Hut1Place/Hut1': reward holds 1 entries for a series of 3"), 1);
    Frames(1);
    Kill(Out(hut));
    Frames(5);
    EXPECT_EQ(Out(hut), nullptr);
    EXPECT_EQ(hut.spawner->countSpawned, 1);
    EXPECT_FALSE(hut.spawner->_destroyed);
}

TEST_F(DefendersSpawnerTest, HeroesAreSentOnlyWhileTheMonsterOutIsMarkedAndDefendersRemain) {
    Hut& hut = BuildHut("Hut1", [](game::DefendersSpawner& s) { s.maxCountSpawned = 1; });
    StartOnly();
    EXPECT_FALSE(hut.spawner->Marked());  // nobody out
    EXPECT_TRUE(hut.spawner->HasDefenders());
    Frames(1);
    GameObject* unit = Out(hut);
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ(hut.spawner->lastUnit().Get(), unit);
    EXPECT_FALSE(hut.spawner->Marked());
    unit->GetComponent<game::MonsterView>()->SetMark(true);
    EXPECT_TRUE(hut.spawner->Marked());
    EXPECT_TRUE(hut.spawner->HasDefenders());  // the last one still stands
    EXPECT_TRUE(hut.spawner->EndSpawn());
    Kill(unit);
    Frames(1);
    EXPECT_FALSE(hut.spawner->Marked());
    EXPECT_FALSE(hut.spawner->HasDefenders());
}

}  // namespace
