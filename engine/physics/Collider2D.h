#pragma once
// 2D colliders. Every collider is a sensor in the physics world of its scene: the layer
// detects overlaps and reports them, it never pushes anything. A pair of colliders makes a
// contact when at least one of them is a trigger and their objects are neither the same
// nor one an ancestor of the other (a unit's sensor on a child object never touches the
// unit's own body; sibling parts of one unit do).
//
// Contacts are heard by the components of the collider's own object that implement
// TriggerReceiver and are enabled on an active object:
//   enter  in the fixed step the two start to touch,
//   stay   in every fixed step while they touch, the first one included (after its enter),
//   exit   in the fixed step they part, or at once when one of the two is disabled or
//          destroyed (both sides hear it, as long as they are still there; an object being
//          deactivated or destroyed hears nothing itself).
// In one step: every exit, then every enter, then every stay.
// All of this runs after the fixed-step calls (the engine's AfterFixedStep), never inside
// the physics step itself, so a handler may enable, disable or destroy anything.
//
// Shape, offset and position come from the transform when the collider is enabled and
// before every fixed step: the offset and size follow the object's scale (a negative scale
// mirrors the offset), the circle's radius follows the larger of |scale.x| and |scale.y|.
// The collider's own settings (radius, size, offset, isTrigger) may be set at any time and
// take effect in the next fixed step.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layout.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

class b2Body;
class b2Fixture;
class b2Shape;

namespace engine {

class Collider2D;
class PhysicsScene2D;

// Implemented by a component that wants the contacts of the colliders on its object.
class TriggerReceiver {
   public:
    virtual ~TriggerReceiver() = default;
    virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
    virtual void OnTriggerStay2D(Collider2D& /*other*/) {}
    virtual void OnTriggerExit2D(Collider2D& /*other*/) {}
};

// World-space box: the collider's extent as last placed in the physics world.
struct Bounds2D {
    Vec2 min, max;
    Vec2 center() const { return (min + max) * 0.5f; }
    Vec2 size() const { return max - min; }
};

// A collider's own setting (trigger flag, offset, radius, size): reads like the value it
// holds, and setting it tells the collider, which is placed again before the next fixed step.
// So a world standing still never looks at its colliders' settings.
template <class T>
class ColliderField {
   public:
    ColliderField(Collider2D* owner, T value) : owner_(owner), value_(value) {}
    ColliderField(const ColliderField&) = delete;
    ColliderField& operator=(const ColliderField& other) { return *this = other.value_; }
    ColliderField& operator=(const T& value) {
        value_ = value;
        Changed();
        return *this;
    }
    operator const T&() const { return value_; }  // NOLINT(google-explicit-constructor)
    const T& get() const { return value_; }
    // For the field descriptions only: the collider notes a change after every description.
    T& raw() { return value_; }

   private:
    void Changed();
    Collider2D* owner_;
    T value_;
};

class Collider2D : public Component, private TransformWatcher {
   public:
    Collider2D();

    ColliderField<bool> isTrigger{this, true};
    ColliderField<Vec2> offset{this, {}};

    void Describe(Fields& f) override;

