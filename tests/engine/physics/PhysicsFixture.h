#pragma once
// Units for the physics tests: a listener that writes what it hears, stamped with the fixed
// step, and helpers that place colliders.
#include <functional>
#include <string>
#include <vector>

#include "TestWorld.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsScene2D.h"

namespace testing_support {

// Hears the contacts of its object. Lines read "enter B@3": kind, the other object, fixed step.
class Ear : public engine::Component, public engine::TriggerReceiver {
   public:
    std::vector<std::string> heard;
    bool logStay = true;
    // Called after noting a contact; lets a test act from inside a handler.
    std::function<void(const char* kind, engine::Collider2D& other)> then;

    void OnTriggerEnter2D(engine::Collider2D& other) override { Note("enter", other); }
    void OnTriggerStay2D(engine::Collider2D& other) override {
        if (logStay)
            Note("stay", other);
        else if (then)
            then("stay", other);
    }
    void OnTriggerExit2D(engine::Collider2D& other) override { Note("exit", other); }

    void Clear() { heard.clear(); }

   private:
    void Note(const char* kind, engine::Collider2D& other) {
        heard.push_back(std::string(kind) + " " + other.gameObject().name() + "@" +
                        std::to_string(engine::World::Current().time().fixedStepCount));
        if (then) then(kind, other);
    }
};

inline std::string At(const std::string& what, std::int64_t step) { return what + "@" + std::to_string(step); }

class PhysicsTest : public WorldTest {
   protected:
    engine::GameObject& Circle(const std::string& name, engine::Vec2 at, float radius = 0.5f,
                               engine::Transform* parent = nullptr) {
        engine::GameObject& go = scene.CreateObject(name, parent);
        go.transform().SetPosition({at.x, at.y, 0});
        go.AddComponent<engine::CircleCollider2D>().radius = radius;
        return go;
    }
    engine::GameObject& Box(const std::string& name, engine::Vec2 at, engine::Vec2 size) {
        engine::GameObject& go = scene.CreateObject(name);
        go.transform().SetPosition({at.x, at.y, 0});
        go.AddComponent<engine::BoxCollider2D>().size = size;
        return go;
    }
    static Ear& EarOn(engine::GameObject& go) { return go.AddComponent<Ear>(); }
    static void MoveTo(engine::GameObject& go, engine::Vec2 at) { go.transform().SetPosition({at.x, at.y, 0}); }
    // One frame of exactly one fixed step.
    void Step(int n = 1) { Frames(n); }
    // Clears the ear, runs `act`, steps once and checks that the ear heard `heard` (lines
    // without their stamps) in that step.
    void ExpectHeardInOneStep(Ear& ear, const std::function<void()>& act, const std::vector<std::string>& heard) {
        ear.Clear();
        act();
        auto step = StepCount();
        Step(1);
        std::vector<std::string> expected;
        for (const auto& line : heard) expected.push_back(At(line, step));
        EXPECT_EQ(ear.heard, expected);
    }
    std::int64_t StepCount() { return world.time().fixedStepCount; }
};

}  // namespace testing_support
