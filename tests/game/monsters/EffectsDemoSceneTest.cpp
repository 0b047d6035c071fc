// The effects on the real content: heroes meet a healer and a mender beside a goblin, a
// monster that clouds itself and its mate, a regenerating ogre with a bomb thrower behind it,
// and a wolf that runs fast while no hero is near. Each rule shows up in play, and on screen
// through the marks and visuals the window draws.
#include <gtest/gtest.h>

#include <string>

#include "../heroes/HeroScene.h"
#include "ContentSceneTest.h"
#include "engine/content/Content.h"
#include "engine/services/Services.h"
#include "game/combat/AoeHeal.h"
#include "game/combat/CloudOnDamage.h"
#include "game/combat/EffectControl.h"
#include "game/combat/Heal.h"
#include "game/combat/HealNotHit.h"
#include "game/monsters/MonsterTypes.h"
#include "game/services/ServiceTypes.h"

using namespace engine;

namespace {

class EffectsDemoSceneTest : public ContentSceneTest {
   protected:
    // For marks that are switched on and off as children of a unit. A missing unit or a missing
    // child reads as not shown.
    static bool Active(const GameObject* unit, const char* child) {
        const Transform* t = unit ? unit->transform().Find(child) : nullptr;
        return t && t->gameObject().activeSelf();
    }
    // For visuals that come and go as direct children. One already asked to go no longer counts.
    static bool HasChild(const GameObject* unit, const char* name) {
        if (!unit) return false;
        for (const Transform* c : unit->transform().children())
            if (c->gameObject().name() == name && !c->gameObject().destroyRequested()) return true;
        return false;
    }
};

TEST_F(EffectsDemoSceneTest, EveryEffectIsMetInPlayAndShown) {
    world.LoadSceneNow("EffectsDemo");
    Frames(1);
    GameObject* heroes = world.Find("Heroes");
    ASSERT_NE(heroes, nullptr);

    bool wolfRan = false, wolfSlowed = false;
    bool heroStunned = false, stunShown = false, burstHurt = false;
    bool clouded = false, cloudHid = false;
    bool shamanHealed = false, menderHealed = false;
    bool ogreRegenerated = false, regenShown = false;
    // Below zero means no reading yet, so the ogre's first hitpoints are not taken for a rise.
    int ogreLast = -1;
    // 2400 frames of a sixtieth make 40 seconds of play. Each flag stays set once its rule has
    // been seen, so the effects may show up in any order, and they are checked only after the
    // loop.
    for (int frame = 0; frame < 60 * 40; ++frame) {
        // Heroes by object: one that died is being replaced meanwhile.
        std::vector<std::pair<Ref<GameObject>, int>> before;
        for (Transform* h : heroes->transform().children())
            if (auto t = h->gameObject().GetComponent<game::DamageTaker>())
                before.emplace_back(&h->gameObject(), t->currentHitpoints);
        // Read before the frame, like the hitpoints above, so the frame in which a burst appears
        // can be compared with the moment before it.
        const bool burstBefore = world.Find("Burst") != nullptr;
        Frames(1, 1.0 / 60);

        if (GameObject* wolf = world.Find("Wolf")) {
            // The bounds leave room around a tripled speed: 1.2, for instance, passes the lower
            // one and its triple, 3.6, the upper one.
            const float speed = wolf->GetComponent<game::NavAgent>()->speed;
            if (speed > 3.5f && Active(wolf, "SpeedMark")) wolfRan = true;
            // Slow counts only after the run has been seen; otherwise a wolf that never sped up
            // would pass.
            if (wolfRan && speed < 1.3f && !Active(wolf, "SpeedMark")) wolfSlowed = true;
        }
        for (Transform* h : heroes->transform().children()) {
            auto effects = h->gameObject().GetComponent<game::EffectControl>();
            if (!effects || !effects->HasActiveEffect("Stun")) continue;
            heroStunned = true;
            stunShown = stunShown || Active(&h->gameObject(), "StunMark");
        }
        if (!burstBefore && world.Find("Burst"))
            for (auto& [hero, hp] : before) {
                // A hero destroyed during the frame leaves an empty reference and is skipped.
                auto t = hero ? hero->GetComponent<game::DamageTaker>() : Ref<game::DamageTaker>{};
                if (t && t->currentHitpoints < hp) burstHurt = true;
            }
        // Either of the two is enough. The body is looked at only while the cloud hangs on the
        // unit.
        for (const char* name : {"Stinker", "Mate"}) {
            GameObject* u = world.Find(name);
            if (!HasChild(u, "Cloud")) continue;
            clouded = true;
            cloudHid = cloudHid || !u->GetComponent<CircleCollider2D>()->enabled();
        }
        if (GameObject* shaman = world.Find("Shaman"))
            shamanHealed = shamanHealed || shaman->GetComponent<Animator>()->TriggerCount("special") > 0;
        // The mender's heal is read from its cooldown: a counter below the full cooldown is taken
        // as a sign that it was used.
        if (GameObject* mender = world.Find("Mender")) {
            auto touch = mender->transform().Find("Touch")->gameObject().GetComponent<game::Heal>();
            menderHealed = menderHealed || touch->cooldownCounter < touch->cooldown;
        }
        if (GameObject* ogre = world.Find("Ogre")) {
            const int hp = ogre->GetComponent<game::DamageTaker>()->currentHitpoints;
            // Compared with the frame before, not with the highest value so far: going from 50 to
            // 30 and then to 32 counts as healing.
            if (ogreLast >= 0 && hp > ogreLast) {
                ogreRegenerated = true;
                regenShown = regenShown || Active(ogre, "Regen");
            }
            ogreLast = hp;
        }
    }
    EXPECT_TRUE(wolfRan) << "three times as fast while alone, with its speed lines";
    EXPECT_TRUE(wolfSlowed) << "back to its speed once heroes came near";
    EXPECT_TRUE(heroStunned) << "a bomb stunned a hero";
    EXPECT_TRUE(stunShown);
    EXPECT_TRUE(burstHurt) << "a bomb's burst hurt a hero";
    EXPECT_TRUE(clouded);
    EXPECT_TRUE(cloudHid) << "a clouded monster's body is off";
    EXPECT_TRUE(shamanHealed);
    EXPECT_TRUE(menderHealed);
    EXPECT_TRUE(ogreRegenerated) << "the ogre healed itself in a quiet moment";
    EXPECT_TRUE(regenShown);
    // A warning logged during the scene fails the test, with its text as the message.
    for (const std::string& line : log.Texts(LogLevel::Warning)) ADD_FAILURE() << line;
}

}  // namespace
