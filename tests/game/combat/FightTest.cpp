// The road of a fight, on the real unit templates: a hero walks to its fighting slot at a
// marked hut, a monster walks to its defend point, their sensors touch, both attack on their
// cooldowns until one dies, and the other leaves the fight.
#include <gtest/gtest.h>

#include <functional>

#include "CombatFixture.h"
#include "engine/content/ContentJson.h"
#include "engine/core/Time.h"
#include "game/combat/AiBehavior.h"
#include "game/combat/AiStateAttack.h"
#include "game/combat/AiStateIdle.h"
#include "game/combat/AiStateMove.h"
#include "game/combat/AiStatePatrol.h"
#include "game/combat/AiTriggerAlone.h"
#include "game/combat/AloneSpeedUp.h"
#include "game/combat/AoeDamage.h"
#include "game/combat/AoeEffect.h"
#include "game/combat/AoeHeal.h"
#include "game/combat/AttackRanged.h"
#include "game/combat/BulletArrow.h"
#include "game/combat/DamageTaker.h"
#include "game/combat/EffectControl.h"
#include "game/combat/HealNotHit.h"
#include "game/combat/PositionHolder.h"
#include "game/combat/PositionProvider.h"
#include "game/heroes/HeroTypes.h"
#include "game/monsters/MonsterTypes.h"

using namespace engine;
using namespace combat_test;
using game::DamageTaker;

namespace {

// The scene shared by the fights: Home at x = -8, a hut at x = 4 with a single fighting slot at x
// = 2, and a defend point at x = 2.8. Hero and monster thus end up 0.8 apart, close enough for
// their sensors to touch.
class FightTest : public CombatTest {
   protected:
    FightTest() : content(HEARTHOLD_CONTENT_DIR) {
        // The monster templates carry their monster view and the UnitInfo of their tap collider.
        game::RegisterHeroTypes();
        game::RegisterMonsterTypes();
        // Stands in for the damage numbers and rewards on screen. The tests read its calls back as
        // text.
        feedback = &scene.CreateObject("Feedback").AddComponent<FakeFeedback>();
        game::CombatSeams::showDamage = feedback;

        GameObject& nav = Make("Navigation");
        auto& provider = nav.AddComponent<game::NavigationProvider>();
        GameObject& home = Make("Home", {-8, 0});
        provider.Home = &home.AddComponent<game::Waypoint>();
        Finish(home);
        GameObject& hut = Make("Hut", {4, 0});
        spawner = &hut.AddComponent<FakeSpawner>();
        auto& melee = hut.AddComponent<game::PositionHolder>();
        // The only slot, so every hero that is given a place is sent to x = 2.
        melee._slots.emplace_back(&Make("Slot", {2, 0}, &hut.transform()));
        auto& slots = hut.AddComponent<game::PositionProvider>();
        slots._melePositionHolder = &melee;
        // The same holder serves melee and ranged units.
        slots._rangePositionHolder = &melee;
        slots._spawner = spawner;
        Finish(hut);
        provider._positionProviders.emplace_back(&slots);
        // Finished last, once Home and the hut's positions are wired into the provider.
        Finish(nav);

        defendPoint = &Make("DefendPoint", {2.8f, 0});
        defendPoint->transform().SetEulerAngles({0, 0, 180});  // faces the way the heroes come from
        Finish(*defendPoint);
    }

    // Copies a template with its lifecycle held back, places it, lets `adjust` change its
    // components, and only then finishes it, so the components start up with the final position
    // and values. An empty `adjust` is skipped.
    GameObject& Spawn(const char* templatePath, Vec2 at, const std::function<void(GameObject&)>& adjust = {}) {
        GameObject& go = InstantiateDeferred(content.LoadTemplate(templatePath), scene);
        go.transform().SetPosition({at.x, at.y, 0});
        if (adjust) adjust(go);
        scene.FinishConstruction(go);
        return go;
    }
    // A goblin that walks from x = 6 to the defend point. The destination is set through `adjust`,
    // before its move state starts up.
    GameObject& Goblin() {
        return Spawn("units/Goblin", {6, 0}, [this](GameObject& g) {
            g.GetComponent<game::AiStateMove>()->destination = &defendPoint->transform();
        });
    }
    template <class S>
    static bool In(const GameObject& unit) {
        // A state counts as the current one when its component is enabled. A unit without that
        // state gives false.
        auto s = unit.GetComponent<S>();
        return s && s->enabled();
    }
    // Runs frames until `done` holds; false when `seconds` of game time pass first.
    bool RunUntil(const std::function<bool()>& done, double seconds) {
        double end = Time::time() + seconds;
        while (Time::time() < end) {
            // Tested before each frame, so a condition that already holds costs no frame and the
            // clock stays at the moment it was met.
            if (done()) return true;
            Frames(1);
        }
        // One more look, for a condition met by the very last frame.
        return done();
    }

