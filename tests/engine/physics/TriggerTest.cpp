#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>

#include "PhysicsFixture.h"
#include "engine/core/Scene.h"

using namespace engine;
using testing_support::At;
using testing_support::Ear;
using testing_support::PhysicsTest;

namespace {

using Lines = std::vector<std::string>;

// Moves its object by a fixed amount in every fixed step, before the physics runs.
class Walker : public Component {
   public:
    Vec2 perStep{};
    void FixedUpdate() override {
        Vec3 p = transform().position();
        transform().SetPosition({p.x + perStep.x, p.y + perStep.y, p.z});
    }
};

// Writes its fixed update into the ear's list, to show contacts come after the fixed-step calls.
class FixedMark : public Component {
   public:
    Ear* ear = nullptr;
    void FixedUpdate() override {
        ear->heard.push_back("fixed@" + std::to_string(World::Current().time().fixedStepCount));
    }
};

using TriggerTest = PhysicsTest;

TEST_F(TriggerTest, EnterThenStayEveryStepThenExitOnParting) {
    GameObject& a = Circle("A", {0, 0});
    GameObject& b = Circle("B", {3, 0});
    Ear& ea = EarOn(a);
    Ear& eb = EarOn(b);
    Step(2);
    EXPECT_TRUE(ea.heard.empty());

    MoveTo(b, {0.9f, 0});
    auto s = StepCount();
    Step(3);
    EXPECT_EQ(ea.heard, (Lines{At("enter B", s), At("stay B", s), At("stay B", s + 1), At("stay B", s + 2)}));
    EXPECT_EQ(eb.heard, (Lines{At("enter A", s), At("stay A", s), At("stay A", s + 1), At("stay A", s + 2)}));

    ea.Clear();
    eb.Clear();
    MoveTo(b, {1.2f, 0});
    s = StepCount();
    Step(2);
    EXPECT_EQ(ea.heard, (Lines{At("exit B", s)}));
    EXPECT_EQ(eb.heard, (Lines{At("exit A", s)}));
}

TEST_F(TriggerTest, ContactsArriveAfterTheFixedStepThatMadeThem) {
    GameObject& a = Circle("A", {0, 0});
    GameObject& b = Circle("B", {1.05f, 0});
    Ear& ea = EarOn(a);
    ea.logStay = false;
    a.AddComponent<FixedMark>().ear = &ea;
    b.AddComponent<Walker>().perStep = {-0.1f, 0};
    Step(1);  // B at 0.95: touching after this step's move
    auto s0 = StepCount() - 1;
    EXPECT_EQ(ea.heard, (Lines{At("fixed", s0), At("enter B", s0)}));
}

TEST_F(TriggerTest, ObjectsCreatedTouchingMeetInTheFirstStep) {
    GameObject& a = Circle("A", {0, 0});
    Ear& ea = EarOn(a);
    Circle("B", {0.5f, 0});
    Step(1);
    EXPECT_EQ(ea.heard, (Lines{At("enter B", 0), At("stay B", 0)}));
}

TEST_F(TriggerTest, SwitchedOffColliderSendsExitsAtOnceAndReentersWhenBackOn) {
    GameObject& a = Circle("A", {0, 0});
    GameObject& b = Circle("B", {0.5f, 0});
    Ear& ea = EarOn(a);
    Ear& eb = EarOn(b);
    Step(2);
    ea.Clear();
    eb.Clear();

    auto& collider = *b.GetComponent<CircleCollider2D>();
    collider.SetEnabled(false);
    auto s = StepCount();
    // Both sides hear it now, between steps, while both still exist.
    EXPECT_EQ(ea.heard, (Lines{At("exit B", s)}));
    EXPECT_EQ(eb.heard, (Lines{At("exit A", s)}));
    EXPECT_FALSE(collider.inWorld());
    Step(3);
    EXPECT_EQ(ea.heard.size(), 1u) << "no stays while it is off";
    EXPECT_TRUE(Physics2D::OverlapPointAll({0.9f, 0}).empty());

    ea.Clear();
    eb.Clear();
    collider.SetEnabled(true);
    s = StepCount();
    Step(1);
    EXPECT_EQ(ea.heard, (Lines{At("enter B", s), At("stay B", s)}));
    EXPECT_EQ(eb.heard, (Lines{At("enter A", s), At("stay A", s)}));
}

TEST_F(TriggerTest, DeactivatedObjectSendsItsExitToThePartnerOnly) {
    GameObject& a = Circle("A", {0, 0});
    GameObject& b = Circle("B", {0.5f, 0});
    Ear& ea = EarOn(a);
    Ear& eb = EarOn(b);
    Step(1);
    ea.Clear();
    eb.Clear();
    b.SetActive(false);
    EXPECT_EQ(ea.heard, (Lines{At("exit B", StepCount())}));
    EXPECT_TRUE(eb.heard.empty()) << "an inactive object hears nothing";
    Step(2);
    EXPECT_EQ(ea.heard.size(), 1u);
}

TEST_F(TriggerTest, DestroyedObjectSendsExitWhileItStillExists) {
    GameObject& a = Circle("A", {0, 0});
    GameObject& b = Circle("B", {0.5f, 0});
    Ear& ea = EarOn(a);
    EarOn(b);
    bool otherAlive = false;
    ea.then = [&](const char* kind, Collider2D& other) {
        if (std::string(kind) == "exit")
            otherAlive = !other.gameObject().destroyed() && other.gameObject().name() == "B";
    };
    Step(1);
    ea.Clear();
    Destroy(b);
    Step(1);  // the object goes at the end of this frame
    ASSERT_FALSE(ea.heard.empty());
    EXPECT_EQ(ea.heard.back(), At("exit B", StepCount()));
    EXPECT_TRUE(otherAlive);
    Step(2);
    EXPECT_EQ(ea.heard.back(), At("exit B", StepCount() - 2)) << "nothing after the exit";
    EXPECT_EQ(PhysicsSystem2D::Of(world).SceneWorld(scene).bodyCount(), 1);
}

TEST_F(TriggerTest, DestroyedColliderComponentSendsExitsToBothSides) {
    GameObject& a = Circle("A", {0, 0});
    GameObject& b = Circle("B", {0.5f, 0});
    Ear& ea = EarOn(a);
    Ear& eb = EarOn(b);
    Step(1);
    ea.Clear();
    eb.Clear();
    Destroy(*b.GetComponent<CircleCollider2D>());
    Step(1);
    EXPECT_EQ(ea.heard, (Lines{At("stay B", StepCount() - 1), At("exit B", StepCount())}));
    EXPECT_EQ(eb.heard, (Lines{At("stay A", StepCount() - 1), At("exit A", StepCount())}));
    Step(1);
    EXPECT_EQ(ea.heard.size(), 2u);
}

TEST_F(TriggerTest, PairThatPartedStillHearsExitWhenAHandlerSwitchesOneSideOff) {
    // A, B and C part in one step; when A hears C leave it switches B off. B no longer
    // touches A, so B has no exit of its own to send: the queued end still reaches both.
    GameObject& a = Circle("A", {0, 0});
    GameObject& b = Circle("B", {0.6f, 0});
    GameObject& c = Circle("C", {-0.6f, 0});
    Ear& ea = EarOn(a);
    EarOn(b);
    EarOn(c);
    Step(1);
    ea.logStay = false;
    ea.then = [&](const char* kind, Collider2D& other) {
        if (std::string(kind) == "exit" && other.gameObject().name() == "C")
            b.GetComponent<CircleCollider2D>()->SetEnabled(false);
    };
    MoveTo(c, {-5, 0});
    MoveTo(b, {5, 0});  // B also parts in this step
    ea.Clear();
    Step(2);
    std::sort(ea.heard.begin(), ea.heard.end());
    EXPECT_EQ(ea.heard, (Lines{At("exit B", 1), At("exit C", 1)}));
}

TEST_F(TriggerTest, HandlerSwitchingTheOtherOffKeepsEverySideBalanced) {
    // A switches B off as soon as it hears B enter. Whichever side Box2D names first, each
    // receiver hears exit only after its own enter, and nothing after its exit.
    for (int round = 0; round < 2; ++round) {
        GameObject& a = Circle("A" + std::to_string(round), {10.0f * static_cast<float>(round), 0});
        GameObject& b =
            Circle("B" + std::to_string(round), {10.0f * static_cast<float>(round) + (round ? 0.5f : -0.5f), 0});
        Ear& ea = EarOn(a);
        Ear& eb = EarOn(b);
        ea.then = [&b](const char* kind, Collider2D&) {
            if (std::string(kind) == "enter") b.GetComponent<CircleCollider2D>()->SetEnabled(false);
        };
        Step(3);
        for (Ear* e : {&ea, &eb}) {
            int open = 0;
            for (auto& line : e->heard) {
                if (line.rfind("enter", 0) == 0) ++open;
                if (line.rfind("stay", 0) == 0) {
                    EXPECT_EQ(open, 1) << line;
                }
                if (line.rfind("exit", 0) == 0) --open;
                EXPECT_TRUE(open == 0 || open == 1) << line;
            }
            EXPECT_EQ(open, 0);
        }
        EXPECT_EQ(ea.heard.front().rfind("enter", 0), 0u);
    }
}

TEST_F(TriggerTest, StayHandlerSwitchingASideOffLeavesThatSideNothingMoreToHear) {
    // In the second step A's stay handler switches a side of the contact off. Whichever side
    // the walk tells first, the side that went hears its exit and then nothing, and the other
    // side hears no stay from a partner that has left.
    struct Case {
        const char* name;
        std::function<void(GameObject& a, GameObject& b)> act;
        bool aStays;  // A is still in the world afterwards
    };
    const Case cases[] = {
        {"B's collider switched off",
         [](GameObject&, GameObject& b) { b.GetComponent<CircleCollider2D>()->SetEnabled(false); }, true},
        {"B's object deactivated", [](GameObject&, GameObject& b) { b.SetActive(false); }, true},
        {"A's own collider switched off",
         [](GameObject& a, GameObject&) { a.GetComponent<CircleCollider2D>()->SetEnabled(false); }, false},
    };
    float x = 0;
    for (const Case& c : cases) {
        for (bool aFirst : {true, false}) {
            std::string label = std::string(c.name) + (aFirst ? ", A made first" : ", B made first");
            GameObject* madeA = nullptr;
            GameObject* madeB = nullptr;
            if (aFirst) {
                madeA = &Circle("A", {x, 0});
                madeB = &Circle("B", {x + 0.5f, 0});
            } else {
                madeB = &Circle("B", {x + 0.5f, 0});
                madeA = &Circle("A", {x, 0});
            }
            x += 10;
            GameObject& a = *madeA;
            GameObject& b = *madeB;
            Ear& ea = EarOn(a);
            Ear& eb = EarOn(b);
            Step(1);
            std::int64_t acted = World::Current().time().fixedStepCount;  // the next step's number
            bool done = false;
            ea.then = [&](const char* kind, Collider2D&) {
                if (done || std::string(kind) != "stay") return;
                done = true;
                c.act(a, b);
            };
            Step(2);
            ASSERT_TRUE(done) << label;
            auto afterExit = [](const Lines& heard) {
                bool gone = false;
                for (const auto& line : heard) {
                    if (gone) return true;
                    if (line.rfind("exit", 0) == 0) gone = true;
                }
                return false;
            };
            EXPECT_FALSE(afterExit(ea.heard)) << label;
            EXPECT_FALSE(afterExit(eb.heard)) << label;
            // Whoever is still there heard the exit in the step the other side went.
            const Lines& survivor = c.aStays ? ea.heard : eb.heard;
            EXPECT_EQ(survivor.back(), At(std::string("exit ") + (c.aStays ? "B" : "A"), acted)) << label;
            EXPECT_EQ(std::count(eb.heard.begin(), eb.heard.end(), At("stay A", acted + 1)), 0) << label;
        }
    }
}

TEST_F(TriggerTest, WhoHearsContacts) {
    struct Case {
        const char* name;
        bool triggerA, triggerB;
        bool sameObject;
        bool expectContact;
    };
    const Case cases[] = {
        {"trigger meets trigger", true, true, false, true},
        {"trigger meets solid", true, false, false, true},
        {"solid meets solid", false, false, false, false},
        {"two colliders of one object", true, true, true, false},
    };
    float x = 0;
    for (const Case& c : cases) {
        GameObject& a = Circle(std::string(c.name) + " A", {x, 0});
        a.GetComponent<CircleCollider2D>()->isTrigger = c.triggerA;
        Ear& ea = EarOn(a);
        if (c.sameObject) {
            auto& second = a.AddComponent<CircleCollider2D>();
            second.offset = {0.5f, 0};
            second.isTrigger = c.triggerB;
        } else {
            Circle(std::string(c.name) + " B", {x + 0.5f, 0}).GetComponent<CircleCollider2D>()->isTrigger = c.triggerB;
        }
        x += 10;
        Step(1);
        EXPECT_EQ(!ea.heard.empty(), c.expectContact) << c.name;
    }
}

TEST_F(TriggerTest, OnlyEnabledReceiversOfTheColliderObjectHear) {
    GameObject& unit = Circle("Unit", {0, 0});
    GameObject& sensor = Circle("Sensor", {0, 0}, 0.5f, &unit.transform());
    sensor.transform().SetLocalPosition({5, 0, 0});
    Ear& unitEar = EarOn(unit);
    Ear& sensorEar = EarOn(sensor);
    Ear& mutedEar = EarOn(sensor);
    mutedEar.SetEnabled(false);
    Circle("Target", {5.5f, 0});
    Step(1);
    EXPECT_TRUE(unitEar.heard.empty()) << "a parent does not hear its child's contacts";
    EXPECT_EQ(sensorEar.heard, (Lines{At("enter Target", 0), At("stay Target", 0)}));
    EXPECT_TRUE(mutedEar.heard.empty());
}

TEST_F(TriggerTest, ColliderTagFollowsItsObjectInAndOutOfTheWorld) {
    GameObject& target = Circle("Target", {0.5f, 0});
    auto collider = target.GetComponent<CircleCollider2D>();
    std::vector<std::string> seen;  // the tag a stay handler reads of the other side
    Ear& ear = EarOn(Circle("Sensor", {0, 0}));
    ear.logStay = false;
    ear.then = [&](const char* kind, Collider2D& other) {
        if (std::string(kind) == "stay") seen.push_back(other.tag());
    };
    target.SetTag("Enemy");  // before its first step in the world
    Step(1);
    target.SetTag("Defender");  // while in the world
    Step(1);
    collider->SetEnabled(false);
    target.SetTag("Hero");  // while out of it
    EXPECT_EQ(collider->tag(), "Hero");
    collider->SetEnabled(true);
    Step(1);
    EXPECT_EQ(seen, (Lines{"Enemy", "Defender", "Hero"}));
    // The interned text itself: tag filters compare addresses.
    EXPECT_EQ(&collider->tag(), &target.tag());
}

TEST_F(TriggerTest, ReceiversFollowComponentsAddedAndDestroyedWhileTouching) {
    GameObject& a = Circle("A", {0, 0});
    Circle("B", {0.5f, 0});
    Step(1);  // step 0: they meet, nobody on A listens yet
    // Three at once: more than the collider keeps beside itself.
    Ear& first = EarOn(a);
    Ear& second = EarOn(a);
    Ear& third = EarOn(a);
    std::vector<std::int64_t> firstSteps;  // kept outside: the ear's memory goes with it
    first.then = [&](const char*, Collider2D&) { firstSteps.push_back(StepCount()); };
    Step(1);
    for (Ear* e : {&first, &second, &third}) EXPECT_EQ(e->heard, (Lines{At("stay B", 1)}));

    Destroy(first);
    Step(1);  // it goes at the end of this frame, so it still hears this step
    Ear& late = EarOn(a);
    Step(1);
    EXPECT_EQ(firstSteps, (std::vector<std::int64_t>{1, 2})) << "no stay after it was destroyed";
    EXPECT_EQ(second.heard, (Lines{At("stay B", 1), At("stay B", 2), At("stay B", 3)}));
    EXPECT_EQ(third.heard, second.heard);
    EXPECT_EQ(late.heard, (Lines{At("stay B", 3)}));
}

TEST_F(TriggerTest, ReceiverAddedByAHandlerHearsFromTheNextStep) {
    GameObject& a = Circle("A", {0, 0});
    Circle("B", {0.5f, 0});
    Ear& ear = EarOn(a);
    Ear* added = nullptr;
    ear.then = [&](const char* kind, Collider2D&) {
        if (!added && std::string(kind) == "enter") added = &a.AddComponent<Ear>();
    };
    Step(2);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->heard, (Lines{At("stay B", 1)}));
}

