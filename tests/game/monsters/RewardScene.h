/*
 * Puts together what is needed for a monster to die, leave loot and have that loot collected. The
 * constructor makes the templates first, then the scene roots that refer to them, and finishes the
 * roots only when all references are set. A test makes a monster with Monster, damages it, and
 * finds what came of it among the children of the feedback object through Made or CoinLabels. Tap
 * then sends the coins as a signal, which CoinsInstaller leads to the purse, and collects the
 * loot. The saver, the event manager and the skeleton factory are static, so state from one test
 * would reach the next if it were not cleared.
 */
#pragma once
// A main scene as far as rewards go, built in code: the game state, the scene's container
// with the coin purse and the coin signal, the coin label, the hero button and the curve
// point, the feedback service with its templates (damage text, coin label, loot with its
// skeleton, flying icon), and the tutorial. Monsters are made on demand.
#include <memory>
#include <string>
#include <vector>

#include "../../engine/storage/TempDataFolder.h"
#include "TestWorld.h"
#include "engine/anim/Skeleton.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/di/SceneContext.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/services/Services.h"
#include "engine/ui/Label.h"
#include "game/castle/CoinsController.h"
#include "game/castle/CoinsView.h"
#include "game/castle/UpdateCoinsSignal.h"
#include "game/combat/DamageTaker.h"
#include "game/combat/DamageText.h"
#include "game/combat/HealthBar.h"
#include "game/foundation/Data.h"
#include "game/foundation/EventManager.h"
#include "game/monsters/FlyObjectPet.h"
#include "game/monsters/MonsterReward.h"
#include "game/monsters/ShowDamage.h"
#include "game/services/TutorController.h"

namespace rewards_test {

using engine::GameObject;
using engine::Ref;
using engine::Vec3;
using game::UI::Coins::Code::UpdateCoinsSignal;

// The coin wiring of the main scene's installer, and nothing else.
class CoinsInstaller final : public engine::di::Installer {
   public:
    void InstallBindings(engine::di::Container& c) override {
        // The signal is declared before Subscribe refers to it.
        c.DeclareSignal<UpdateCoinsSignal>();
        // The purse names the coin view as a need although the view is bound only at the end of
        // this method.
        c.Single<game::CoinsController>(engine::di::Need<game::CoinsView>());
        // Coins reach the purse by this route: a fired signal with 15 points on a purse of 100
        // leaves 115.
        c.Subscribe<UpdateCoinsSignal, game::CoinsController>(
            [](game::CoinsController& coins, const UpdateCoinsSignal& s) { coins.Add(s.ScorePoints); });
        c.SceneComponent<game::CoinsView>();
    }
};

// Base for the reward tests. The pointers below are set by the constructor and refer to objects
// owned by the scene, so they hold only while those objects live.
class RewardSceneTest : public testing_support::WorldTest {
   protected:
    static constexpr Vec3 kHeroButton{-7, 4, 0};
    static constexpr Vec3 kCurvePoint{0, 6, 0};

    RewardSceneTest() {
        engine::RegisterPhysicsTypes();
        // These statics may still hold values from an earlier test in the same process, so they
        // are emptied before the scene sets its own.
        game::Game::Data::saver = nullptr;
        game::EventManager::instance = nullptr;
        engine::SkeletonFactory::Shared().Clear();
        // The last number of each animation is its play times: "3" plays once, which a test reads
        // back after the loot is collected.
        skeleton.armatures.push_back({"feedback/Loot", {{"idle", 1.0f, 0}, {"3", 0.6f, 1}}});
        engine::SkeletonFactory::Shared().AddData(skeleton);
        // Has to run before the feedback fields are filled, since they take their templates from
        // the members set here.
        BuildTemplates();

        // In the order content lists them: the container first, so injection finds its fields.
        GameObject& context = scene.CreateObjectDeferred("Context");
        context.AddComponent<engine::di::SceneContext>();
        context.AddComponent<CoinsInstaller>();
        GameObject& bus = scene.CreateObjectDeferred("EventManager");
        bus.AddComponent<game::EventManager>();
        GameObject& dataObject = scene.CreateObjectDeferred("Data");
        // Data is given the fixture's own Saver. Tests go through saver() instead, which reads the
        // static pointer that is empty until this root is finished.
        dataObject.AddComponent<game::Game::Data>()._saver = &defaults;
        GameObject& ui = scene.CreateObjectDeferred("UI");
        GameObject& coinsObject = scene.CreateObjectDeferred("Coins", &ui.transform());
        coinsLabel = &coinsObject.AddComponent<engine::Label>();
        coinsObject.AddComponent<game::CoinsView>();
        GameObject& heroButton = scene.CreateObjectDeferred("HeroButton", &ui.transform());
        // The flying icon ends here, so its EndPosition is compared with this constant.
        heroButton.transform().SetPosition(kHeroButton);
        GameObject& curve = scene.CreateObjectDeferred("CurvePoint");
        curve.transform().SetPosition(kCurvePoint);
        curvePoint = &curve.transform();

        GameObject& feedbackObject = scene.CreateObjectDeferred("Feedback");
        feedback = &feedbackObject.AddComponent<game::ShowDamage>();
        feedback->_textTemplate = damageText;
        feedback->_mobRewardTemplate = loot;
        feedback->_coinsFlyTemplate = coinsFly;
        feedback->_flySprite = flyIcon;
        feedback->_heroButton = &heroButton.transform();
        feedback->_curvePosition = curvePoint;
        // The item's exact name picks the icon: "Sword2" flies the sword, while "ChainMail",
        // "Sword" and "sword2" fly the armour.
        feedback->_sword = "items/sword_icon";
        feedback->_armor = "items/armor_icon";

        GameObject& tutorObject = scene.CreateObjectDeferred("Tutorial");
        tutor = &tutorObject.AddComponent<game::TutorController>();
        handNewItem = &scene.CreateObjectDeferred("HandNewItem", &ui.transform());
        tutor->handNewItem = handNewItem;

        // The coin label, the hero button and the hand are children of the interface root, so they
        // are finished along with it and are not listed.
        for (GameObject* root : {&context, &bus, &dataObject, &ui, &curve, &feedbackObject, &tutorObject})
            scene.FinishConstruction(*root);
        // Hidden after the roots are finished, so that finding it active later shows that a reward
        // brought it up.
        handNewItem->SetActive(false);
        container = context.GetComponent<engine::di::SceneContext>()->container();
    }
    // Runs before the members are destroyed, so the static pointers do not outlive the objects
    // they refer to.
    ~RewardSceneTest() override {
        engine::SkeletonFactory::Shared().Clear();
        game::Game::Data::saver = nullptr;
        game::Game::Data::consts = nullptr;
    }

