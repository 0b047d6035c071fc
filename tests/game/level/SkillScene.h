#pragma once
// The tower skill tests' scene: a tower whose skill button makes the effect under test, with a
// ranged attack whose circle is the skill's area, or only a range display, or a defenders
// spawner; projectiles that note what they were fired at; enemies on the "Enemy" physics
// layer. Units are the effect tests' (steps of 1/32 s).
#include <string>
#include <vector>

#include "../combat/EffectFixture.h"
#include "engine/content/Fields.h"
#include "game/combat/AttackRanged.h"
#include "game/combat/IBullet.h"
#include "game/foundation/Tags.h"
#include "game/level/LevelTypes.h"
#include "game/level/Tower.h"
#include "game/level/TowerActionSkill.h"

namespace level_test {

// A projectile that stays put and notes its target.
class TracerBullet : public engine::Component, public game::IBullet {
   public:
    std::string kind;  // which template it was copied from
    int damage = 0;
    engine::Ref<engine::Transform> target;
    void Describe(engine::Fields& f) override;
    void SetDamage(int d) override { damage = d; }
    int GetDamage() const override { return damage; }
    void Fire(engine::Ref<engine::Transform> t) override { target = t; }
};

class SkillSceneTest : public combat_test::EffectTest {
   protected:
    SkillSceneTest() {
        game::RegisterLevelTypes();
        arrow = &Tracer("Arrow");
        volley = &Tracer("Volley");
    }

    // What the tower's circle comes from.
    enum class Kind { Archer, RangeOnly, Barracks };
    struct TowerParts {
        engine::GameObject* go = nullptr;
        game::Tower* tower = nullptr;
        game::AttackRanged* bow = nullptr;
        game::TowerActionSkill* skill = nullptr;
    };
    // A tower at the origin. An archer tower's bow has a circle of radius 1 on an object
    // scaled (2, 3): an area of radius 3. A range display has a circle of radius 0.5 scaled
    // (4, 4): radius 2. Add a spawner before Finish(*t.go) for barracks.
    TowerParts MakeTower(Kind kind, engine::Ref<engine::GameObject> effect) {
        TowerParts t;
        t.go = &Make("Tower");
        t.go->SetTag(game::TagNames::Tower);
        t.tower = &t.go->AddComponent<game::Tower>();
        if (kind == Kind::Archer) {
            engine::GameObject& bow = Make("Bow", {}, &t.go->transform());
            bow.transform().SetLocalScale({2, 3, 1});
            bow.AddComponent<engine::CircleCollider2D>().radius = 1;
            t.bow = &bow.AddComponent<game::AttackRanged>();
            t.bow->arrowTemplate = arrow;
            t.bow->damage = 4;
        } else {
            engine::GameObject& range = Make("Range", {}, &t.go->transform());
            range.transform().SetLocalScale({4, 4, 1});
            range.AddComponent<engine::CircleCollider2D>().radius = 0.5f;
            t.tower->range = &range;
        }
        engine::GameObject& button = Make("Skill", {}, &t.go->transform());
        t.skill = &button.AddComponent<game::TowerActionSkill>();
        t.skill->effectTemplate = effect;
        t.skill->cooldown = 0;  // usable again after one step
        t.skill->enabledIcon = &Make("Ready", {}, &button.transform());
        return t;
    }
    // A press on the skill button, as the pointer routing reports it; the effect starts and
    // acts in the next step.
    void UseSkill(const TowerParts& t) {
        game::EventManager::TriggerEvent(game::EventNames::UserUiClick, &t.skill->gameObject());
        StepN(2);
    }
    // A unit tagged "Enemy" on the enemies' layer, or on `layer`.
    Unit Enemy(const std::string& name, engine::Vec2 at, int layer = game::LayerNames::EnemyLayer) {
        Unit u = MakeUnit(name, at);
        u.go->SetLayer(layer);
        Finish(*u.go);
        return u;
    }
    engine::GameObject& Tracer(const std::string& kind) {
        engine::GameObject& go = templates->CreateObject(kind);
        go.AddComponent<TracerBullet>().kind = kind;
        return go;
    }
    // "Volley>A": the projectiles in the scene, each with its target.
    std::vector<std::string> Shots() const {
        std::vector<std::string> out;
        for (const auto& b : world.FindObjectsOfType<TracerBullet>())
            if (&b->scene() == &scene)
                out.push_back(b->kind + ">" + (b->target ? b->target->gameObject().name() : "-"));
        return out;
    }
    // Components of type T in the scene that are not asked to go.
    template <class T>
    int Live() const {
        int n = 0;
        for (const auto& c : world.FindObjectsOfType<T>(true))
            n += &c->scene() == &scene && !c->gameObject().destroyRequested();
        return n;
    }

    engine::GameObject* arrow = nullptr;
    engine::GameObject* volley = nullptr;
};

inline void TracerBullet::Describe(engine::Fields& f) { f("kind", kind); }

}  // namespace level_test
