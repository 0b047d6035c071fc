// Towers through the level's real pointer routing: the ring, selling, building, moving the
// defend point, the skill cooldown, and the turret.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

#include "LevelScene.h"
#include "engine/content/Content.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/castle/BuildingPlace.h"
#include "game/combat/AiBehavior.h"
#include "game/combat/AiStateIdle.h"
#include "game/combat/AiStateMove.h"
#include "game/combat/AttackRanged.h"
#include "game/combat/NavAgent.h"
#include "game/level/Price.h"
#include "game/level/Tower.h"
#include "game/level/TowerActionBuild.h"
#include "game/level/TowerActionMove.h"
#include "game/level/TowerActionSell.h"
#include "game/level/TowerActionSkill.h"
#include "game/level/TowerBehavior.h"
#include "game/level/TowerSkillEffect.h"
#include "game/monsters/DefendPoint.h"
#include "game/monsters/DefendersSpawner.h"

using namespace engine;
using Lines = std::vector<std::string>;

namespace {

// Counts the events of the tower layer the level spy does not hear.
class TowerSpy : public Component {
   public:
    int built = 0, sold = 0;
    // Listening starts and ends with the component's enabled state, and OnDisable names the same
    // event, receiver and method as here, so that each registration is taken back.
    void OnEnable() override {
        game::EventManager::StartListening(game::EventNames::TowerBuild, this, &TowerSpy::Build);
        game::EventManager::StartListening(game::EventNames::TowerSell, this, &TowerSpy::Sell);
    }
    void OnDisable() override {
        game::EventManager::StopListening(game::EventNames::TowerBuild, this, &TowerSpy::Build);
        game::EventManager::StopListening(game::EventNames::TowerSell, this, &TowerSpy::Sell);
    }
    void Build(game::EventObject, const std::string*) { ++built; }
    void Sell(game::EventObject, const std::string*) { ++sold; }
};

// Remembers what its skill button told it before it started.
class SkillProbe : public game::TowerSkillEffect {
   public:
    // The results are static because the probe is a copy made by the skill button and destroys
    // itself in OnStart; a test could not read them from the object afterwards. They outlive a
    // test too, so BuildLevelScene sets the count back to zero.
    static inline int started = 0;
    static inline game::Tower* seenTower = nullptr;
    static inline Collider2D* seenCircle = nullptr;
    void OnStart() override {
        ++started;
        // The button must have filled both fields before this first start; an assignment that came
        // later would be missed here.
        seenTower = tower.Get();
        seenCircle = radiusCollider.Get();
        Destroy(gameObject());
    }
};

// A building place at (0, -2) holding a tower with a ring of four buttons above it and a
// defend point below it with two soldiers; an empty-place template with one build button,
// and a tower template that the level allows and one it does not.
class TowerTest : public level_test::LevelSceneTest {
   protected:
    // The world points the tests tap. The three ring buttons lie at least 1.2 above the tower's
    // centre, clear of its one-unit body, so a tap on a button does not hit the tower as well.
    static constexpr Vec2 kTower{0, -2}, kSell{-1.5f, -0.8f}, kMove{1.5f, -0.8f}, kSkill{0, -0.6f};
    static constexpr Vec2 kPoint{0, -3.5f}, kGround{-1.5f, 2};