TEST_F(TriggerTest, ChildColliderFollowsItsParentAndScale) {
    GameObject& unit = scene.CreateObject("Unit");
    GameObject& sensor = Circle("Sensor", {0, 0}, 0.5f, &unit.transform());
    sensor.GetComponent<CircleCollider2D>()->offset = {1, 0};
    Ear& ear = EarOn(sensor);
    Circle("Right", {1.55f, 0}, 0.1f);
    Circle("Left", {-1.55f, 0}, 0.1f);
    Step(1);
    EXPECT_EQ(ear.heard, (Lines{At("enter Right", 0), At("stay Right", 0)}));

    // Facing left mirrors the offset; doubling the scale doubles the radius.
    ear.Clear();
    unit.transform().SetLocalScale({-1, 1, 1});
    Step(1);
    EXPECT_EQ(ear.heard, (Lines{At("exit Right", 1), At("enter Left", 1), At("stay Left", 1)}));
    EXPECT_FLOAT_EQ(sensor.GetComponent<CircleCollider2D>()->worldRadius(), 0.5f);
    unit.transform().SetLocalScale({-2, 2, 1});
    Step(1);
    EXPECT_FLOAT_EQ(sensor.GetComponent<CircleCollider2D>()->worldRadius(), 1.0f);
}

