/*
 * Gives hero tests a world in three layers: type registration for the process, a fixture with the
 * event bus, save, tables and hero template, and a fixture whose BuildScene assembles and starts
 * the main scene. Game code reaches the save through a static pointer, which the fixture sets to
 * its own saver and clears at the end. BuildScene creates objects deferred, fills their fields,
 * lets a derived fixture add more through BuildMoreScene and then finishes the roots. The query
 * helpers read heroes from the counter object's children and names from the saver, so tests can
 * compare the two.
 */
#pragma once
// Shared pieces of the hero tests: every type registered, a saved game in place of Game::Data,
// a level table and an item table, the hero template (built in code, in a staged scene), and
// a small main scene wired by the real installer: spawn point on a path, hero container,
// patrol points, hero button and labels.
#include <memory>
#include <string>
#include <vector>

#include "TestWorld.h"
#include "engine/anim/Skeleton.h"
#include "engine/audio/AudioSource.h"
#include "engine/camera/Camera.h"
#include "engine/content/Asset.h"
#include "engine/content/Fields.h"
#include "engine/core/Scene.h"
#include "engine/di/SceneContext.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiTypes.h"
#include "game/castle/CastleTypes.h"
#include "game/castle/CoinsView.h"
#include "game/castle/UpdateCoinsSignalInstaller.h"
#include "game/combat/AiBehavior.h"
#include "game/combat/AiStateIdle.h"
#include "game/combat/AiStatePatrol.h"
#include "game/combat/AttackMelee.h"
#include "game/combat/CombatTypes.h"
#include "game/combat/DamageTaker.h"
#include "game/combat/NavAgent.h"
#include "game/combat/NavigationProvider.h"
#include "game/combat/Pathway.h"
#include "game/combat/Waypoint.h"
#include "game/foundation/Data.h"
#include "game/foundation/EventManager.h"
#include "game/foundation/FoundationTypes.h"
#include "game/foundation/Saver.h"
#include "game/heroes/HeroCounter.h"
#include "game/heroes/HeroPanelTypes.h"
#include "game/heroes/HeroTypes.h"
#include "game/heroes/HeroView.h"
#include "game/heroes/ItemBonus.h"
#include "game/heroes/LevelUpData.h"
#include "game/heroes/SpawnPoint.h"
#include "game/heroes/UnitInfo.h"
#include "game/inventory/InventoryTypes.h"
#include "game/inventory/Item.h"
#include "game/level/LevelTypes.h"
#include "game/monsters/MonsterTypes.h"
#include "game/services/ServiceTypes.h"

namespace heroes_test {

// Runs its body once per process: the flag is a local static of an inline function, so test files
// linked into one program share it and each fixture may call this again without effect.
inline void RegisterAllTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    engine::RegisterPhysicsTypes();
    engine::RegisterNavTypes();
    engine::RegisterAnimTypes();
    engine::RegisterRenderTypes();
    engine::RegisterAudioTypes();
    engine::RegisterCameraTypes();
    engine::RegisterUiTypes();
    engine::RegisterDiTypes();
    game::RegisterFoundationTypes();
    game::RegisterCombatTypes();
    Kervan::RegisterInventoryTypes();
    game::RegisterHeroTypes();
    game::RegisterCastleTypes();
    game::RegisterHeroPanelTypes();
    game::RegisterLevelTypes();
    // The main map holds the tutorial, the huts and the monster panel.
    game::RegisterServiceTypes();
    game::RegisterMonsterTypes();
}

using TestItem = Kervan::Item;

// The level counts from 0, and an empty weapon or armor stands for wearing nothing, so Hero("ann")
// is a new hero without gear.
inline game::HeroData Hero(const std::string& name, int level = 0, int xp = 0, std::string weapon = {},
                           std::string armor = {}) {
    game::HeroData h;
    h.name = name;
    h.level = level;
    h.xp = xp;
    h.weapon = std::move(weapon);
    h.armor = std::move(armor);
    return h;
}

// A world with the bus, the saved game and the tables.
class HeroTest : public testing_support::WorldTest {
   protected:
    static constexpr float DeathSeconds = 0.5f;