    // Builds the level in three parts: templates that are only copied, the place with the tower,
    // its buttons and the point, and the objects around them. The returned roots leave out the
    // tower and the point because both are children of Place. Copies of the templates must be
    // looked up in the scene, as the members point at the templates themselves.
    std::vector<GameObject*> BuildLevelScene() override {
        GameObject& placeGo = scene.CreateObjectDeferred("Place");
        placeGo.transform().SetPosition({kTower.x, kTower.y, 0});
        placeGo.AddComponent<game::BuildingPlace>();

        emptyPlace = &templates->CreateObject("EmptyPlace");
        game::Tower& empty = TowerOn(*emptyPlace, *templates, false);
        // Placed relative to the template's root, which the copy puts where the tower stood.
        GameObject& buildGo = Button(*templates, "Build", kSell - kTower, empty.actions.Get());
        // This pointer stays on the button inside the template. A change to it affects the copies
        // made later, not one already standing in the scene.
        build = &buildGo.AddComponent<game::TowerActionBuild>();
        build->enabledIcon = &Icon(*templates, "On", buildGo);
        build->disabledIcon = &Icon(*templates, "Off", buildGo);
        build->blockedIcon = &Icon(*templates, "Blocked", buildGo);
        // A visible blocked icon makes the button refuse its press, so it starts hidden and the
        // price test shows it by hand.
        build->blockedIcon->SetActive(false);
        templates->CreateObject("Price", &buildGo.transform()).AddComponent<Label>();

        archers = &templates->CreateObject("Archers");
        TowerOn(*archers, *templates, false);
        archers->AddComponent<game::Price>().price = 70;
        catapult = &templates->CreateObject("Catapult");
        TowerOn(*catapult, *templates, false);
        catapult->AddComponent<game::Price>().price = 120;
        build->towerTemplate = archers;
        // Archers is the one tower the level allows. Catapult stays out of the list to give the
        // disabled case, and the prices 70 and 120 differ so that a test can tell which template a
        // button read.
        levelManager->allowedTowers = {archers};

        effect = &templates->CreateObject("Volley");
        effect->AddComponent<SkillProbe>();
        SkillProbe::started = 0;

        GameObject& towerGo = scene.CreateObjectDeferred("Barracks", &placeGo.transform());
        tower = &TowerOn(towerGo, scene, true);
        spawner = &towerGo.AddComponent<game::DefendersSpawner>();
        // With none to be spawned, the only soldiers are the two made below, which Start registers
        // with the point itself.
        spawner->maxCountSpawned = 0;
        sell = &Button(scene, "Sell", kSell, tower->actions.Get()).AddComponent<game::TowerActionSell>();
        sell->enabledIcon = &Icon(scene, "On", sell->gameObject());
        sell->emptyPlaceTemplate = emptyPlace;
        move = &Button(scene, "Move", kMove, tower->actions.Get()).AddComponent<game::TowerActionMove>();
        move->enabledIcon = &Icon(scene, "On", move->gameObject());
        skill = &Button(scene, "Skill", kSkill, tower->actions.Get()).AddComponent<game::TowerActionSkill>();
        skill->enabledIcon = &Icon(scene, "On", skill->gameObject());
        skill->cooldownIcon = &Icon(scene, "Resting", skill->gameObject());
        skill->cooldownIcon->SetActive(false);
        GameObject& seconds = scene.CreateObjectDeferred("Seconds", &skill->transform());
        seconds.SetActive(false);
        skill->cooldownText = &seconds.AddComponent<Label>();
        skill->effectTemplate = effect;

        GameObject& pointGo = scene.CreateObjectDeferred("Point", &placeGo.transform());
        pointGo.transform().SetPosition({kPoint.x, kPoint.y, 0});
        point = &pointGo.AddComponent<game::DefendPoint>();
        for (int i = 0; i < 2; ++i) soldiers.push_back(&Soldier("Soldier" + std::to_string(i), i));

        scene.CreateObjectDeferred("Pause", &canvas->transform());
        Panel("PauseButton", {900, 1900}, {100, 100});
        towerSpy = &scene.CreateObjectDeferred("TowerSpy").AddComponent<TowerSpy>();
        std::vector<GameObject*> roots{&placeGo, &towerSpy->gameObject()};
        for (GameObject* s : soldiers) roots.push_back(s);
        return roots;
    }