TEST_F(TriggerTest, TurningRoundInPlaceKeepsTheContact) {
    // A centred sensor is the same after a flip: no exit and enter again.
    GameObject& unit = Circle("Unit", {0, 0});
    Ear& ear = EarOn(unit);
    ear.logStay = false;
    Circle("Foe", {0.8f, 0});
    Step(1);
    for (int i = 0; i < 4; ++i) {
        Vec3 s = unit.transform().localScale();
        unit.transform().SetLocalScale({-s.x, s.y, s.z});
        Step(1);
    }
    EXPECT_EQ(ear.heard, (Lines{At("enter Foe", 0)}));
}

TEST_F(TriggerTest, TriggerSwitchedToSolidAgainstSolidParts) {
    GameObject& a = Circle("A", {0, 0});
    Ear& ea = EarOn(a);
    ea.logStay = false;
    Circle("B", {0.5f, 0}).GetComponent<CircleCollider2D>()->isTrigger = false;
    Step(1);
    a.GetComponent<CircleCollider2D>()->isTrigger = false;
    Step(1);
    EXPECT_EQ(ea.heard, (Lines{At("enter B", 0), At("exit B", 1)}));
}

TEST_F(TriggerTest, BoxColliderRotatesWithItsObject) {
    GameObject& bar = Box("Bar", {0, 0}, {4, 0.2f});
    Ear& ear = EarOn(bar);
    ear.logStay = false;
    Circle("Above", {0, 1.5f}, 0.1f);
    Step(1);
    EXPECT_TRUE(ear.heard.empty());
    bar.transform().SetEulerAngles({0, 0, 90});
    Step(1);
    EXPECT_EQ(ear.heard, (Lines{At("enter Above", 1)}));
}