    HeroTest() {
        RegisterAllTypes();
        // The singletons are cleared before new ones are made, so that a pointer left by an
        // earlier test is not taken for a live object.
        game::EventManager::instance = nullptr;
        game::NavigationProvider::instance = nullptr;
        // Game code finds the save here. It points into this fixture, which is why the destructor
        // clears it before saver is destroyed.
        game::Game::Data::saver = &saver;
        scene.CreateObject("Bus").AddComponent<game::EventManager>();
        levelUp.Exp = {100, 200, 300};
        sword.itemName = "Sword";
        mail.itemName = "Mail";
        // A row is item, kind, bonus value and look index. Look 1 is left for a hero who wears
        // nothing, so the sword's 2 and the mail's 3 are the other looks that need armatures
        // below.
        bonuses.itemsList = {{&sword, game::HeroBonusType::Weapon, 7, 2}, {&mail, game::HeroBonusType::Armor, 15, 3}};
        // Every look a hero can have here, each with a death that takes DeathSeconds.
        for (int position = 1; position <= 6; ++position)
            for (int armor : {1, 3})
                for (int weapon : {1, 2}) {
                    engine::ArmatureData a;
                    // Place 1 with the mail (3) and the sword (2) gives Hero_1H_3B_2S. The loops
                    // make 6 times 2 times 2, that is 24 such names; gear with another look index
                    // needs armatures of its own.
                    a.name = "Hero_" + std::to_string(position) + "H_" + std::to_string(armor) + "B_" +
                             std::to_string(weapon) + "S";
                    a.animations = {{"death", DeathSeconds, 1}, {"run", 0.4f, 0}, {"idle", 1.0f, 0}};
                    skeleton.armatures.push_back(a);
                }
        // The template is kept in a scene of its own, so it is not listed among the heroes of the
        // main scene. The templates member owns that scene, and adventurer merely refers into it.
        templates = world.MakeStagedScene("Templates");
        adventurer = &BuildHeroTemplate(*templates);
    }
    ~HeroTest() override { game::Game::Data::saver = nullptr; }

    // The hero: health, view, mover, behaviour (patrol, idle), a melee attack, level label,
    // experience bar, a body collider and the panel data.
    static engine::GameObject& BuildHeroTemplate(engine::Scene& in) {
        engine::GameObject& hero = in.CreateObject("Hero");
        hero.SetTag("Enemy");
        auto& taker = hero.AddComponent<game::DamageTaker>();
        taker.hitpoints = 1;
        auto& view = hero.AddComponent<game::HeroView>();
        hero.AddComponent<game::NavAgent>().speed = 1;
        auto& mesh = hero.AddComponent<engine::NavMeshAgent>();
        mesh.speed = 2;
        mesh.acceleration = 100;
        hero.AddComponent<engine::CircleCollider2D>().radius = 0.2f;
        hero.AddComponent<game::UnitInfo>().unitName = "Hero";
        auto& behavior = hero.AddComponent<game::AiBehavior>();
        auto& patrol = hero.AddComponent<game::AiStatePatrol>();
        auto& idle = hero.AddComponent<game::AiStateIdle>();
        // Patrol is the default state, and idle leads back to it on the Alone trigger.
        idle.specificTransactions = {{game::AiState::Trigger::Alone, &patrol}};
        behavior.defaultState = &patrol;
        engine::GameObject& melee = in.CreateObject("MeleeAttack", &hero.transform());
        melee.AddComponent<game::AttackMelee>();
        engine::GameObject& level = in.CreateObject("Level", &hero.transform());
        view.Level = &level.AddComponent<engine::Label>();
        engine::GameObject& bar = in.CreateObject("XpBar", &hero.transform());
        auto& xp = bar.AddComponent<game::XpBar>();
        xp._image = &bar.AddComponent<engine::Image>();
        view.xpBar = &xp;
        return hero;
    }

    // Accepts null and passes it on, and also gives null for an object without the component, so
    // callers need to test just the result.
    game::HeroView* ViewOf(engine::GameObject* hero) const {
        return hero ? hero->GetComponent<game::HeroView>().Get() : nullptr;
    }
    game::DamageTaker* TakerOf(engine::GameObject* hero) const {
        return hero ? hero->GetComponent<game::DamageTaker>().Get() : nullptr;
    }

    game::Saver saver;
    game::LevelUpData levelUp;
    TestItem sword, mail;
    game::ItemBonusProvider bonuses;
    engine::SkeletonData skeleton;
    std::unique_ptr<engine::Scene> templates;
    engine::GameObject* adventurer = nullptr;
};

