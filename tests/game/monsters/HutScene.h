#pragma once
// A map with monster huts, built in code: the bus, the saved game, the analytics start-up
// object (so destroyed huts are reported) and the scene's container with the mark controller.
// Each hut is a building place holding the hut (spawner, view with its label, marker and
// sprite, a door) and its defend point below; its gate and the way it opens are objects of
// their own. The monsters of a series are templates made in code, one per position, each with
// health, a mover that walks to its spot, an attack, a tap collider with its UnitInfo and the
// panel's data with a target marker.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../../engine/storage/TempDataFolder.h"
#include "../heroes/HeroScene.h"
#include "engine/anim/Animator.h"
#include "engine/content/Content.h"
#include "engine/di/SceneContext.h"
#include "engine/services/Services.h"
#include "game/castle/BuildingPlace.h"
#include "game/combat/AiStateIdle.h"
#include "game/combat/AiStateMove.h"
#include "game/combat/AttackMelee.h"
#include "game/monsters/DefendPoint.h"
#include "game/monsters/DefendersSpawner.h"
#include "game/monsters/DestroyHutView.h"
#include "game/monsters/MarkController.h"
#include "game/monsters/MonsterInfo.h"
#include "game/monsters/MonsterTypes.h"
#include "game/monsters/MonsterView.h"
#include "game/services/AnalyticsMediatorManager.h"
#include "game/services/AnalyticsTimerService.h"
#include "game/services/ServiceTypes.h"
#include "game/services/TutorController.h"

namespace huts_test {

using engine::GameObject;
using engine::Ref;
using engine::Vec3;

// The mark controller as the main scene's installer binds it, and nothing else.
class MarkInstaller final : public engine::di::Installer {
   public:
    void InstallBindings(engine::di::Container& c) override { c.Single<game::MarkController>().Eager(); }
};

struct Hut {
    game::DefendersSpawner* spawner = nullptr;
    game::DestroyHutView* view = nullptr;
    game::DefendPoint* point = nullptr;
    engine::SpriteRenderer* look = nullptr;
    engine::Label* left = nullptr;  // the monsters-left label; its parent is what hides
    GameObject* mark = nullptr;
    GameObject* gate = nullptr;
    GameObject* way = nullptr;  // opened when the hut is destroyed
    Vec3 door;
};

class HutSceneTest : public testing_support::WorldTest {
   protected:
    static constexpr Vec3 kPlace{0, 6, 0};
    static constexpr Vec3 kDoor{0, 5.5f, 0};
    static constexpr Vec3 kPoint{0, 3, 0};

    HutSceneTest() {
        heroes_test::RegisterAllTypes();
        game::RegisterServiceTypes();
        game::RegisterMonsterTypes();
        game::EventManager::instance = nullptr;
        game::TutorController::instance = nullptr;
        game::Game::Data::saver = &saver;
        saver.monsterSpawners = {{"Hut1", 0}, {"Hut2", 0}};
        engine::SkeletonFactory::Shared().Clear();
        skeleton.armatures.push_back({"monsters/Picture", {{"idle", 1.0f, 0}}});
        spawnClip.animationClips = {{"Spawn", 0.5f}};
        BuildTemplates();

        scene.CreateObject("Bus").AddComponent<game::EventManager>();
        GameObject& analytics = scene.CreateObject("Analytics");
        analytics.AddComponent<game::Controllers::Global::Analytics::AnalyticsTimerService>();
        analytics.AddComponent<game::AnalyticsMediatorManager>();
        GameObject& context = scene.CreateObjectDeferred("Context");
        context.AddComponent<engine::di::SceneContext>();
        context.AddComponent<MarkInstaller>();
        scene.FinishConstruction(context);
        container = context.GetComponent<engine::di::SceneContext>()->container();
    }
    ~HutSceneTest() override {
        engine::SkeletonFactory::Shared().Clear();
        game::Game::Data::saver = nullptr;
    }

    // A hut of the three-monster series (rewards 10, 20, 30; the last one also an item),
    // started at once; `configure` changes the spawner before anything of it runs.
    Hut& BuildHut(const std::string& name, const std::function<void(game::DefendersSpawner&)>& configure = {},
                  bool withGate = false) {
        Hut& hut = *huts.emplace_back(std::make_unique<Hut>());
        GameObject& place = scene.CreateObjectDeferred(name + "Place");
        place.transform().SetPosition(kPlace);
        place.AddComponent<game::BuildingPlace>();

        GameObject& hutGo = scene.CreateObjectDeferred(name, &place.transform());
        hut.look = &hutGo.AddComponent<engine::SpriteRenderer>();
        hut.look->sprite = "map/hut";
        hutGo.AddComponent<engine::Animator>().controller = &spawnClip;
        hut.view = &hutGo.AddComponent<game::DestroyHutView>();
        hut.spawner = &hutGo.AddComponent<game::DefendersSpawner>();
        GameObject& door = scene.CreateObjectDeferred("Door", &hutGo.transform());
        door.transform().SetPosition(kDoor);
        hut.door = kDoor;
        GameObject& left = scene.CreateObjectDeferred("Left", &hutGo.transform());
        hut.left = &scene.CreateObjectDeferred("Count", &left.transform()).AddComponent<engine::Label>();
        hut.mark = &scene.CreateObjectDeferred("Mark", &hutGo.transform());
        hut.mark->SetActive(false);

        GameObject& pointGo = scene.CreateObjectDeferred("DefendPoint", &place.transform());
        pointGo.transform().SetPosition(kPoint);
        hut.point = &pointGo.AddComponent<game::DefendPoint>();
        hut.point->defendPointTemplate = places;

        hut.way = &scene.CreateObjectDeferred(name + "Way");
        hut.way->SetActive(false);
        if (withGate) {
            hut.gate = &scene.CreateObjectDeferred(name + "Gate");
            hut.gate->SetActive(false);
        }

        hut.view->_animationTemplate = ruin;
        hut.view->_spriteDestroyed = "map/hut_ruin";
        hut.view->_monsterCount = hut.left;
        hut.view->_mark = hut.mark;
        game::DefendersSpawner& s = *hut.spawner;
        s._destroyHutView = hut.view;
        s.spawnerName = name;
        s.monsterTemplates = {monsters[0], monsters[1], monsters[2]};
        s.reward = {10, 20, 30};
        s.items = {"", "", "Sword"};
        s.spawnPoint = &door.transform();
        s.maxCountSpawned = 3;
        s.pathObject = hut.gate;
        s.pathOpenObject = hut.way;
        if (configure) configure(s);

        scene.FinishConstruction(place);
        scene.FinishConstruction(*hut.way);
        if (hut.gate) scene.FinishConstruction(*hut.gate);
        return hut;
    }