TEST_F(TriggerTest, ObjectKeptAcrossASceneLoadKeepsWorking) {
    GameObject& keeper = Circle("Keeper", {0, 0});
    Ear& ear = EarOn(keeper);
    ear.logStay = false;
    Circle("Local", {0.5f, 0});
    Step(1);
    world.DontDestroyOnLoad(keeper);
    world.UnloadScene(scene);
    EXPECT_EQ(ear.heard.back(), At("exit Local", StepCount())) << "the kept object hears its partner go";
    Step(1);
    EXPECT_EQ(Physics2D::OverlapPointAll({0, 0}).size(), 1u);
    Scene& next = world.CreateScene("Next");
    GameObject& newcomer = next.CreateObject("Newcomer");
    newcomer.AddComponent<CircleCollider2D>();
    world.DontDestroyOnLoad(newcomer);
    newcomer.transform().SetPosition({0.5f, 0, 0});
    Step(1);
    EXPECT_EQ(ear.heard.back(), At("enter Newcomer", StepCount() - 1));
}

TEST_F(TriggerTest, SteadyStepsStayOnceAPairPerStep) {
    // Many pairs: every pair is heard once a step by each side, no matter how Box2D orders them.
    std::vector<Ear*> ears;
    for (int i = 0; i < 50; ++i) {
        float x = static_cast<float>(i) * 3.0f;
        ears.push_back(&EarOn(Circle("L" + std::to_string(i), {x, 0})));
        ears.push_back(&EarOn(Circle("R" + std::to_string(i), {x + 0.5f, 0})));
    }
    Step(10);
    for (Ear* e : ears) {
        ASSERT_EQ(e->heard.size(), 11u);
        EXPECT_EQ(e->heard[0].rfind("enter", 0), 0u);
    }
    EXPECT_EQ(PhysicsSystem2D::Of(world).SceneWorld(scene).touchingCount(), 50);
}

}  // namespace

