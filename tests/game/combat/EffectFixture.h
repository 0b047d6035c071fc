#pragma once
// Units for the tests of effects, area damage and heals: a body collider, hit points, a
// behaviour with an idle state, a mover and an effect control. Steps of 1/32 s, exact in
// binary, so expiry times compare without rounding.
#include <string>

#include "CombatFixture.h"
#include "engine/core/Time.h"
#include "game/combat/AiBehavior.h"
#include "game/combat/AiStateIdle.h"
#include "game/combat/DamageTaker.h"
#include "game/combat/EffectControl.h"
#include "game/combat/NavAgent.h"

namespace combat_test {

class EffectTest : public CombatTest {
   protected:
    static constexpr float kStep = 1.0f / 32;

    EffectTest() {
        engine::Time::SetFixedDeltaTime(kStep);
        templates = world.MakeStagedScene("Templates");
    }
    ~EffectTest() override { engine::Time::SetFixedDeltaTime(0.02f); }

    struct Unit {
        engine::GameObject* go = nullptr;
        game::DamageTaker* taker = nullptr;
        game::NavAgent* agent = nullptr;
        game::AiBehavior* ai = nullptr;
        game::EffectControl* effects = nullptr;
    };
    // Built with its lifecycle held back: adjust, then Finish(*u.go).
    Unit MakeUnit(const std::string& name, engine::Vec2 at = {}, const char* tag = "Enemy", int hp = 100) {
        Unit u;
        u.go = &Make(name, at);
        u.go->SetTag(tag);
        u.agent = &u.go->AddComponent<game::NavAgent>();
        u.agent->speed = 2;
        u.agent->move = false;
        u.agent->turn = false;
        auto& idle = u.go->AddComponent<game::AiStateIdle>();
        u.ai = &u.go->AddComponent<game::AiBehavior>();
        u.ai->defaultState = &idle;
        u.taker = &u.go->AddComponent<game::DamageTaker>();
        u.taker->hitpoints = u.taker->currentHitpoints = hp;
        u.effects = &u.go->AddComponent<game::EffectControl>();
        u.go->AddComponent<engine::CircleCollider2D>().radius = 0.3f;
        return u;
    }
    Unit PlaceUnit(const std::string& name, engine::Vec2 at = {}, const char* tag = "Enemy", int hp = 100) {
        Unit u = MakeUnit(name, at, tag, hp);
        Finish(*u.go);
        return u;
    }
    // A template object with a sprite, for visuals copied onto units.
    engine::GameObject& Visual(const std::string& name) {
        engine::GameObject& v = templates->CreateObject(name);
        v.AddComponent<engine::SpriteRenderer>().sprite = "fx/" + name;
        return v;
    }
    // Children of `parent` named `name` that are not asked to go.
    static int ChildrenNamed(const engine::GameObject& parent, const std::string& name) {
        int n = 0;
        for (engine::Transform* c : parent.transform().children())
            if (c->gameObject().name() == name && !c->gameObject().destroyRequested()) ++n;
        return n;
    }
    void StepN(int n = 1) { Frames(n, kStep); }
    // Steps until game time reaches `seconds`.
    void StepTo(double seconds) {
        while (world.time().fixedTime + kStep / 2 < seconds) StepN();
    }
    float Now() { return static_cast<float>(world.time().time); }

    std::unique_ptr<engine::Scene> templates;
};

}  // namespace combat_test