    // A tower on `go`: a tagged body to press, a range circle of radius 1.5 and a ring.
    game::Tower& TowerOn(GameObject& go, Scene& in, bool deferred) {
        auto make = [&](const std::string& name, Transform* parent) -> GameObject& {
            return deferred ? in.CreateObjectDeferred(name, parent) : in.CreateObject(name, parent);
        };
        auto& t = go.AddComponent<game::Tower>();
        GameObject& body = make("Body", &go.transform());
        body.SetTag(game::TagNames::UnitInfo);
        body.AddComponent<BoxCollider2D>().size = {1, 1};
        GameObject& range = make("Range", &go.transform());
        // The collider's radius is 1 and the scale turns it into 1 x 1.5 = 1.5. The move test
        // expects the point to stop at that world radius, so code that measures the range must
        // take the scale into account.
        range.transform().SetLocalScale({1.5f, 1.5f, 1});
        range.AddComponent<CircleCollider2D>().radius = 1;
        t.range = &range;
        t.actions = &make("Ring", &go.transform());
        return t;
    }
    // A ring button in the world, hit as a one-unit square around its position.
    GameObject& Button(Scene& in, const std::string& name, Vec2 at, GameObject* ring) {
        GameObject& go = Make(in, name, ring->transform());
        // The position is in world units. For a template, whose root is at the origin, it is also
        // the offset from the root: kSell - kTower is (-1.5, 1.2), and a copy placed at (0, -2)
        // has its button at (-1.5, -0.8), which is kSell again.
        go.transform().SetPosition({at.x, at.y, 0});
        go.SetTag(game::TagNames::ActionIcon);
        // The namespace is needed because the member function Button hides the engine's type of
        // the same name inside this class.
        go.AddComponent<engine::Button>();
        go.AddComponent<Image>();
        return go;
    }
    GameObject& Icon(Scene& in, const std::string& name, GameObject& button) {
        return Make(in, name, button.transform());
    }
    // The scene under test is built deferred; templates are made at once, as they never start.
    GameObject& Make(Scene& in, const std::string& name, Transform& parent) {
        return &in == &scene ? in.CreateObjectDeferred(name, &parent) : in.CreateObject(name, &parent);
    }
    GameObject& Soldier(const std::string& name, int place) {
        GameObject& go = scene.CreateObjectDeferred(name);
        go.transform().SetPosition({kPoint.x + place, kPoint.y, 0});
        go.AddComponent<game::NavAgent>().speed = 4;
        go.AddComponent<game::AiStateIdle>();
        auto& walk = go.AddComponent<game::AiStateMove>();
        walk.destination = &point->transform();
        walk.passiveAiState = go.GetComponent<game::AiStateIdle>();
        go.AddComponent<game::AiBehavior>().defaultState = go.GetComponent<game::AiStateIdle>();
        return go;
    }

    void Start() {
        BuildScene(0);
        Frames(1);
        // Registered as the spawner registers what it sends, after it started.
        for (GameObject* s : soldiers) point->AddDefender(s, &point->transform());
        log.Clear();
        Heard();
    }
    bool RingOpen() const { return tower->actions->activeSelf(); }
    bool RangeShown() const { return tower->range->activeSelf(); }
    // The place's children that are still there, by name.
    Lines PlaceHolds() const {
        Lines out;
        // Destroyed objects can stay among the children until they are removed later, so those
        // already asked to go are skipped; without that a sold tower could still be listed right
        // after the sale.
        for (Transform* child : scene.Find("Place")->transform().children())
            if (!child->gameObject().destroyRequested()) out.push_back(child->gameObject().name());
        return out;
    }

