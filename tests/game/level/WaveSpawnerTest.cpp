#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LevelScene.h"
#include "engine/core/Transform.h"
#include "game/combat/AiStateMove.h"
#include "game/combat/AiStatePatrol.h"
#include "game/combat/Pathway.h"
#include "game/level/WaveSpawner.h"
#include "game/level/WavesInfo.h"

using namespace engine;

namespace {

class WaveSpawnerTest : public testing_support::WorldTest {
   protected:
    WaveSpawnerTest() {
        game::EventManager::instance = nullptr;
        scene.CreateObject("Bus").AddComponent<game::EventManager>();
        spy = &scene.CreateObject("Spy").AddComponent<level_test::EventSpy>();
        scene.CreateObject("Waves").AddComponent<game::WavesInfo>().wavesTimeouts = {1, 2};
        GameObject& stock = scene.CreateObject("Templates");
        stock.SetActive(false);
        unit = &scene.CreateObject("Raider", &stock.transform());
        unit->AddComponent<game::AiStateMove>();
        goal = &scene.CreateObject("Goal").transform();
    }
    void Build() {
        GameObject& gate = scene.CreateObjectDeferred("Gate");
        gate.transform().SetPosition({3, 4, 0});
        spawner = &gate.AddComponent<game::WaveSpawner>();
        spawner->unitTemplate = unit;
        spawner->unitsPerWave = 2;
        spawner->unitInterval = 0.5f;
        spawner->destination = goal;
        scene.FinishConstruction(gate);
    }
    int Out() const {
        int n = 0;
        for (const auto& u : spawner->units) n += u && !u->destroyRequested();
        return n;
    }
    int Heard(const char* name) const {
        int n = 0;
        for (const auto& h : spy->heard) n += h.name == name;
        return n;
    }
    void KillAll() {
        for (const auto& u : spawner->units)
            if (u) Destroy(u);
    }
    level_test::EventSpy* spy = nullptr;
    GameObject* unit = nullptr;
    Transform* goal = nullptr;
    game::WaveSpawner* spawner = nullptr;
};

TEST_F(WaveSpawnerTest, SendsEachWaveAfterItsWaitTowardTheDestination) {
    Build();
    struct Step {
        double until;
        int out;
    };
    // Waits of 1 s and 2 s, two units half a second apart: the second wave starts 2 s after the
    // first one started, at 3 s, as the wave timer shows it.
    for (Step s : {Step{0.9, 0}, {1.05, 1}, {1.45, 1}, {1.6, 2}, {2.95, 2}, {3.05, 3}, {3.45, 3}, {3.6, 4}, {10, 4}}) {
        Seconds(s.until - Time::time());
        EXPECT_EQ(Out(), s.out) << "at " << s.until;
    }
    for (const auto& u : spawner->units) {
        ASSERT_TRUE(u);
        EXPECT_TRUE(u->activeSelf());
        EXPECT_EQ(u->transform().position(), (Vec3{3, 4, 0}));
        EXPECT_EQ(u->GetComponent<game::AiStateMove>()->destination.Get(), goal);
    }
    EXPECT_EQ(Heard("AllEnemiesAreDead"), 0);
}

TEST_F(WaveSpawnerTest, ReportsOnceWhenTheLastWaveIsOutAndNoUnitIsLeft) {
    Build();
    Seconds(2);
    KillAll();  // the first wave gone, but the second is still to come
    Seconds(1);
    EXPECT_EQ(Heard("AllEnemiesAreDead"), 0);
    Seconds(1.2);
    ASSERT_EQ(Out(), 2);
    for (const auto& u : spawner->units)
        if (u && !u->destroyRequested()) {
            Destroy(u);
            break;
        }
    Seconds(1);
    EXPECT_EQ(Heard("AllEnemiesAreDead"), 0);
    KillAll();
    Seconds(0.1);
    EXPECT_EQ(Heard("AllEnemiesAreDead"), 1);
    Seconds(5);
    EXPECT_EQ(Heard("AllEnemiesAreDead"), 1);
}

TEST_F(WaveSpawnerTest, AfterDefeatNothingMoreIsSentOrReported) {
    Build();
    Seconds(1.1);
    game::EventManager::TriggerEvent(game::EventNames::Defeat);
    Seconds(5);
    EXPECT_EQ(Out(), 1);
    KillAll();
    Seconds(1);
    EXPECT_EQ(Heard("AllEnemiesAreDead"), 0);
}

}  // namespace

namespace {

TEST_F(WaveSpawnerTest, WavesMaySendTheirOwnKindAndPathWalkersSetOffAlongThePath) {
    // The second wave sends walkers that follow a path of three points starting in front of the gate.
    GameObject& walker = scene.CreateObject("Walker", &unit->transform().parent()->transform());
    walker.AddComponent<game::AiStatePatrol>();
    GameObject& road = scene.CreateObject("Road");
    auto& path = road.AddComponent<game::Pathway>();
    for (Vec3 at : {Vec3{3, 3.5f, 0}, Vec3{3, 0, 0}, Vec3{0, 0, 0}}) {
        GameObject& point = scene.CreateObject("Point", &road.transform());
        point.transform().SetPosition(at);
        point.AddComponent<game::Waypoint>();
    }
    Build();
    spawner->waveTemplates = {nullptr, &walker};
    spawner->path = &path;
    Seconds(2);
    ASSERT_EQ(Out(), 0) << "a wave whose kind is missing sends nothing";
    Seconds(2.5);
    ASSERT_EQ(Out(), 2);
    for (const auto& u : spawner->units) {
        ASSERT_TRUE(u);
        EXPECT_EQ(u->name(), "Walker");
        auto patrol = u->GetComponent<game::AiStatePatrol>();
        EXPECT_EQ(patrol->path.Get(), &path);
        EXPECT_EQ(patrol->destination.Get(),
                  road.transform().children().front()->gameObject().GetComponent<game::Waypoint>().Get());
    }
}

}  // namespace