    game::Saver& saver() { return *game::Game::Data::saver; }

    // A monster on its way to die: tagged "Defender", with its health bar above it.
    game::DamageTaker& Monster(Vec3 at, int hp, int coins, std::string item = {}) {
        GameObject& go = scene.CreateObjectDeferred("Monster");
        go.SetTag("Defender");
        go.transform().SetPosition(at);
        auto& taker = go.AddComponent<game::DamageTaker>();
        GameObject& bar = scene.CreateObjectDeferred("HealthBar", &go.transform());
        bar.transform().SetLocalPosition({0, 1, 0});
        taker._healthBar = &bar.AddComponent<game::HealthBar>();
        // Both values are set, so the monster starts at full health and one with hp 1 dies from
        // TakeDamage(1).
        taker.hitpoints = taker.currentHitpoints = hp;
        taker.coinsReward = coins;
        taker.itemReward = std::move(item);
        // Comes last, so the health bar, hit points and rewards are set before the monster's
        // components start.
        scene.FinishConstruction(go);
        return taker;
    }
    // What the level's click dispatch does with a press on loot: it can hit only a collider
    // that is on, pays the coins through the signal, then collects.
    bool Tap(game::MonsterReward& reward) {
        // GetReward turns this collider off. A second tap therefore returns false here, before any
        // coins are sent, and the loot pays only once.
        auto box = reward.GetComponentInChildren<engine::BoxCollider2D>();
        if (!box || !box->enabled()) return false;
        // The coins are paid here and not by GetReward, which is why calling GetReward alone
        // leaves the purse as it was.
        container->signals().Fire(UpdateCoinsSignal{reward.CoinsCount});
        reward.GetReward();
        return true;
    }
    // What the feedback service holds under it now, by kind.
    template <class T>
    std::vector<T*> Made() const {
        // Looks at direct children only and keeps their order, so back() gives the one placed
        // last.
        std::vector<T*> out;
        for (engine::Transform* child : feedback->transform().children())
            if (auto c = child->gameObject().GetComponent<T>()) out.push_back(c.Get());
        return out;
    }
    std::vector<GameObject*> CoinLabels() const {
        std::vector<GameObject*> out;
        for (engine::Transform* child : feedback->transform().children())
            if (child->gameObject().name() == "CoinsFly") out.push_back(&child->gameObject());
        return out;
    }

    // Declared first, so the temporary folder is in place before the members below and the
    // constructor body are run.
    testing_support::TempDataFolder folder;
    engine::services::ServiceRecorder services;
    engine::SkeletonData skeleton;
    game::Saver defaults;
    // The templates stay in a scene of their own, apart from the one under test, and only their
    // copies appear under the feedback object.
    std::unique_ptr<engine::Scene> templates = world.MakeStagedScene("Templates");
    Ref<game::DamageText> damageText;
    Ref<GameObject> coinsFly;
    Ref<game::MonsterReward> loot;
    Ref<game::FlyObjectPet> flyIcon;
    game::ShowDamage* feedback = nullptr;
    game::TutorController* tutor = nullptr;
    GameObject* handNewItem = nullptr;
    engine::Label* coinsLabel = nullptr;
    engine::Transform* curvePoint = nullptr;
    engine::di::Container* container = nullptr;

   private:
    void BuildTemplates() {
        GameObject& text = templates->CreateObject("DamageText");
        auto& textComponent = text.AddComponent<game::DamageText>();
        textComponent._text = &text.AddComponent<engine::Label>();
        damageText = &textComponent;

        GameObject& fly = templates->CreateObject("CoinsFly");
        // The label sits on a child and not on the root, so code that fills it has to search below
        // the copy.
        templates->CreateObject("Text", &fly.transform()).AddComponent<engine::Label>();
        coinsFly = &fly;

        GameObject& lootObject = templates->CreateObject("Loot");
        auto& reward = lootObject.AddComponent<game::MonsterReward>();
        auto& armature = lootObject.AddComponent<engine::ArmatureComponent>();
        // Has to be the name registered with the skeleton factory in the constructor, or the
        // armature finds no data.
        armature.armatureName = "feedback/Loot";
        reward._armature = &armature;
        // The collider sits on a child, so Tap looks for it with GetComponentInChildren and not on
        // the loot itself.
        GameObject& tap = templates->CreateObject("Tap", &lootObject.transform());
        tap.SetTag("UnitInfo");
        tap.AddComponent<engine::BoxCollider2D>();
        loot = &reward;

        GameObject& icon = templates->CreateObject("FlyIcon");
        icon.AddComponent<engine::SpriteRenderer>();
        flyIcon = &icon.AddComponent<game::FlyObjectPet>();
    }
};

}  // namespace rewards_test
