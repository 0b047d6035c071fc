#pragma once
// One physics world per running scene, and the world system that steps them all after the
// fixed-step calls. Colliders find their world by themselves; the system is added to the
// World the first time a collider is enabled.
//
// Design:
// - Box2D makes no contact between two static or kinematic bodies, so every collider is a
//   dynamic body with no gravity and fixed rotation, carrying one sensor fixture. Bodies are
//   placed from their transforms before each step, but only the colliders that were told
//   of a change since the last one: a move of their transform or of one above it, a
//   change of their object's components, a setting set. A world standing still places none.
// - A step is Box2D's contact update (new pairs, then every contact with an awake body) and
//   no solver: nothing here has mass or speed. Bodies sleep; one that moved is woken for the
//   step and put back to sleep after it, so contacts between bodies that stood still keep
//   their state without being tested again (with none woken, the update is skipped).
// - Box2D calls begin/end from inside its contact update, where the world must not change;
//   they are queued and handed to the receivers after it (exits, then enters), then "stay"
//   goes to every touching contact, from a list of them kept from begin to end.
//   Handlers may disable or destroy colliders; each queued entry is checked before use.
// - A collider switched off sends its exits at once, while both sides still exist; Box2D's
//   own end calls for that body are ignored.
// - Every buffer is kept between steps: a steady fixed step allocates nothing here.
#include <cstdint>
#include <memory>
#include <memory_resource>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/core/World.h"
#include "engine/physics/Physics2D.h"

class b2World;
class b2Contact;
class b2Fixture;

namespace engine {

class PhysicsScene2D {
   public:
    explicit PhysicsScene2D(Scene* scene);
    ~PhysicsScene2D();
    PhysicsScene2D(const PhysicsScene2D&) = delete;
    PhysicsScene2D& operator=(const PhysicsScene2D&) = delete;

    Scene* scene() const { return scene_; }
    b2World& world() { return *world_; }

    // Colliders in the world right now, and contacts touching after the last step.
    int colliderCount() const { return static_cast<int>(active_.size()); }
    int touchingCount() const;

    void SyncTransforms();
    // Places the bodies, updates the contacts and hands them out.
    void Step(float dt);

    struct RayHit {
        Collider2D* collider;
        Vec2 point, normal;
        float distance, fraction;
    };
    // Queries into `out` (appended, unsorted); the layer mask already applied.
    void QueryCircle(Vec2 center, float radius, int layerMask, std::vector<Collider2D*>& out);
    void QueryArea(Vec2 lo, Vec2 hi, int layerMask, std::vector<Collider2D*>& out);
    void QueryPoint(Vec2 point, int layerMask, std::vector<Collider2D*>& out);
    // `direction` normalised or zero; `distance` finite or infinite.
    void QueryRay(Vec2 origin, Vec2 direction, float distance, int layerMask, std::vector<RayHit>& out);

    // Used by colliders.
    void Activate(Collider2D& c);
    // The collider's object moved or its components changed: placed again before the next step.
    void MarkDirty(Collider2D& c);
    void Deactivate(Collider2D& c, bool deliverExits);
    void Remove(Collider2D& c);
    bool retired() const { return scene_ == nullptr; }
    // The scene is going: its own colliders hear nothing more; objects kept from it still do.
    void Retire() {
        unloading_ = scene_;
        scene_ = nullptr;
    }
    int bodyCount() const { return bodies_; }

   private:
    class Listener;
    class Filter;
    struct Side {
        Collider2D* collider;
        std::uint32_t slot, generation, epoch;
        bool heard;  // its receivers heard the enter of this contact
        // In the touching list: the collider has receivers (kept in step with its list of
        // them), so the stay walk passes over a side nobody hears without reading it.
        bool hears;
    };
    struct Event {
        Side a, b;
        bool begin;
        bool cancelled;
    };
    struct Partner {
        Side side;
        bool tellSelf, tellOther;
    };
    enum class Kind { Enter, Stay, Exit };
    static Side SideOf(Collider2D* c);
    // The collider still exists (its memory may be read); Live: and it is still in the world
    // with the same entry.
    static bool Exists(const Side& s) { return detail::SlotLive(s.slot, s.generation); }
    static bool Live(const Side& s);
    void Place(Collider2D& c);
    void Wake(Collider2D& c);
    void Deliver();
    // The stay walk's look-ahead from entry `i` of the first `n`.
    void FetchAheadOfStay(std::size_t i, std::size_t n) const;
    void AddTouching(b2Contact* contact, const Side& a, const Side& b);
    void DropTouching(b2Contact* contact);
    void CloseTouchingHoles();
    void Notify(Collider2D& self, Collider2D& other, Kind kind);
    void UpdateReceivers(Collider2D& c);
    friend class PhysicsSystem2D;
    void CollectMigrants(std::vector<Collider2D*>& out) const;

    Scene* scene_;
    const Scene* unloading_ = nullptr;  // the scene being torn down, once retired
    std::unique_ptr<b2World> world_;
    std::unique_ptr<Listener> listener_;
    std::unique_ptr<Filter> filter_;
    std::vector<Collider2D*> active_;
    std::vector<Event> events_;  // filled by the listener during the step
    // Every contact touching now, kept from begin to end by the listener, and where each one
    // is in the list. Its nodes come from a pool: contacts that come and go allocate nothing
    // once the pool has grown to the crowd.
    struct Touch {
        b2Contact* contact;  // null: a hole left while the stay walk was going over the list
        Side a, b;
    };
    std::vector<Touch> touching_;
    std::pmr::unsynchronized_pool_resource touchingPool_;
    std::pmr::unordered_map<const b2Contact*, std::uint32_t> touchingIndex_{&touchingPool_};
    bool touchingHoles_ = false;
    std::vector<Side> woken_;                         // bodies woken since the last step
    std::vector<Side> dirty_;                         // colliders to place again (stale entries are skipped)
    std::vector<std::vector<Partner>> partnerLists_;  // for switching colliders off
    std::size_t deactivateDepth_ = 0;
    int bodies_ = 0;
    std::size_t delivering_ = 0;  // the entry of events_ being handed out
    bool inDelivery_ = false;
    // Moves on whenever a collider leaves the world (switched off, destroyed, its scene gone):
    // the stay walk tests a contact's sides only once it has moved since the walk began.
    std::uint64_t departures_ = 0;
    bool ignoreEnds_ = false;  // ends caused by switching a collider off
};

class PhysicsSystem2D final : public WorldSystem {
   public:
    PhysicsSystem2D();
    ~PhysicsSystem2D() override;

    // The system of `world`, added when missing.
    static PhysicsSystem2D& Of(World& world);
    static PhysicsSystem2D* Find(World& world);

    PhysicsScene2D& SceneWorld(Scene& scene);
    PhysicsScene2D* FindSceneWorld(const Scene& scene) const;
    const std::vector<std::unique_ptr<PhysicsScene2D>>& worlds() const { return worlds_; }

    void AfterFixedStep() override;
    void SceneUnloading(Scene& scene) override;

   private:
    void Migrate(Collider2D& c);
    void DropEmptyRetired();
    std::vector<std::unique_ptr<PhysicsScene2D>> worlds_;  // in the order their scenes got colliders
    std::vector<Collider2D*> migrants_;
    std::optional<std::uint64_t> lastSceneMoves_;  // the world's scene moves when last looked at
};

}  // namespace engine