    GameObject* emptyPlace = nullptr;
    GameObject* archers = nullptr;
    GameObject* catapult = nullptr;
    GameObject* effect = nullptr;
    game::TowerActionBuild* build = nullptr;
    game::Tower* tower = nullptr;
    game::DefendersSpawner* spawner = nullptr;
    game::TowerActionSell* sell = nullptr;
    game::TowerActionMove* move = nullptr;
    game::TowerActionSkill* skill = nullptr;
    game::DefendPoint* point = nullptr;
    std::vector<GameObject*> soldiers;
    TowerSpy* towerSpy = nullptr;
};

// Walks the ring through a chain of presses in which each step starts from the state the last one
// left, so their order matters. Presses change the ring and the range together, and one expected
// value serves for both. A pause is checked apart because it closes only the ring.
TEST_F(TowerTest, TheRingOpensOnTheTowerAndClosesOnAnyOtherPressOrAPause) {
    Start();
    EXPECT_FALSE(RingOpen()) << "closed when the tower starts";
    struct Step {
        const char* what;
        std::function<void()> press;
        bool open;
    };
    const Step steps[] = {
        {"a press on the tower opens the ring and shows the range", [&] { Tap(kTower); }, true},
        {"a second press keeps it open", [&] { Tap(kTower); }, true},
        {"a press on empty ground closes it", [&] { Tap(kGround); }, false},
        {"open again", [&] { Tap(kTower); }, true},
        {"a press on an interface element closes it",
         [&] {
             TapScreen({900, 1900});
         },
         false},
        {"open again", [&] { Tap(kTower); }, true},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.press();
        EXPECT_EQ(RingOpen(), s.open);
        EXPECT_EQ(RangeShown(), s.open);
    }
    uiManager->PauseGame(true);
    EXPECT_FALSE(RingOpen()) << "a pause closes the ring";
    EXPECT_TRUE(RangeShown()) << "and leaves the range as it was";
    uiManager->PauseGame(false);
    EXPECT_FALSE(RingOpen()) << "resuming opens nothing";
}

TEST_F(TowerTest, SellingPutsAnEmptyPlaceWhereTheTowerStoodAndSendsItsSoldiersAway) {
    Start();
    spawner->defPoint = point;
    // The references turn empty when their objects are destroyed, which is how the test sees that
    // the soldiers are gone; the plain pointers in `soldiers` would then dangle.
    const std::vector<Ref<GameObject>> soldierRefs(soldiers.begin(), soldiers.end());
    Tap(kTower);
    Tap(kSell);
    EXPECT_EQ(towerSpy->sold, 1);
    // The tower was the first child of Place and the point the second. The sale removes the first
    // and adds the new place at the end, hence this order.
    EXPECT_EQ(PlaceHolds(), (Lines{"Point", "EmptyPlace"}));
    for (const Ref<GameObject>& s : soldierRefs) EXPECT_FALSE(s) << "a soldier is left";
    GameObject* place = scene.Find("Place/EmptyPlace");
    ASSERT_NE(place, nullptr);
    EXPECT_EQ(place->transform().position(), (Vec3{kTower.x, kTower.y, 0}));
    EXPECT_FALSE(place->GetComponent<game::Tower>()->actions->activeSelf()) << "its own ring starts closed";
    EXPECT_EQ(log.Count("Cannot"), 0);

    // The empty place's build button builds the allowed tower in its stead.
    auto* b = place->GetComponentInChildren<game::TowerActionBuild>(true).Get();
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(b->enabledIcon->activeSelf());
    Tap(kTower);

    EXPECT_TRUE(place->GetComponent<game::Tower>()->actions->activeSelf());
    Tap(kSell);
    EXPECT_EQ(towerSpy->built, 1);
    EXPECT_EQ(PlaceHolds(), (Lines{"Point", "Archers"}));
}

// Gets an empty place by selling the tower, then tries three states of a build button: allowed,
// blocked, and not allowed by the level. The first two use the copy standing on Place; the third
// makes a new copy after the template has been pointed at the other tower.
TEST_F(TowerTest, ABuildButtonShowsItsPriceAndWorksOnlyForAllowedUnblockedTowers) {
    Start();
    spawner->defPoint = point;
    Tap(kTower);
    Tap(kSell);
    GameObject* place = scene.Find("Place/EmptyPlace");
    ASSERT_NE(place, nullptr);
    auto* button = place->GetComponentInChildren<game::TowerActionBuild>(true).Get();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->price, 70);
    EXPECT_EQ(button->priceText->text, "70");
    EXPECT_TRUE(button->enabledIcon->activeSelf());
    EXPECT_FALSE(button->disabledIcon->activeSelf());

    // Blocked: the press does nothing, the ring closes as on any press that is not the tower.
    button->blockedIcon->SetActive(true);
    Tap(kTower);
    Tap(kSell);
    EXPECT_EQ(towerSpy->built, 0);
    EXPECT_EQ(PlaceHolds(), (Lines{"Point", "EmptyPlace"}));
    button->blockedIcon->SetActive(false);

    // A tower the level does not allow: disabled icon, and the hidden enabled icon makes it deaf.
    build->towerTemplate = catapult;
    // Copied to the scene's root and checked without a frame in between, so the price and icons
    // must already be set when Instantiate returns.
    GameObject& other = Instantiate(*emptyPlace, scene, nullptr);
    auto* otherButton = other.GetComponentInChildren<game::TowerActionBuild>(true).Get();
    EXPECT_EQ(otherButton->price, 120);
    EXPECT_FALSE(otherButton->enabledIcon->activeSelf());
    EXPECT_TRUE(otherButton->disabledIcon->activeSelf());
    otherButton->UserUiClick(&otherButton->gameObject(), nullptr);
    EXPECT_EQ(towerSpy->built, 0);
    EXPECT_NE(scene.Find("EmptyPlace"), nullptr);
}