    Content content;
    // The scene's objects own these three. The fixture only points at them.
    FakeFeedback* feedback = nullptr;
    FakeSpawner* spawner = nullptr;
    GameObject* defendPoint = nullptr;
};

// Records the game time of every damaging hit on a unit.
struct HitClock {
    std::vector<double> at;
    // The handler keeps a pointer to this clock, so the clock must stay where it is while the unit
    // can still be hit. Use one clock per unit, or the gaps of two units would mix.
    void Watch(DamageTaker& t) {
        t.OnHit.Connect([this] { at.push_back(Time::time()); });
    }
    double ShortestGap() const {
        // With fewer than two hits this huge value is returned and would pass any minimum, so the
        // tests also check the number of hits. Hits at 1.0, 2.2 and 3.5 give 1.2.
        double gap = 1e9;
        for (std::size_t i = 1; i < at.size(); ++i) gap = std::min(gap, at[i] - at[i - 1]);
        return gap;
    }
};

TEST_F(FightTest, MonsterKillsTheHeroAndGoesBackToItsPassiveState) {
    GameObject& knight = Spawn("units/Knight", {-3, 0}, [](GameObject& k) {
        // Set before the lifecycle starts. The template's full health would let the knight win, as
        // the next test shows.
        k.GetComponent<DamageTaker>()->currentHitpoints = 30;  // two goblin hits
    });
    GameObject& goblin = Goblin();
    // Turns empty once the object is destroyed, which is how the end of the death sequence is
    // seen. The plain reference `knight` must not be used after that.
    Ref<GameObject> hero = &knight;
    HitClock onKnight, onGoblin;
    onKnight.Watch(*knight.GetComponent<DamageTaker>());
    onGoblin.Watch(*goblin.GetComponent<DamageTaker>());
    auto knightSensor = knight.transform().Find("MeleeAttack")->gameObject().GetComponent<CircleCollider2D>();

    // The hero walks to its slot and goes idle with its sensor on; the goblin walks to its point.
    Frames(1);
    EXPECT_TRUE(In<game::AiStatePatrol>(knight));
    EXPECT_FALSE(knightSensor->enabled()) << "the sensor is off while walking";
    // Both must be in the attack state at the same moment. From here on the positions are those of
    // the fight.
    ASSERT_TRUE(RunUntil([&] { return In<game::AiStateAttack>(knight) && In<game::AiStateAttack>(goblin); }, 10));
    // The hero's stop is checked with a tolerance, while the goblin must stand exactly on its
    // point.
    EXPECT_NEAR(knight.transform().position().x, 2, 0.1);
    EXPECT_EQ(goblin.transform().position().xy(), Vec2(2.8f, 0));
    EXPECT_LT(goblin.transform().localScale().x, 0) << "the goblin faces the hero";
    EXPECT_TRUE(knightSensor->enabled());
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Monstrun"));
    EXPECT_TRUE(log.Contains(LogLevel::Info, "(2.00, 0.00, 0.00)")) << "the slot handed out";

    // They trade strikes on their cooldowns until the hero falls.
    ASSERT_TRUE(RunUntil([&] { return spy->Count("UnitKilled") > 0; }, 10));
    // rfind with position 0 is a prefix test: the message carries more text after the name, which
    // does not matter here.
    EXPECT_EQ(spy->heard.front().rfind("UnitKilled Knight", 0), 0u);
    // Exactly two, matching the 30 hit points set above: the first strike must not kill and the
    // second must.
    EXPECT_EQ(onKnight.at.size(), 2u);
    // The small slack absorbs rounding in the subtraction of game times.
    EXPECT_GE(onKnight.ShortestGap(), 1.2 - 1e-6) << "goblin cooldown";
    EXPECT_GE(onGoblin.at.size(), 2u);
    EXPECT_GE(onGoblin.ShortestGap(), 1.0 - 1e-6) << "knight cooldown";
    // The goblin starts with 60 and loses 20 per strike, so two strikes leave 20.
    EXPECT_EQ(goblin.GetComponent<DamageTaker>()->currentHitpoints, 60 - 20 * static_cast<int>(onGoblin.at.size()));

    // The death sequence: everything off, the skeleton's "death", then the object goes.
    EXPECT_FALSE(knightSensor->enabled());
    EXPECT_FALSE(knight.GetComponent<game::AiBehavior>()->enabled());
    EXPECT_EQ(knight.transform()
                  .Find("Look")
                  ->gameObject()
                  .GetComponent<ArmatureComponent>()
                  ->animation()
                  .lastAnimationName(),
              "death");
    // RunUntil returned at the kill without running another frame, so this is the time of the kill
    // to within one frame. The 0.05 tolerance below covers that.
    double killedAt = Time::time();
    ASSERT_TRUE(RunUntil([&] { return !hero; }, 2));
    EXPECT_NEAR(Time::time() - killedAt, 0.8, 0.05) << "the length of the death animation";
    EXPECT_TRUE(log.Contains(LogLevel::Info, "die"));
    EXPECT_EQ(spy->Count("UnitDie"), 1);
    EXPECT_EQ(spy->heard.back().rfind("UnitDie Knight", 0), 0u);
    // An extra call would be a reward, or a number shown for hits on the hero.
    EXPECT_EQ(feedback->calls.size(), onGoblin.at.size()) << "a number per hit on the goblin, no reward for a hero";
    // The numbers appear above the goblin, at its x of 2.8, and show the 20 of each knight strike.
    for (auto& c : feedback->calls) EXPECT_EQ(c.rfind("Show(2.8,1.0) 20", 0), 0u) << c;

    // With its target gone the goblin goes back to standing guard.
    ASSERT_TRUE(RunUntil([&] { return In<game::AiStateIdle>(goblin); }, 1));
    EXPECT_FALSE(goblin.GetComponent<game::AiStateAttack>()->target);
    // Still one: neither the death sequence nor the goblin's return to idle reports a second kill.
    EXPECT_EQ(spy->Count("UnitKilled"), 1);
}

TEST_F(FightTest, WoundedHeroKillsTheMonsterAndWalksHome) {
    // No adjustment this time: with the template's hit points the knight outlasts the goblin,
    // though not unhurt, and the wound is what sends it home.
    GameObject& knight = Spawn("units/Knight", {-3, 0});
    GameObject& goblin = Goblin();
    Ref<GameObject> monster = &goblin;
    auto animator = goblin.GetComponent<Animator>();
    ASSERT_TRUE(RunUntil([&] { return spy->Count("UnitKilled") > 0; }, 20));
    EXPECT_EQ(spy->heard.front().rfind("UnitKilled Goblin", 0), 0u);
    EXPECT_EQ(animator->TriggerCount("die"), 1);
    // The last call is the reward, shown where the goblin stood, so it comes after the number of
    // the killing hit.
    EXPECT_EQ(feedback->calls.back(), "ShowReward(2.8,0.0) 850 ");
    double killedAt = Time::time();
    ASSERT_TRUE(RunUntil([&] { return !monster; }, 2));
    EXPECT_NEAR(Time::time() - killedAt, 0.5, 0.05) << "the length of the Die clip";
    EXPECT_EQ(spy->Count("UnitDie"), 1);

    ASSERT_TRUE(RunUntil([&] { return In<game::AiStatePatrol>(knight); }, 1));
    auto patrol = knight.GetComponent<game::AiStatePatrol>();
    // The patrol state alone could mean a walk to the slot. The need to heal and the destination
    // together show that it is going home.
    EXPECT_TRUE(knight.GetComponent<DamageTaker>()->NeedHeal());
    EXPECT_EQ(patrol->destination->gameObject().name(), "Home");
    // The walk leads from the slot at x = 2 towards Home at x = -8, so being past -7 means nearly
    // all of it is done.
    ASSERT_TRUE(RunUntil([&] { return knight.transform().position().x < -7; }, 10)) << "walking home";
}

TEST_F(FightTest, ArcherShootsArrowsFromItsFirePoint) {
    spawner->marked = false;  // no slot: the archer stays where it is put
    GameObject& archer = Spawn("units/Archer", {0, 0});
    GameObject& goblin = Spawn("units/Goblin", {2.5f, 0});
    // Idle replaces the template's default state before the first frame, so this goblin stands at
    // x = 2.5 as a fixed target instead of walking to a defend point.
    goblin.GetComponent<game::AiBehavior>()->defaultState = goblin.GetComponent<game::AiStateIdle>();
    auto taker = goblin.GetComponent<DamageTaker>();
    HitClock hits;
    hits.Watch(*taker);
    bool sawArrow = false;
    ASSERT_TRUE(RunUntil(
        [&] {
            // Looked for in every frame and remembered, since an arrow may already be gone by the
            // time the second hit is counted.
            sawArrow = sawArrow || !world.FindObjectsOfType<game::BulletArrow>().empty();
            return hits.at.size() >= 2;
        },
        10));
    EXPECT_TRUE(sawArrow);
    EXPECT_TRUE(In<game::AiStateAttack>(archer));
    // Two arrows of 12 leave 36 of the goblin's 60 hit points.
    EXPECT_EQ(taker->currentHitpoints, 60 - 2 * 12);
    // The clock records when arrows land, not when they are shot.
    EXPECT_GE(hits.ShortestGap(), 1.5 - 1e-6);
}

}  // namespace

