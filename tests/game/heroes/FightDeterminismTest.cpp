// A fixed fight on the real content, hashed bit for bit: the heroes' demo scene (its spawn point
// hires heroes, drawing from a fixed seed) with knights, archers and goblins from the unit
// templates, run for a fixed number of fixed steps. The hash must come out the same on
// every build (debug, release, sanitizers), which is why floating point is compiled without
// contraction. A change of compiler, flags or library that moves a unit by one bit fails here;
// so does a change of the fight's rules, and then the constant is updated on purpose.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>

#include "../../engine/storage/TempDataFolder.h"
#include "HeroScene.h"
#include "engine/content/Content.h"
#include "game/combat/AiStateMove.h"
#include "game/combat/CombatSeams.h"

using namespace engine;
using game::DamageTaker;

namespace {

// FNV-1a, 64 bits, over the bytes of each value from the lowest.
class Fnv1a {
   public:
    void Add(std::uint32_t v) {
        for (int i = 0; i < 4; ++i) {
            hash_ ^= (v >> (8 * i)) & 0xffu;
            hash_ *= 0x100000001b3ull;
        }
    }
    void Add(float f) { Add(std::bit_cast<std::uint32_t>(f)); }
    void Add(int v) { Add(static_cast<std::uint32_t>(v)); }
    std::uint64_t value() const { return hash_; }

   private:
    std::uint64_t hash_ = 0xcbf29ce484222325ull;
};

class FightDeterminismTest : public testing_support::WorldTest {
   protected:
    static constexpr std::uint64_t kSeed = 20240611;
    static constexpr int kSteps = 1500;  // 30 s of game time
    static constexpr int kEvery = 50;    // steps between two samples of the units
    static constexpr float kKnightX = -9;

    FightDeterminismTest() : content(HEARTHOLD_CONTENT_DIR) {
        heroes_test::RegisterAllTypes();
        game::EventManager::instance = nullptr;
        game::NavigationProvider::instance = nullptr;
        game::CombatSeams::showDamage = nullptr;
        game::CombatSeams::audioManager = nullptr;
        world.SetSceneSource(content.Scenes());
    }
    ~FightDeterminismTest() override { game::Game::Data::saver = nullptr; }

    GameObject& Spawn(Scene& in, const char* path, Vec2 at, const std::function<void(GameObject&)>& adjust = {}) {
        GameObject& go = InstantiateDeferred(content.LoadTemplate(path), in);
        go.transform().SetPosition({at.x, at.y, 0});
        if (adjust) adjust(go);
        in.FinishConstruction(go);
        return go;
    }

    // The heroes walk the spawn point's path and on to the patrol points; the knights and the
    // archers patrol to the same points, where the goblins walk to meet them.
    void Stage(float firstKnightX = kKnightX) {
        Random::Seed(kSeed);
        Scene& s = world.LoadSceneNow("HeroesDemo");
        for (const char* point : {"Navigation/Patrol0", "Navigation/Patrol1", "Navigation/Patrol2"}) {
            Vec3 at = world.Find(point)->transform().position();
            for (float dy : {-0.45f, -0.15f, 0.15f, 0.45f}) {
                GameObject& guard = s.CreateObject("GuardPoint");
                guard.transform().SetPosition({at.x + 0.7f, at.y + dy, 0});
                guard.transform().SetEulerAngles({0, 0, 180});
                Spawn(s, "units/Goblin", {at.x + 4, at.y + dy * 3}, [&guard](GameObject& g) {
                    g.GetComponent<game::AiStateMove>()->destination = &guard.transform();
                });
            }
        }
        for (float y : {-2.0f, 2.0f}) {
            Spawn(s, "units/Knight", {y < 0 ? firstKnightX : kKnightX, y});
            Spawn(s, "units/Archer", {kKnightX - 1, y});
        }
    }

    // Every unit (every object with hit points), in the scene's order.
    std::vector<DamageTaker*> Units() const {
        std::vector<DamageTaker*> out;
        for (auto& t : world.FindObjectsOfType<game::DamageTaker>()) out.push_back(t.Get());
        return out;
    }
    // The hash of the samples over the whole run of the staged fight.
    std::uint64_t Fight() {
        Fnv1a hash;
        for (int step = 1; step <= kSteps; ++step) {
            Frames(1);  // one frame of exactly one fixed step
            if (step % kEvery == 0) Sample(hash);
        }
        return hash.value();
    }
    int Goblins() const {
        int n = 0;
        for (DamageTaker* t : Units()) n += t->gameObject().name() == "Goblin";
        return n;
    }
    void Sample(Fnv1a& hash) {
        auto units = Units();
        hash.Add(static_cast<int>(units.size()));
        for (DamageTaker* t : units) {
            Vec3 p = t->transform().position();
            hash.Add(p.x);
            hash.Add(p.y);
            hash.Add(t->currentHitpoints);
            if (t->currentHitpoints < t->hitpoints)
                (t->gameObject().name() == "Goblin" ? goblinWounded_ : attackerWounded_) = true;
        }
    }

    testing_support::TempDataFolder data;  // a new game: no saved document
    Content content;
    bool goblinWounded_ = false, attackerWounded_ = false;
};

// Changed only on purpose, saying why in the commit.
constexpr std::uint64_t kFightHash = 0x74897396cafcb732;

TEST_F(FightDeterminismTest, TheFightComesOutTheSameOnEveryBuild) {
    Stage();
    EXPECT_EQ(Goblins(), 12);
    const std::uint64_t hash = Fight();
    // A fight that happened: both sides wounded, goblins fallen.
    EXPECT_TRUE(goblinWounded_);
    EXPECT_TRUE(attackerWounded_);
    EXPECT_LT(Goblins(), 12);
    EXPECT_EQ(hash, kFightHash) << std::hex << "0x" << hash;
}

// The hash sees a single bit: a knight placed one step of float apart fights another fight.
TEST_F(FightDeterminismTest, AKnightOneBitApartFightsAnotherFight) {
    Stage(std::nextafter(kKnightX, 0.0f));
    EXPECT_NE(Fight(), kFightHash);
}

}  // namespace