TEST_F(TowerTest, MovingTheDefendPointKeepsItInTheRangeAndTheSoldiersWalkThere) {
    Start();
    Tap(kTower);
    Tap(kMove);
    EXPECT_EQ(point->myState, game::DefendPoint::MyState::Active);
    EXPECT_TRUE(RangeShown()) << "the move shows the range after the ring closed it";
    EXPECT_FALSE(RingOpen());

    // Far off to the left: the point stops on the range circle (radius 1.5) towards the press.
    Tap({-2.2f, -2});
    const Vec3 moved = point->transform().position();
    // The press is 2.2 units left of the tower at the same height, so the point is pulled back to
    // 1.5 units: from (-2.2, -2) to (-1.5, -2).
    EXPECT_NEAR(moved.x, kTower.x - 1.5f, 1e-3f);
    EXPECT_NEAR(moved.y, kTower.y, 1e-3f);
    EXPECT_FALSE(RangeShown());
    for (GameObject* s : soldiers) {
        EXPECT_EQ(s->GetComponent<game::AiBehavior>()->currentState.Get(),
                  static_cast<game::AiState*>(s->GetComponent<game::AiStateMove>().Get()))
            << s->name();
    }
    // 100 frames of 0.02 s are 2 s, and at speed 4 a soldier can cover 8 units. The farther one
    // has to go about 2.9, from (1, -3.5) to (-1.5, -2).
    Frames(100);
    for (GameObject* s : soldiers)
        EXPECT_LT(Vec2::Distance(s->transform().position().xy(), moved.xy()), 0.2f) << s->name();
}

TEST_F(TowerTest, ASkillRestsForItsCooldownInGameTimeAndStandsStillInAPause) {
    Start();
    skill->cooldown = 10;
    // Added after the level has started, so the button must look for a ranged attack when it is
    // clicked rather than when it starts.
    GameObject& ranged = scene.CreateObject("Bow", &tower->transform());
    ranged.AddComponent<CircleCollider2D>().radius = 2.5f;
    ranged.AddComponent<game::AttackRanged>();

    Frames(159);  // game time 3.2 at the end
    Tap(kTower);
    const float clickedAt = Time::time();
    // The press is made by hand with one frame after it because the start time is compared
    // closely: the time was read before that frame, and the frame adds 0.02 s before the click is
    // handled.
    input.PressPointer(0, Screen(kSkill));
    Frames(1);
    input.ReleasePointer(0, Screen(kSkill));
    ASSERT_EQ(skill->myState, game::TowerActionCooldown::MyState::Cooldown);
    EXPECT_FLOAT_EQ(skill->cooldownStartTime, clickedAt + 0.02f);
    EXPECT_FALSE(skill->enabledIcon->activeSelf());
    EXPECT_TRUE(skill->cooldownIcon->activeSelf());
    Frames(1);
    EXPECT_EQ(SkillProbe::started, 1);
    EXPECT_EQ(SkillProbe::seenTower, tower);
    EXPECT_EQ(SkillProbe::seenCircle, ranged.GetComponent<CircleCollider2D>().Get()) << "the ranged attack's circle";

    tower->OpenActions();  // the ring's buttons count while it shows
    const float start = skill->cooldownStartTime;
    // The small tolerance keeps rounding in the summed time from costing one frame too many, which
    // would matter for the targets that lie close to the end of the cooldown.
    auto runTo = [&](float t) {
        while (Time::time() < t - 1e-4f) Frames(1);
    };
    // 10 - 2.3 leaves 7.7 s, shown as 8. Near the end 0.04 s is left and still shown as 1, so the
    // text rounds up and does not reach 0 while the skill rests.
    runTo(start + 2.3f);
    EXPECT_EQ(skill->cooldownText->text, "8");
    // A pause: nothing moves however long it lasts.
    Time::SetTimeScale(0);
    Frames(500);
    EXPECT_EQ(skill->cooldownText->text, "8");
    EXPECT_EQ(skill->myState, game::TowerActionCooldown::MyState::Cooldown);
    Time::SetTimeScale(1);
    runTo(start + 9.96f);
    EXPECT_EQ(skill->cooldownText->text, "1");
    EXPECT_EQ(skill->myState, game::TowerActionCooldown::MyState::Cooldown);
    runTo(start + 10.02f);
    EXPECT_EQ(skill->myState, game::TowerActionCooldown::MyState::Active);
    EXPECT_TRUE(skill->enabledIcon->activeSelf());
    EXPECT_FALSE(skill->cooldownIcon->activeSelf());
    EXPECT_FALSE(skill->cooldownText->gameObject().activeSelf());

    // Without a ranged attack the effect gets the range's circle.
    Destroy(ranged);
    Frames(1);
    skill->Clicked();
    Frames(1);
    EXPECT_EQ(SkillProbe::started, 2);
    EXPECT_EQ(SkillProbe::seenCircle, tower->range->GetComponent<CircleCollider2D>().Get());
}