namespace {

class UnitContentTest : public CombatTest {
   protected:
    // Registers the component types before a template is loaded. No navigation is set up, because
    // these tests look at how the units are built and not at how they fight.
    UnitContentTest() : content(HEARTHOLD_CONTENT_DIR) {
        game::RegisterHeroTypes();
        game::RegisterMonsterTypes();  // the monsters' views and panels
    }
    Content content;
};

TEST_F(UnitContentTest, StateReferencesNameTheirTypeAndCopiesPointAtTheirOwnStates) {
    GameObject& original = content.LoadTemplate("units/Knight");
    GameObject& copy = Instantiate(original, scene);
    auto idle = copy.GetComponent<game::AiStateIdle>();
    // An assertion, because the two entries are indexed below.
    ASSERT_EQ(idle->specificTransactions.size(), 2u);
    // Compared with the copy's own component: a reference still pointing into the template would
    // make the copy switch the template's states.
    EXPECT_EQ(idle->specificTransactions[0].newState, Ref<game::AiState>(copy.GetComponent<game::AiStateAttack>()));
    EXPECT_EQ(idle->specificTransactions[1].newState, Ref<game::AiState>(copy.GetComponent<game::AiStatePatrol>()));
    EXPECT_EQ(copy.GetComponent<game::AiBehavior>()->defaultState,
              Ref<game::AiState>(copy.GetComponent<game::AiStatePatrol>()));

    Json dump = DumpTree(copy);
    std::string text = dump.dump();
    // A unit carries several states, so the object's name alone would not say which one is meant.
    // The written form adds the type after the colon.
    EXPECT_NE(text.find("\"newState\":\"@Knight:AiStateAttack\""), std::string::npos);
    EXPECT_NE(text.find("\"trigger\":\"TriggerStay\""), std::string::npos);
}

TEST_F(UnitContentTest, EveryUnitCarriesAnEffectControlAndItsCopiesWireTheirOwnParts) {
    struct Case {
        const char* path;
        bool marks;  // shows a stun and a speed-up on itself
    };
    const Case units[] = {{"units/Knight", false},      {"units/Archer", false}, {"units/Goblin", false},
                          {"units/GoblinChief", false}, {"units/Orc", false},    {"units/Troll", false},
                          {"units/Shaman", true},       {"units/Mender", true},  {"units/Stinker", true},
                          {"units/Ogre", true},         {"units/Wolf", true},    {"units/Bomber", true}};
    for (const auto& c : units) {
        SCOPED_TRACE(c.path);
        GameObject& copy = Instantiate(content.LoadTemplate(c.path), scene);
        auto effects = copy.GetComponent<game::EffectControl>();
        ASSERT_TRUE(effects);
        // Two marks, one for the stun and one for the speed-up, or none at all.
        EXPECT_EQ(effects->marks.size(), c.marks ? 2u : 0u);
        for (const auto& m : effects->marks) {
            ASSERT_TRUE(m.mark) << m.effectName;
            // Each mark must be a child of this copy, or an effect on one unit would show its mark
            // on another object.
            EXPECT_EQ(m.mark->transform().parent(), &copy.transform()) << m.effectName;
            EXPECT_FALSE(m.mark->activeSelf()) << m.effectName;
        }
        // The parts from here on are checked just on the units that carry them. The other units
        // pass by.
        if (auto heal = copy.GetComponent<game::AoeHeal>()) {
            ASSERT_TRUE(heal->radius);
            EXPECT_EQ(heal->radius->transform().parent(), &copy.transform());
        }
        if (auto regen = copy.GetComponent<game::HealNotHit>()) {
            EXPECT_EQ(regen->damageTaker, copy.GetComponent<game::DamageTaker>());
        }
        if (copy.GetComponent<game::AloneSpeedUp>()) {
            auto alone = copy.GetComponentInChildren<game::AiTriggerAlone>();
            ASSERT_TRUE(alone);
            ASSERT_EQ(alone->receivers.size(), 1u);
            // The trigger sits somewhere in the unit's hierarchy but has to report to the unit
            // itself.
            EXPECT_EQ(&alone->receivers[0]->gameObject(), &copy);
        }
        Destroy(copy);
        // Gives the destroyed copy a step to go before the next unit is made.
        Step();
    }
    GameObject& bomb = Instantiate(content.LoadTemplate("units/Bomb"), scene);
    EXPECT_TRUE(bomb.GetComponent<game::AoeDamage>()->bullet) << "the area damage reads the bomb's own damage";
    EXPECT_TRUE(bomb.GetComponent<game::BulletArrow>()->aoeDamageOnly);
    EXPECT_EQ(bomb.GetComponent<game::AoeEffect>()->effectName, "Stun");
}

TEST_F(UnitContentTest, AStateOfAnUnknownTypeOrMissingFromTheObjectIsAContentError) {
    // Builds an object "U" whose only state is an idle state, with one transition to `newState`.
    // References are gathered in the context while the object is built and looked up afterwards by
    // ResolveReferences, once the object and its components exist. The staged scene is local, so a
    // test sees only whether the call throws.
    auto build = [&](const char* newState) {
        Json desc = Json::parse(std::string(R"({"name": "U", "components": [
            {"type": "AiStateIdle", "fields": {"specificTransactions": [{"trigger": "Alone", "newState": ")") +
                                newState + R"("}]}}]})");
        auto staged = world.MakeStagedScene("Staged");
        ReadContext ctx;
        ctx.file = "test.json";
        GameObject& root = BuildObject(desc, *staged, nullptr, ctx);
        ResolveReferences(ctx, {&root});
    };
    EXPECT_NO_THROW(build("@U:AiStateIdle"));
    // Without a type the name is enough here, as the object has a single state.
    EXPECT_NO_THROW(build("@U"));
    try {
        build("@U:AiStateNope");
        // Reached only when the call did not throw, which would otherwise pass unnoticed.
        ADD_FAILURE() << "no error";
    } catch (const ContentError& e) {
        EXPECT_EQ(e.message, "unknown state type 'AiStateNope'");
    }
    try {
        // A real state type this time, but the object carries only an idle state, so the lookup on
        // the object fails and not the type name.
        build("@U:AiStateAttack");
        ADD_FAILURE() << "no error";
    } catch (const ContentError& e) {
        EXPECT_NE(e.message.find("has no AiStateAttack"), std::string::npos) << e.message;
    }
}

}  // namespace