namespace {

// Every contact of a run, in the order heard, across all units.
struct Chronicle final : Component, TriggerReceiver {
    std::vector<std::string>* lines = nullptr;
    void OnTriggerEnter2D(Collider2D& o) override { Note("enter", o); }
    void OnTriggerExit2D(Collider2D& o) override { Note("exit", o); }
    void Note(const char* kind, Collider2D& o) {
        lines->push_back(name() + " " + kind + " " + o.gameObject().name() + "@" +
                         std::to_string(World::Current().time().fixedStepCount));
    }
};

struct Drift final : Component {
    Vec2 velocity;
    void FixedUpdate() override {
        Vec3 p = transform().position();
        Vec2 next = p.xy() + velocity * Time::fixedDeltaTime();
        if (next.x < -5 || next.x > 5) velocity.x = -velocity.x;
        if (next.y < -5 || next.y > 5) velocity.y = -velocity.y;
        transform().SetPosition({next.x, next.y, 0});
    }
};

std::vector<std::string> RunCrowd() {
    std::vector<std::string> lines;
    World world;
    Scene& scene = world.CreateScene("Crowd");
    for (int i = 0; i < 40; ++i) {
        GameObject& go = scene.CreateObject("U" + std::to_string(i));
        float a = static_cast<float>(i) * 0.7f;
        go.transform().SetPosition({4 * std::cos(a), 4 * std::sin(a), 0});
        go.AddComponent<CircleCollider2D>().radius = 0.3f + 0.01f * static_cast<float>(i % 5);
        go.AddComponent<Chronicle>().lines = &lines;
        go.AddComponent<Drift>().velocity = {std::sin(a * 3) * 2, std::cos(a * 2) * 2};
    }
    world.RunFrames(300, 0.02);
    return lines;
}

TEST(TriggerDeterminism, SameRunHearsTheSameContactsInTheSameOrder) {
    auto first = RunCrowd();
    auto second = RunCrowd();
    EXPECT_GT(first.size(), 100u);
    EXPECT_EQ(first, second);
}

}  // namespace