    // The monster the hut has out now, if any.
    static GameObject* Out(const Hut& hut) { return hut.spawner->_lastUnit.Get(); }
    // Which template it was made from: the monsters are named by their position.
    static std::string NameOf(const GameObject* unit) {
        if (!unit) return "none";
        auto view = unit->GetComponent<game::MonsterView>();
        return view ? view->unitName : "?";
    }
    // A lethal hit: no skeleton and no animator, so the monster goes at the end of the frame.
    void Kill(GameObject* unit) {
        ASSERT_NE(unit, nullptr);
        auto taker = unit->GetComponent<game::DamageTaker>();
        taker->TakeDamage(taker->currentHitpoints);
    }
    int SavedCount(const std::string& name) const {
        const game::SpawnerData* data = game::FindByName(saver.monsterSpawners, name);
        return data ? data->count : -1;
    }
    std::vector<std::string> Reports() const {
        std::vector<std::string> out;
        for (const auto& call : recorder.journal.Texts("productAnalytics"))
            if (call.find("Progress") != std::string::npos) out.push_back(call);
        return out;
    }
    // Runs until the hut has a monster out, for at most `seconds`; the time it took.
    double UntilOut(const Hut& hut, double seconds) {
        double waited = 0;
        while (!Out(hut) && waited < seconds) {
            Frames(1);
            waited += 0.02;
        }
        return waited;
    }

    testing_support::TempDataFolder folder;
    engine::services::ServiceRecorder recorder;
    game::Saver saver;
    engine::SkeletonData skeleton;
    engine::AnimatorController spawnClip;
    std::unique_ptr<engine::Scene> templates = world.MakeStagedScene("Templates");
    std::vector<GameObject*> monsters;
    GameObject* picture = nullptr;
    GameObject* places = nullptr;
    GameObject* ruin = nullptr;
    std::vector<std::unique_ptr<Hut>> huts;
    engine::di::Container* container = nullptr;

   private:
    void BuildTemplates() {
        picture = &templates->CreateObject("Picture");
        picture->AddComponent<engine::Image>().sprite = "units/goblin";
        auto& armature = picture->AddComponent<engine::ArmatureComponent>();
        armature.armatureName = "monsters/Picture";
        armature.skeletonData = &skeleton;

        for (int i = 0; i < 4; ++i)
            monsters.push_back(&BuildMonster("Monster" + std::to_string(i), 50 + 10 * i, 7 + i));

        places = &templates->CreateObject("Places");
        templates->CreateObject("P0", &places->transform()).transform().SetLocalPosition({0.5f, 0, 0});
        templates->CreateObject("P1", &places->transform()).transform().SetLocalPosition({-0.5f, 0, 0});
        ruin = &templates->CreateObject("Ruin");
    }

    GameObject& BuildMonster(const std::string& name, int hp, int damage) {
        GameObject& m = templates->CreateObject(name);
        m.SetTag("Defender");
        auto& taker = m.AddComponent<game::DamageTaker>();
        taker.hitpoints = hp;
        taker.currentHitpoints = 1;  // its view brings it to full health
        m.AddComponent<game::NavAgent>().speed = 4;
        auto& behavior = m.AddComponent<game::AiBehavior>();
        auto& move = m.AddComponent<game::AiStateMove>();
        auto& idle = m.AddComponent<game::AiStateIdle>();
        move.passiveAiState = &idle;
        behavior.defaultState = &move;
        auto& view = m.AddComponent<game::MonsterView>();
        view.unitName = name;
        view.СlassName = "Raider";
        view.back = "ui/monster/back";
        view.pictureTemplate = picture;
        GameObject& target = templates->CreateObject("Target", &m.transform());
        target.SetActive(false);
        view.target = &target;
        GameObject& info = templates->CreateObject("Info", &m.transform());
        info.SetTag("UnitInfo");
        info.AddComponent<game::UnitInfo>().unitName = name;
        GameObject& melee = templates->CreateObject("MeleeAttack", &m.transform());
        melee.AddComponent<game::AttackMelee>().damage = damage;
        return m;
    }
};

}  // namespace huts_test