// The turret alone: two raiders walk into its trigger one after the other.
class TurretTest : public testing_support::WorldTest {
   protected:
    TurretTest() {
        game::RegisterLevelTypes();
        GameObject& shot = templates->CreateObject("Shot");
        shot.AddComponent<Rigidbody2D>();
        GameObject& turretGo = scene.CreateObject("Turret");
        auto& area = turretGo.AddComponent<CircleCollider2D>();
        area.radius = 2;
        area.isTrigger = true;
        turret = &turretGo.AddComponent<game::TowerBehavior>();
        turret->projectileTemplate = &shot;
        turret->fireSpawnRate = 0.5f;
        turret->projectileSpeed = 500;  // 10 units per second after a push of one 0.02 s step
        turret->leadingProjectileOffset = 0;
    }
    GameObject& Raider(const std::string& name, Vec2 at, const char* tag = game::TagNames::Enemy) {
        GameObject& go = scene.CreateObject(name);
        go.SetTag(tag);
        go.transform().SetPosition({at.x, at.y, 0});
        auto& body = go.AddComponent<CircleCollider2D>();
        body.radius = 0.3f;
        body.isTrigger = true;
        return go;
    }
    int Shots() const {
        int n = 0;
        // A condition that holds adds 1 to the count. Flying shots are roots of this scene; the
        // template is kept in another scene and is not counted.
        for (GameObject* root : scene.RootObjects()) n += root->name() == "Shot" && !root->destroyRequested();
        return n;
    }

    // Member initialisers run before the constructor's body, so the scene for the templates exists
    // when the constructor creates the shot in it.
    std::unique_ptr<Scene> templates = world.MakeStagedScene("Templates");
    game::TowerBehavior* turret = nullptr;
};

TEST_F(TurretTest, ItAimsAtTheFirstEnemyAndTakesTheNextOnlyOnItsNextStay) {
    // 60 frames are 1.2 s, more than the 0.5 s between shots. fireSpawnRate is itself the
    // countdown, which is why it is below zero here and why the first enemy is fired at without a
    // wait.
    Frames(60);  // a long wait: the countdown runs without a target
    EXPECT_LT(turret->fireSpawnRate, 0);
    // The friend is inside the area and is created first, so it could be taken if the turret went
    // by contact alone.
    Raider("Friend", {0, 1.5f}, game::TagNames::Defender);
    GameObject& first = Raider("First", {1, 0});
    Frames(2);
    ASSERT_EQ(turret->firstEnemy.Get(), first.GetComponent<Collider2D>().Get()) << "the untagged one is passed over";
    EXPECT_EQ(Shots(), 1) << "the first shot comes at once";
    EXPECT_NEAR(turret->transform().eulerAngles().z, 0, 0.01f);

    // The shot flies along the turret's right and goes a second later.
    Frames(10);
    GameObject* shot = nullptr;
    for (GameObject* root : scene.RootObjects())
        if (root->name() == "Shot") shot = root;
    ASSERT_NE(shot, nullptr);
    EXPECT_GT(shot->transform().position().x, 1.5f);
    EXPECT_NEAR(shot->transform().position().y, 0, 1e-4f);

    GameObject& second = Raider("Second", {0, -1});
    Frames(1);
    EXPECT_EQ(turret->firstEnemy.Get(), first.GetComponent<Collider2D>().Get()) << "a target is kept";
    // The first walks out: its leaving clears the target, and the one still inside is taken
    // by its stay contact, not by its old entering.
    first.transform().SetPosition({5, 0, 0});
    Frames(1);
    EXPECT_EQ(turret->firstEnemy.Get(), second.GetComponent<Collider2D>().Get()) << "taken on its next stay";
    Frames(30);
    // The second raider is straight below, at -90 degrees. Adding 360 and taking the remainder
    // gives 270 whether the angle is reported as -90 or as 270.
    EXPECT_NEAR(std::fmod(turret->transform().eulerAngles().z + 360, 360), 270, 0.01f);
    Frames(60);
    EXPECT_EQ(Shots(), 2) << "one shot each half second, each gone after one second";
}

}  // namespace