// The main scene's hero side, wired by the real installer.
class HeroSceneTest : public HeroTest {
   protected:
    // Builds and starts the scene; `maxSpawns` hero places.
    void BuildScene(int maxSpawns) {
        // Call this once per test, after the saver, spawnAt and patrolAt are set as wanted, since
        // later changes to the two positions no longer move anything. The scene pointers among the
        // members are null until this has run.
        engine::GameObject& context = scene.CreateObjectDeferred("Context");
        context.AddComponent<engine::di::SceneContext>();
        installer = &context.AddComponent<game::UI::Coins::Code::UpdateCoinsSignalInstaller>();

        engine::GameObject& ui = scene.CreateObjectDeferred("UI");
        engine::GameObject& heroButtonGo = scene.CreateObjectDeferred("HeroButton", &ui.transform());
        heroButton = &heroButtonGo.AddComponent<engine::Button>();
        heroButton->interactable = false;
        engine::GameObject& countGo = scene.CreateObjectDeferred("HeroCount", &ui.transform());
        heroCountLabel = &countGo.AddComponent<engine::Label>();
        engine::GameObject& picksGo = scene.CreateObjectDeferred("Picks", &ui.transform());
        picksLabel = &picksGo.AddComponent<engine::Label>();
        engine::GameObject& coinsGo = scene.CreateObjectDeferred("Coins", &ui.transform());
        coinsLabel = &coinsGo.AddComponent<engine::Label>();
        coinsView = &coinsGo.AddComponent<game::CoinsView>();

        engine::GameObject& heroes = scene.CreateObjectDeferred("Heroes");
        counter = &heroes.AddComponent<game::HeroCounter>();
        counter->MaxSpawns = maxSpawns;

        // The spawn point carries its path; the path's points are its children.
        engine::GameObject& pathGo = scene.CreateObjectDeferred("SpawnPoint");
        pathGo.transform().SetPosition(spawnAt);
        pathGo.AddComponent<game::Pathway>();
        for (int i = 0; i < 3; ++i) {
            engine::GameObject& w = scene.CreateObjectDeferred("W" + std::to_string(i), &pathGo.transform());
            // With spawnAt at (-2, 1) the points stand at x = 0, 2 and 4 on y = 1, a straight line
            // leading away from the spawn point.
            w.transform().SetPosition({spawnAt.x + static_cast<float>(i + 1) * 2, spawnAt.y, 0});
            w.AddComponent<game::Waypoint>();
        }
        spawn = &pathGo.AddComponent<game::SpawnPoint>();
        spawn->_bonusProvider = &bonuses;
        spawn->_data = &skeleton;
        spawn->_adventurer = adventurer;
        // Heroes are created under the object that also carries the counter; HeroObjects relies on
        // this when it lists the counter's children.
        spawn->_parent = &heroes.transform();

        engine::GameObject& navGo = scene.CreateObjectDeferred("Navigation");
        auto& nav = navGo.AddComponent<game::NavigationProvider>();
        for (int i = 0; i < 2; ++i) {
            engine::GameObject& p = scene.CreateObjectDeferred("Patrol" + std::to_string(i), &navGo.transform());
            p.transform().SetPosition(patrolAt[i]);
            nav._waypoints.push_back(&p.AddComponent<game::Waypoint>());
        }

        std::vector<engine::GameObject*> roots = {&context, &ui, &heroes, &pathGo, &navGo};
        // This virtual call is made here rather than in a constructor, so it reaches the derived
        // override. The extra roots go to the end of the list and are finished after the basic
        // ones, of which the context is first.
        for (engine::GameObject* more : BuildMoreScene(ui)) roots.push_back(more);

        // The installer gets its references before the roots are finished; set after that, they
        // could come too late for the wiring of the scene.
        installer->spawnPoint = spawn;
        installer->heroCounter = heroCountLabel;
        installer->picksCounter = picksLabel;
        installer->levelUpData = &levelUp;
        installer->heroButton = heroButton;

        for (engine::GameObject* root : roots) scene.FinishConstruction(*root);
        contextComponent = context.GetComponent<engine::di::SceneContext>().Get();
    }

    // More objects of the main scene, made deferred by a fixture that needs them (the castle
    // and its panel): their roots, finished with the rest. Objects under `ui` need no return.
    virtual std::vector<engine::GameObject*> BuildMoreScene(engine::GameObject& /*ui*/) { return {}; }

    // Valid only after BuildScene, which sets contextComponent as its last step.
    engine::di::Container& container() { return *contextComponent->container(); }

    // Copies the children into a vector, so the list itself does not change when heroes come or go
    // later. A dying hero stays listed until its object is destroyed, so the count can exceed the
    // number of saved heroes for a while.
    std::vector<engine::GameObject*> HeroObjects() const {
        std::vector<engine::GameObject*> out;
        for (engine::Transform* t : counter->transform().children()) out.push_back(&t->gameObject());
        return out;
    }
    // Names in child order. Children without a HeroView are skipped, so this can be shorter than
    // HeroObjects.
    std::vector<std::string> HeroNames() const {
        std::vector<std::string> out;
        for (engine::GameObject* go : HeroObjects())
            if (auto* v = ViewOf(go)) out.push_back(v->UnitName());
        return out;
    }
    std::vector<std::string> SavedNames() const {
        std::vector<std::string> out;
        for (auto& h : saver.heroes) out.push_back(h.name);
        return out;
    }

    engine::Vec3 spawnAt{-2, 1, 0};
    engine::Vec3 patrolAt[2] = {{6, 3, 0}, {6, -3, 0}};
    game::UI::Coins::Code::UpdateCoinsSignalInstaller* installer = nullptr;
    engine::di::SceneContext* contextComponent = nullptr;
    engine::Button* heroButton = nullptr;
    engine::Label* heroCountLabel = nullptr;
    engine::Label* picksLabel = nullptr;
    engine::Label* coinsLabel = nullptr;
    game::CoinsView* coinsView = nullptr;
    game::HeroCounter* counter = nullptr;
    game::SpawnPoint* spawn = nullptr;
};

}  // namespace heroes_test