    // The object's layer (0..31), used by the layer masks of the queries.
    int layer() const;
    // The object's tag. In a world it is read from the collider's own memory, kept in step
    // with the object: a sensor's tag filter reads nothing of the other collider's object.
    const std::string& tag() const { return bodyEnabled_ ? *tag_ : gameObject().tag(); }
    // Where the collider was last placed (at enable, before each fixed step, SyncTransforms).
    Bounds2D bounds() const;
    Vec2 worldCenter() const;
    // Inside the collider as last placed; false while the collider is off.
    bool OverlapPoint(Vec2 point) const;
    // Touching `other` as of the last fixed step.
    bool IsTouching(const Collider2D& other) const;
    // Every collider touching this one as of the last fixed step; returns the count.
    int GetContacts(std::vector<Ref<Collider2D>>& out) const;
    // Rank in the order colliders were made: the order of query results.
    std::uint64_t creationOrder() const { return order_; }
    // In the physics world right now (enabled on an active object).
    bool inWorld() const { return body_ != nullptr && bodyEnabled_; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

   protected:
    struct ShapeKey {
        float a = 0, b = 0, c = 0, d = 0;  // shape parameters in world units, body-local
        bool operator==(const ShapeKey&) const = default;
    };
    // The shape for a world scale, in the body's local frame.
    virtual ShapeKey ComputeShape(Vec2 scale) const = 0;
    // Creates the fixture for `key` on `body`, or updates `fixture`'s shape in place.
    virtual b2Fixture* MakeFixture(b2Body& body, const ShapeKey& key) = 0;
    virtual void ReshapeFixture(b2Fixture& fixture, const ShapeKey& key) = 0;
    // The one sensor fixture of `shape` on `body`, pointing back at this collider.
    b2Fixture* CreateSensorFixture(b2Body& body, const b2Shape& shape);

    b2Body* body_ = nullptr;
    b2Fixture* fixture_ = nullptr;

   private:
    friend class PhysicsScene2D;
    friend class PhysicsSystem2D;
    // While in a world: a move of the object (or of one up its chain), a change of its
    // components or of a setting puts the collider on the world's list to be placed again.
    void PoseChanged() override { MarkDirty(); }
    void ComponentsChanged() override { MarkDirty(); }
    void TagChanged() override;
    template <class T>
    friend class ColliderField;
    void MarkDirty();

    // Components of the object that hear its contacts, rebuilt when its component list changes
    // (the object's components version moves on with every component added or destroyed).
    // The first two live in the collider itself: a stay reaches its receiver without one more
    // heap block to fetch.
    struct ReceiverCache {
        struct Hearer {
            Component* component;
            TriggerReceiver* receiver;  // the same component, as a receiver
        };
        static constexpr std::size_t kInline = 2;
        std::uint32_t count = 0;
        std::uint32_t version = 0;  // the object's components version when the list was made
        Hearer first[kInline]{};
        bool built = false;  // only read when the list is checked, outside the contact walk
        std::vector<Hearer> more;

        const Hearer& operator[](std::size_t i) const { return i < kInline ? first[i] : more[i - kInline]; }
        void Clear() {
            count = 0;
            more.clear();
        }
        void Add(Hearer h) {
            if (count < kInline)
                first[count] = h;
            else
                more.push_back(h);
            ++count;
        }
    };
    friend struct Collider2DLayout;
    // What the contact walk reads of a collider, together (see Collider2DLayout).
    alignas(kCacheLine) bool bodyEnabled_ = false;
    std::uint32_t epoch_ = 0;           // counts the times it entered a world: stale contacts are told apart
    GameObject* object_ = nullptr;      // gameObject(), read here without the component's first line
    const std::string* tag_ = nullptr;  // the object's interned tag while in a world
    ReceiverCache receivers_;

    PhysicsScene2D* world_ = nullptr;  // the world its body lives in, if any
    bool dirty_ = false;               // on its world's list to be placed again
    bool appliedTrigger_ = true;
    std::uint64_t order_ = 0;        // creation order: stable order of query results
    std::int32_t activeIndex_ = -1;  // slot in the world's list of active colliders
    Vec2 placedPosition_{};
    Quat placedRotation_{};
    float placedAngle_ = 0;
    Vec2 placedScale_{1, 1};           // world scale the shape was last computed for
    std::uint64_t placedVersion_ = 0;  // the transform's pose version when last placed
    std::uint32_t placedLineage_ = 0;  // and its lineage version
    ShapeKey placedShape_{};
};

HEARTHOLD_LAYOUT_BEGIN
// What the contact walk reads of a collider (whether it is in its world and since which entry,
// its object and its tag, who hears it and the first hearers) lies in the one line
// bodyEnabled_ starts: the walk fetches that line ahead.
struct Collider2DLayout {
    using Cache = Collider2D::ReceiverCache;
    static constexpr std::size_t kStart = offsetof(Collider2D, bodyEnabled_);
    static constexpr std::size_t kEnd = kStart + kCacheLine;
    static_assert(kStart % kCacheLine == 0 && alignof(Collider2D) >= kCacheLine);
    static_assert(offsetof(Collider2D, epoch_) > kStart &&
                  offsetof(Collider2D, epoch_) + sizeof(std::uint32_t) <= kEnd);
    static_assert(offsetof(Collider2D, object_) > kStart &&
                  offsetof(Collider2D, object_) + sizeof(GameObject*) <= kEnd);
    static_assert(offsetof(Collider2D, tag_) > kStart &&
                  offsetof(Collider2D, tag_) + sizeof(const std::string*) <= kEnd);
    static_assert(offsetof(Collider2D, receivers_) > kStart &&
                  offsetof(Collider2D, receivers_) + offsetof(Cache, first) + sizeof(Cache::first) <= kEnd);
    static_assert(offsetof(Cache, count) < offsetof(Cache, first));
};
HEARTHOLD_LAYOUT_END

class CircleCollider2D final : public Collider2D {
   public:
    ColliderField<float> radius{this, 0.5f};

    void Describe(Fields& f) override;
    // The radius in world units as placed.
    float worldRadius() const;

   protected:
    ShapeKey ComputeShape(Vec2 scale) const override;
    b2Fixture* MakeFixture(b2Body& body, const ShapeKey& key) override;
    void ReshapeFixture(b2Fixture& fixture, const ShapeKey& key) override;
};

class BoxCollider2D final : public Collider2D {
   public:
    ColliderField<Vec2> size{this, {1, 1}};

    void Describe(Fields& f) override;

   protected:
    ShapeKey ComputeShape(Vec2 scale) const override;
    b2Fixture* MakeFixture(b2Body& body, const ShapeKey& key) override;
    void ReshapeFixture(b2Fixture& fixture, const ShapeKey& key) override;
};

template <class T>
void ColliderField<T>::Changed() {
    owner_->MarkDirty();
}

}  // namespace engine
