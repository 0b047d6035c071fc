/*
 * Ties collider components to Box2D sensor fixtures and answers queries from their placed state.
 * Enabling hands the collider to its scene's physics world, and later changes only mark it dirty,
 * so the fixture keeps its old shape until that world places it again. The shape classes reduce
 * their settings and the object's scale to a ShapeKey, from which a fixture is built or reshaped.
 * Bounds and contacts therefore reflect the last placement or step, not settings changed since.
 */
#include "engine/physics/Collider2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "engine/content/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsScene2D.h"

namespace engine {
namespace {
// The first collider gets 1, and numbers aren't reused, so the order is strict among all
// colliders.
std::uint64_t NextColliderOrder() {
    static std::uint64_t next = 0;
    return ++next;
}
}  // namespace

Collider2D::Collider2D() : order_(NextColliderOrder()) {}

void Collider2D::Describe(Fields& f) {
    f("isTrigger", isTrigger.raw());
    f("offset", offset.raw());
    // A description may have read new settings into the collider.
    MarkDirty();
}

int Collider2D::layer() const { return gameObject().layer(); }

Bounds2D Collider2D::bounds() const {
    // Without a fixture there is no extent to report, so the result is a zero-size box at the
    // object's position.
    if (!fixture_) {
        Vec2 p = transform().position().xy();
        return {p, p};
    }
    b2AABB box;
    fixture_->GetShape()->ComputeAABB(&box, body_->GetTransform(), 0);
    return {{box.lowerBound.x, box.lowerBound.y}, {box.upperBound.x, box.upperBound.y}};
}

Vec2 Collider2D::worldCenter() const { return bounds().center(); }

bool Collider2D::OverlapPoint(Vec2 point) const { return inWorld() && fixture_->TestPoint({point.x, point.y}); }

bool Collider2D::IsTouching(const Collider2D& other) const {
    if (!inWorld() || !other.inWorld()) return false;
    // Box2D lists a contact as soon as the broad-phase boxes overlap, so IsTouching must confirm
    // that the shapes really meet.
    for (b2ContactEdge* e = body_->GetContactList(); e; e = e->next)
        if (e->other == other.body_ && e->contact->IsTouching()) return true;
    return false;
}

int Collider2D::GetContacts(std::vector<Ref<Collider2D>>& out) const {
    out.clear();
    if (!inWorld()) return 0;
    for (b2ContactEdge* e = body_->GetContactList(); e; e = e->next) {
        if (!e->contact->IsTouching()) continue;
        // The pointer comes from the other body's user data, not its fixture's, so a body in this
        // world must carry its Collider2D there.
        out.emplace_back(reinterpret_cast<Collider2D*>(e->other->GetUserData().pointer));
    }
    return static_cast<int>(out.size());
}

void Collider2D::OnEnable() {
    World* world = scene().world();
    if (!world) return;
    PhysicsSystem2D::Of(*world).SceneWorld(scene()).Activate(*this);
}

void Collider2D::OnDisable() {
    if (world_) world_->Deactivate(*this, true);
}

void Collider2D::OnDestroy() {
    if (world_) world_->Remove(*this);
}

// Keeps the address of the object's tag, not a copy, so it must be refreshed whenever the tag
// changes.
void Collider2D::TagChanged() { tag_ = &gameObject().tag(); }

void Collider2D::MarkDirty() {
    // A collider that is off isn't listed; its settings are read when it is enabled.
    if (world_ && bodyEnabled_) world_->MarkDirty(*this);
}

b2Fixture* Collider2D::CreateSensorFixture(b2Body& body, const b2Shape& shape) {
    b2FixtureDef def;
    // CreateFixture clones the shape, so callers may pass one from their own stack.
    def.shape = &shape;
    def.isSensor = true;
    def.density = 0;
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(this);
    return body.CreateFixture(&def);
}

// ---------------------------------------------------------------- circle

void CircleCollider2D::Describe(Fields& f) {
    Collider2D::Describe(f);
    f("radius", radius.raw());
}

float CircleCollider2D::worldRadius() const {
    if (fixture_) return fixture_->GetShape()->m_radius;
    // With no fixture yet, the radius is worked out from the present scale instead.
    return ComputeShape(transform().lossyScale().xy()).c;
}

Collider2D::ShapeKey CircleCollider2D::ComputeShape(Vec2 scale) const {
    // A negative radius would make an inverted box in the broad phase.
    float r = std::max(radius.get(), 0.0f) * std::max(std::fabs(scale.x), std::fabs(scale.y));
    // With radius 0.5, offset (1,0) and scale (-2,1), the centre is (-2,0) and the radius 0.5 * 2
    // = 1.
    const Vec2& o = offset;
    return {o.x * scale.x, o.y * scale.y, r, 0};
}

b2Fixture* CircleCollider2D::MakeFixture(b2Body& body, const ShapeKey& key) {
    b2CircleShape shape;
    shape.m_p.Set(key.a, key.b);
    shape.m_radius = key.c;
    return CreateSensorFixture(body, shape);
}

void CircleCollider2D::ReshapeFixture(b2Fixture& fixture, const ShapeKey& key) {
    // In place: contacts survive a change of size or a mirrored offset (a unit turning round).
    auto* shape = static_cast<b2CircleShape*>(fixture.GetShape());
    shape->m_p.Set(key.a, key.b);
    shape->m_radius = key.c;
}

// ---------------------------------------------------------------- box

void BoxCollider2D::Describe(Fields& f) {
    Collider2D::Describe(f);
    f("size", size.raw());
}

Collider2D::ShapeKey BoxCollider2D::ComputeShape(Vec2 scale) const {
    const Vec2& o = offset;
    const Vec2& s = size;
    // Box2D takes half extents, and fabs keeps them positive under mirroring: size (2,1) at scale
    // (-1.5,1) gives 1.5 and 0.5.
    return {o.x * scale.x, o.y * scale.y, std::fabs(s.x * scale.x) * 0.5f, std::fabs(s.y * scale.y) * 0.5f};
}

namespace {
void SetBoxShape(b2PolygonShape& shape, float cx, float cy, float hx, float hy) {
    shape.SetAsBox(hx, hy, {cx, cy}, 0);
    // No skin: a box is exactly its size for overlaps and contacts.
    shape.m_radius = 0;
}
}  // namespace

b2Fixture* BoxCollider2D::MakeFixture(b2Body& body, const ShapeKey& key) {
    b2PolygonShape shape;
    SetBoxShape(shape, key.a, key.b, key.c, key.d);
    return CreateSensorFixture(body, shape);
}

void BoxCollider2D::ReshapeFixture(b2Fixture& fixture, const ShapeKey& key) {
    // The cast relies on MakeFixture having built a polygon; the box is rewritten in place, so the
    // fixture itself stays.
    SetBoxShape(*static_cast<b2PolygonShape*>(fixture.GetShape()), key.a, key.b, key.c, key.d);
}

}  // namespace engine