// A collider keeps its placed pose while nothing up its chain is set: every kind of change
// anywhere up the chain must still reach it, and a chain it has left must not.
TEST_F(TriggerTest, ColliderFollowsEveryChangeUpItsChain) {
    GameObject& squad = scene.CreateObject("Squad");
    GameObject& unit = scene.CreateObject("Unit", &squad.transform());
    GameObject& sensor = Circle("Sensor", {0, 0}, 0.5f, &unit.transform());
    GameObject& mount = scene.CreateObject("Mount");
    mount.transform().SetPosition({20, 0, 0});
    GameObject& foe = Circle("Foe", {5, 0}, 0.1f);
    Ear& ear = EarOn(sensor);
    ear.logStay = false;
    Step(1);
    ASSERT_TRUE(ear.heard.empty());

    struct Case {
        const char* what;
        std::function<void()> act;
        Lines heard;  // without the step stamp
        bool touching;
    };
    const Case cases[] = {
        {"grandparent moves it in",
         [&] {
             squad.transform().SetPosition({4.6f, 0, 0});
         },
         {"enter Foe"},
         true},
        {"grandparent moves it a little",
         [&] {
             squad.transform().SetPosition({4.7f, 0, 0});
         },
         {},
         true},
        {"parent moves it out",
         [&] {
             unit.transform().SetLocalPosition({-0.5f, 0, 0});
         },
         {"exit Foe"},
         false},
        {"grandparent turns it back in",
         [&] {
             squad.transform().SetLocalEulerAngles({0, 0, 180});
         },
         {"enter Foe"},
         true},
        {"new parent far away", [&] { sensor.transform().SetParent(&mount.transform(), false); }, {"exit Foe"}, false},
        {"new parent moves it in",
         [&] {
             mount.transform().SetPosition({5.3f, 0, 0});
         },
         {"enter Foe"},
         true},
        {"old chain moves",
         [&] {
             squad.transform().SetPosition({-10, 0, 0});
         },
         {},
         true},
        {"own radius shrinks", [&] { sensor.GetComponent<CircleCollider2D>()->radius = 0.05f; }, {"exit Foe"}, false},
        {"own offset puts it on the foe",
         [&] {
             sensor.GetComponent<CircleCollider2D>()->offset = {-0.3f, 0};
         },
         {"enter Foe"},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ExpectHeardInOneStep(ear, c.act, c.heard);
        EXPECT_EQ(sensor.GetComponent<CircleCollider2D>()->IsTouching(*foe.GetComponent<CircleCollider2D>()),
                  c.touching);
    }
}

// A sensor on a child never hears its own unit's body, nor anything else up or down its
// chain of parents; siblings and strangers do. Moving a collider into or out of a chain
// (its own new parent, or one higher up) ends or makes the contact in the next step.
TEST_F(TriggerTest, CollidersOfOneChainOfParentsNeverTouch) {
    GameObject& unit = Circle("Unit", {0, 0}, 0.3f);
    GameObject& sensor = Circle("Sensor", {0, 0}, 0.6f, &unit.transform());
    GameObject& deep = Circle("Deep", {0, 0}, 0.2f, &sensor.transform());
    GameObject& stranger = Circle("Stranger", {0.8f, 0}, 0.3f);
    GameObject& holder = scene.CreateObject("Holder");
    Ear& ear = EarOn(sensor);
    ear.logStay = false;
    Step(1);
    EXPECT_EQ(ear.heard, Lines{At("enter Stranger", 0)});
    auto touching = [](GameObject& a, GameObject& b) {
        return a.GetComponent<CircleCollider2D>()->IsTouching(*b.GetComponent<CircleCollider2D>());
    };
    EXPECT_FALSE(touching(sensor, unit));
    EXPECT_FALSE(touching(deep, unit));

    struct Case {
        const char* what;
        std::function<void()> act;
        Lines heard;  // without the step stamp
        bool sensorTouchesUnit;
    };
    const Case cases[] = {
        {"sensor leaves its unit for the scene root",
         [&] { sensor.transform().SetParent(nullptr); },
         {"enter Unit"},
         true},
        {"the stranger takes it in",
         [&] { sensor.transform().SetParent(&stranger.transform()); },
         {"exit Stranger"},
         true},
        {"back under its unit",
         [&] { sensor.transform().SetParent(&unit.transform()); },
         {"exit Unit", "enter Stranger"},
         false},
        {"the unit goes under a holder: still one chain",
         [&] { unit.transform().SetParent(&holder.transform()); },
         {},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ExpectHeardInOneStep(ear, c.act, c.heard);
        EXPECT_EQ(touching(sensor, unit), c.sensorTouchesUnit);
        EXPECT_FALSE(touching(deep, sensor));
    }
}

// A stay handler that switches colliders off in the middle of the stay walk: pairs heard
// before and after it in the walk still hear exactly one stay, the switched-off pairs hear
// their exits and no stay, in that step and after; switched back on, they meet again.
TEST_F(TriggerTest, SwitchingPairsOffDuringTheStayWalkSkipsNoOtherPair) {
    constexpr int kPairs = 12;
    std::vector<Ear*> ears;
    std::vector<CircleCollider2D*> right;
    for (int i = 0; i < kPairs; ++i) {
        float x = static_cast<float>(i) * 3.0f;
        ears.push_back(&EarOn(Circle("L" + std::to_string(i), {x, 0})));
        GameObject& r = Circle("R" + std::to_string(i), {x + 0.5f, 0});
        right.push_back(r.GetComponent<CircleCollider2D>().Get());
    }
    auto& physics = PhysicsSystem2D::Of(world).SceneWorld(scene);
    Step(2);
    ASSERT_EQ(physics.touchingCount(), kPairs);

    // The first pair heard in the next walk switches off every pair with an even number but its own.
    const std::set<int> off = {0, 2, 4, 6, 8, 10};
    bool done = false;
    for (int i = 0; i < kPairs; ++i) {
        ears[i]->Clear();
        ears[i]->then = [&, i](const char* kind, Collider2D&) {
            if (done || std::string(kind) != "stay") return;
            done = true;
            for (int j : off)
                if (j != i) right[j]->SetEnabled(false);
        };
    }
    auto s = StepCount();
    Step(1);
    ASSERT_TRUE(done);
    int firstHeard = -1;
    for (int i = 0; i < kPairs && firstHeard < 0; ++i)
        if (!ears[i]->heard.empty() && ears[i]->heard.front().rfind("stay", 0) == 0) firstHeard = i;
    for (int i = 0; i < kPairs; ++i) {
        SCOPED_TRACE(i);
        bool switchedOff = off.count(i) && i != firstHeard;
        const Lines& heard = ears[i]->heard;
        std::string other = "R" + std::to_string(i);
        if (!switchedOff) {
            EXPECT_EQ(heard, Lines{At("stay " + other, s)});
        } else {
            // Its stay may have come before the switch; its exit comes at the switch, nothing after.
            ASSERT_FALSE(heard.empty());
            EXPECT_EQ(heard.back(), At("exit " + other, s));
            EXPECT_LE(heard.size(), 2u);
        }
    }
    int switched = static_cast<int>(off.size()) - (off.count(firstHeard) ? 1 : 0);
    EXPECT_EQ(physics.touchingCount(), kPairs - switched);

    for (Ear* e : ears) {
        e->Clear();
        e->then = nullptr;
    }
    for (CircleCollider2D* c : right) c->SetEnabled(true);
    s = StepCount();
    Step(1);
    for (int i = 0; i < kPairs; ++i) {
        SCOPED_TRACE(i);
        std::string other = "R" + std::to_string(i);
        bool wasOff = off.count(i) && i != firstHeard;
        Lines expected =
            wasOff ? Lines{At("enter " + other, s), At("stay " + other, s)} : Lines{At("stay " + other, s)};
        EXPECT_EQ(ears[i]->heard, expected);
    }
    EXPECT_EQ(physics.touchingCount(), kPairs);
}
