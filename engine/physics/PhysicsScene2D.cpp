#include "engine/physics/PhysicsScene2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {
namespace {

Collider2D* ColliderOf(b2Fixture* f) { return reinterpret_cast<Collider2D*>(f->GetUserData().pointer); }

bool InMask(const Collider2D& c, int layerMask) {
    if (layerMask == -1) return true;
    int layer = c.layer();
    return layer >= 0 && layer < 32 && ((static_cast<unsigned>(layerMask) >> layer) & 1u) != 0;
}

// World position, rotation and scale in one walk up the parents (same arithmetic as Transform).
struct Pose {
    Vec3 position;
    Quat rotation;
    Vec3 scale;
};
Pose WorldPose(const Transform& t) {
    if (!t.parent()) return {t.localPosition(), t.localRotation(), t.localScale()};
    Pose p = WorldPose(*t.parent());
    Vec3 local = Vec3::Scale(p.scale, t.localPosition());
    return {p.position + (p.rotation == Quat{} ? local : p.rotation.Rotate(local)), p.rotation * t.localRotation(),
            Vec3::Scale(p.scale, t.localScale())};
}

float AngleOf(const Quat& q) {
    if (q == Quat{}) return 0;
    if (q.x == 0 && q.y == 0) return 2.0f * std::atan2(q.z, q.w);
    Vec3 right = q.Rotate({1, 0, 0});
    return std::atan2(right.y, right.x);
}

// A hint only: the address is never read through here, so any pointer will do.
inline void Prefetch(const void* p) { __builtin_prefetch(p); }

}  // namespace

// ---------------------------------------------------------------- Box2D callbacks

class PhysicsScene2D::Listener final : public b2ContactListener {
   public:
    explicit Listener(PhysicsScene2D& owner) : owner_(owner) {}
    void BeginContact(b2Contact* contact) override {
        Event e = Push(contact, true);
        owner_.AddTouching(contact, e.a, e.b);
    }
    void EndContact(b2Contact* contact) override {
        owner_.DropTouching(contact);
        if (!owner_.ignoreEnds_) Push(contact, false);
    }

   private:
    Event Push(b2Contact* contact, bool begin) {
        Event e{SideOf(ColliderOf(contact->GetFixtureA())), SideOf(ColliderOf(contact->GetFixtureB())), begin, false};
        owner_.events_.push_back(e);
        return e;
    }
    PhysicsScene2D& owner_;
};

class PhysicsScene2D::Filter final : public b2ContactFilter {
   public:
    bool ShouldCollide(b2Fixture* fa, b2Fixture* fb) override {
        Collider2D* a = ColliderOf(fa);
        Collider2D* b = ColliderOf(fb);
        // Two solid ones report nothing. Colliders of one object never touch each other, nor
        // colliders up or down one chain of parents: a unit's sensors never hear its own body.
        if (!a->isTrigger && !b->isTrigger) return false;
        const Transform& ta = a->transform();
        const Transform& tb = b->transform();
        return !ta.IsChildOf(tb) && !tb.IsChildOf(ta);
    }
};

// ---------------------------------------------------------------- PhysicsScene2D

PhysicsScene2D::PhysicsScene2D(Scene* scene)
    : scene_(scene),
      world_(std::make_unique<b2World>(b2Vec2(0, 0))),
      listener_(std::make_unique<Listener>(*this)),
      filter_(std::make_unique<Filter>()) {
    world_->SetContactListener(listener_.get());
    world_->SetContactFilter(filter_.get());
    // Sensors only: no time of impact to solve.
    world_->SetContinuousPhysics(false);
    events_.reserve(64);
    touching_.reserve(64);
}

PhysicsScene2D::~PhysicsScene2D() {
    // Colliders still holding bodies here forget them; the world frees its memory at once.
    for (Collider2D* c : active_) {
        c->transform().RemoveWatcher(*c);
        c->dirty_ = false;
        c->world_ = nullptr;
        c->body_ = nullptr;
        c->fixture_ = nullptr;
        c->bodyEnabled_ = false;
        c->activeIndex_ = -1;
    }
    world_->SetContactListener(nullptr);
    world_->SetContactFilter(nullptr);
}

PhysicsScene2D::Side PhysicsScene2D::SideOf(Collider2D* c) {
    return {c, c->SlotIndex(), c->Generation(), c->epoch_, false, c->receivers_.count > 0};
}

bool PhysicsScene2D::Live(const Side& s) {
    if (!Exists(s)) return false;
    return s.collider->bodyEnabled_ && s.collider->epoch_ == s.epoch;
}

int PhysicsScene2D::touchingCount() const { return static_cast<int>(touchingIndex_.size()); }

void PhysicsScene2D::Activate(Collider2D& c) {
    if (c.world_ && c.world_ != this) c.world_->Remove(c);
    if (c.bodyEnabled_) return;
    c.object_ = &c.gameObject();
    c.tag_ = &c.object_->tag();
    Pose pose = WorldPose(c.transform());
    Vec2 position = pose.position.xy();
    float angle = AngleOf(pose.rotation);
    Collider2D::ShapeKey shape = c.ComputeShape(pose.scale.xy());
    if (!c.body_) {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.gravityScale = 0;
        def.fixedRotation = true;
        def.position.Set(position.x, position.y);
        def.angle = angle;
        def.userData.pointer = reinterpret_cast<std::uintptr_t>(&c);
        c.body_ = world_->CreateBody(&def);
        c.fixture_ = c.MakeFixture(*c.body_, shape);
        c.world_ = this;
        ++bodies_;
    } else {
        if (!(shape == c.placedShape_)) c.ReshapeFixture(*c.fixture_, shape);
        c.body_->SetTransform({position.x, position.y}, angle);
        c.body_->SetEnabled(true);
    }
    c.placedPosition_ = position;
    c.placedRotation_ = pose.rotation;
    c.placedAngle_ = angle;
    c.placedScale_ = pose.scale.xy();
    c.placedVersion_ = c.transform().poseVersion();
    c.placedLineage_ = c.transform().lineageVersion();
    c.placedShape_ = shape;
    c.appliedTrigger_ = c.isTrigger;
    c.bodyEnabled_ = true;
    ++c.epoch_;
    c.activeIndex_ = static_cast<std::int32_t>(active_.size());
    active_.push_back(&c);
    c.body_->SetAwake(false);
    Wake(c);
    UpdateReceivers(c);
    c.dirty_ = false;
    c.transform().AddWatcher(c);
}

void PhysicsScene2D::MarkDirty(Collider2D& c) {
    if (c.dirty_) return;
    c.dirty_ = true;
    dirty_.push_back(SideOf(&c));
}

void PhysicsScene2D::Deactivate(Collider2D& c, bool deliverExits) {
    if (!c.bodyEnabled_ || c.world_ != this) return;
    ++departures_;
    // Partners that heard this contact begin. A contact that began in the step being handed
    // out is dropped from the queue, and only the sides that already heard its enter are told.
    // One list per nesting level: an exit handler may switch off another collider.
    if (partnerLists_.size() <= deactivateDepth_) partnerLists_.emplace_back();
    std::vector<Partner>& partners = partnerLists_[deactivateDepth_];
    partners.clear();
    Side self = SideOf(&c);
    for (b2ContactEdge* e = c.body_->GetContactList(); e; e = e->next) {
        if (!e->contact->IsTouching()) continue;
        Collider2D* other = reinterpret_cast<Collider2D*>(e->other->GetUserData().pointer);
        Partner p{SideOf(other), true, true};
        if (inDelivery_) {
            for (std::size_t i = 0; i < events_.size(); ++i) {
                Event& ev = events_[i];
                if (!ev.begin || ev.cancelled) continue;
                bool match =
                    (ev.a.collider == &c && ev.b.collider == other) || (ev.a.collider == other && ev.b.collider == &c);
                if (!match) continue;
                const Side& mine = ev.a.collider == &c ? ev.a : ev.b;
                const Side& theirs = ev.a.collider == &c ? ev.b : ev.a;
                p.tellSelf = mine.heard;
                p.tellOther = theirs.heard;
                ev.cancelled = true;
                break;
            }
        }
        partners.push_back(p);
    }

    ignoreEnds_ = true;
    c.body_->SetEnabled(false);
    ignoreEnds_ = false;
    c.bodyEnabled_ = false;
    c.transform().RemoveWatcher(c);
    c.dirty_ = false;  // an entry left on the list is stale now (see Live)
    // Swap-remove from the active list.
    std::size_t index = static_cast<std::size_t>(c.activeIndex_);
    active_[index] = active_.back();
    active_[index]->activeIndex_ = static_cast<std::int32_t>(index);
    active_.pop_back();
    c.activeIndex_ = -1;

    if (!deliverExits) return;
    ++deactivateDepth_;
    // While its scene is torn down, only objects kept from it are told.
    auto told = [this](const Collider2D& x) { return !retired() || &x.gameObject().scene() != unloading_; };
    for (const Partner& p : partners) {
        // Either side may have been destroyed by an earlier exit handler.
        if (p.tellSelf && Exists(self) && Exists(p.side) && told(c)) Notify(c, *p.side.collider, Kind::Exit);
        if (p.tellOther && Exists(self) && Exists(p.side) && told(*p.side.collider))
            Notify(*p.side.collider, c, Kind::Exit);
    }
    --deactivateDepth_;
}

void PhysicsScene2D::Remove(Collider2D& c) {
    if (c.world_ != this) return;
    if (c.bodyEnabled_) Deactivate(c, false);
    if (c.body_) {
        world_->DestroyBody(c.body_);
        --bodies_;
    }
    c.body_ = nullptr;
    c.fixture_ = nullptr;
    c.world_ = nullptr;
}

void PhysicsScene2D::Place(Collider2D& c) {
    UpdateReceivers(c);
    // The pose is composed again only when something up the chain was set since: most
    // colliders stand still, and the walk up the parents is a cache miss per level.
    Vec2 position = c.placedPosition_;
    float angle = c.placedAngle_;
    if (c.transform().poseVersion() != c.placedVersion_) {
        Pose pose = WorldPose(c.transform());
        position = pose.position.xy();
        if (!(pose.rotation == c.placedRotation_)) {
            angle = AngleOf(pose.rotation);
            c.placedRotation_ = pose.rotation;
        }
        c.placedScale_ = pose.scale.xy();
        c.placedVersion_ = c.transform().poseVersion();
        // A new parent here or above: which colliders may touch it has changed.
        if (c.transform().lineageVersion() != c.placedLineage_) {
            c.placedLineage_ = c.transform().lineageVersion();
            c.fixture_->Refilter();
            Wake(c);
        }
    }
    // The collider's own fields (radius, size, offset) may change at any time.
    Collider2D::ShapeKey shape = c.ComputeShape(c.placedScale_);
    bool reshaped = !(shape == c.placedShape_);
    if (reshaped) {
        c.ReshapeFixture(*c.fixture_, shape);
        c.placedShape_ = shape;
    }
    if (reshaped || !(position == c.placedPosition_) || angle != c.placedAngle_) {
        c.body_->SetTransform({position.x, position.y}, angle);
        Wake(c);
        c.placedPosition_ = position;
        c.placedAngle_ = angle;
    }
    if (c.isTrigger != c.appliedTrigger_) {
        c.appliedTrigger_ = c.isTrigger;
        c.fixture_->Refilter();
        Wake(c);
    }
}

void PhysicsScene2D::SyncTransforms() {
    // Only the colliders that moved, changed a setting or their components. By index:
    // placing one never marks another, but stay safe if it ever does.
    for (std::size_t i = 0; i < dirty_.size(); ++i) {
        const Side s = dirty_[i];
        if (!Live(s) || !s.collider->dirty_) continue;
        s.collider->dirty_ = false;
        Place(*s.collider);
    }
    dirty_.clear();
}

void PhysicsScene2D::CollectMigrants(std::vector<Collider2D*>& out) const {
    for (Collider2D* c : active_)
        if (&c->gameObject().scene() != scene_) out.push_back(c);
}

void PhysicsScene2D::Step(float) {
    SyncTransforms();
    // Box2D's contact update without its solver: sensors have no dynamics to integrate, and
    // the island solve of every moved (awake) body would cost several times the contacts.
    // The contact manager belongs to the world, which is ours and not const.
    auto& contacts = const_cast<b2ContactManager&>(world_->GetContactManager());
    contacts.FindNewContacts();
    // Box2D re-tests only contacts with an awake body, and every body awake here was woken
    // through Wake (moved, reshaped, refiltered or just switched on). With none, its walk
    // over every contact would test nothing: a world standing still skips it.
    if (!woken_.empty()) contacts.Collide();
    // Only bodies that moved are re-tested: put them back to sleep until they move again.
    for (const Side& s : woken_)
        if (Live(s)) s.collider->body_->SetAwake(false);
    woken_.clear();
    Deliver();
}

void PhysicsScene2D::Wake(Collider2D& c) {
    if (c.body_->IsAwake()) return;
    c.body_->SetAwake(true);
    woken_.push_back(SideOf(&c));
}

void PhysicsScene2D::Deliver() {
    inDelivery_ = true;
    // The step's exits first, then its enters: a unit that swaps one contact for another in a
    // step hears the old one go before the new one comes.
    for (int pass = 0; pass < 2; ++pass) {
        bool begins = pass == 1;
        for (delivering_ = 0; delivering_ < events_.size(); ++delivering_) {
            // Handlers may switch colliders off, which edits the queue: index, never hold a reference.
            if (events_[delivering_].cancelled || events_[delivering_].begin != begins) continue;
            if (begins) {
                if (!Live(events_[delivering_].a) || !Live(events_[delivering_].b)) continue;
                events_[delivering_].a.heard = true;
                Notify(*events_[delivering_].a.collider, *events_[delivering_].b.collider, Kind::Enter);
                const Event& e = events_[delivering_];
                if (e.cancelled || !Live(e.a) || !Live(e.b)) continue;
                events_[delivering_].b.heard = true;
                Notify(*e.b.collider, *e.a.collider, Kind::Enter);
            } else {
                // An end from the step: both sides heard the begin in an earlier step. Either may be
                // gone (destroyed since) or switched off (then it has already sent its exits).
                Event e = events_[delivering_];
                if (!Exists(e.a) || !Exists(e.b)) continue;
                if (e.a.collider->epoch_ != e.a.epoch || e.b.collider->epoch_ != e.b.epoch) continue;
                Notify(*e.a.collider, *e.b.collider, Kind::Exit);
                if (Exists(e.a) && Exists(e.b)) Notify(*e.b.collider, *e.a.collider, Kind::Exit);
            }
        }
    }
    events_.clear();
    delivering_ = 0;

    // Stay: every contact touching now, the ones that began in this step included. The list
    // is only read here; a handler that switches a collider off leaves holes, closed after.
    // Both sides of every entry are in the world when the walk begins (leaving the world ends
    // a collider's contacts), so a side needs testing only once one has left since.
    const std::size_t n = touching_.size();
    const std::uint64_t departuresBefore = departures_;
    for (std::size_t i = 0; i < n; ++i) {
        FetchAheadOfStay(i, n);
        if (!touching_[i].contact) continue;
        const Side a = touching_[i].a, b = touching_[i].b;
        auto bothStand = [&] { return departures_ == departuresBefore || (Live(a) && Live(b)); };
        if (!bothStand()) continue;
        if (a.hears) Notify(*a.collider, *b.collider, Kind::Stay);
        if (!b.hears || !bothStand()) continue;
        Notify(*b.collider, *a.collider, Kind::Stay);
    }
    inDelivery_ = false;
    CloseTouchingHoles();
}

void PhysicsScene2D::FetchAheadOfStay(std::size_t i, std::size_t n) const {
    // Hints only: what the walk does is the same without them. Two distances: a contact's
    // colliders first, then, once those lines are here, what its receivers will read. Only
    // colliders that still exist are read through (a handler may have destroyed one).
    constexpr std::size_t kColliders = 8, kReaders = 4;
    if (i + kColliders < n && touching_[i + kColliders].contact)
        for (const Side* s : {&touching_[i + kColliders].a, &touching_[i + kColliders].b}) {
            // Its contact fields: a side that is heard reads its hearers there, the other side's
            // tag is what a sensor's filter reads of it.
            Prefetch(&s->collider->bodyEnabled_);
            Prefetch(s->collider);  // the component's own fields: handlers reach objects and transforms through it
        }
    if (i + kReaders >= n || !touching_[i + kReaders].contact) return;
    const Touch& t = touching_[i + kReaders];
    const bool aHears = t.a.hears && Exists(t.a), bHears = t.b.hears && Exists(t.b);
    if (!aHears && !bHears) return;
    // A receiver is a component of a few lines: its settings and references follow the
    // component's own fields.
    for (const Side* s : {&t.a, &t.b}) {
        if (!(s == &t.a ? aHears : bHears)) continue;
        const char* receiver = reinterpret_cast<const char*>(s->collider->receivers_.first[0].component);
        Prefetch(receiver);
        Prefetch(receiver + kCacheLine);
        Prefetch(receiver + 2 * kCacheLine);
    }
    // It reads its own object (whether it is active, its name) and where both stand; the
    // other side's tag is in its collider. Reached through the component's own fields,
    // fetched above for both sides.
    for (const Side* s : {&t.a, &t.b}) {
        if (!Exists(*s)) continue;
        if (s == &t.a ? aHears : bHears) {
            const char* object = reinterpret_cast<const char*>(&s->collider->gameObject());
            Prefetch(object);
            Prefetch(object + kCacheLine);
        }
        Prefetch(s->collider->transform().PoseAddress());
    }
}

void PhysicsScene2D::AddTouching(b2Contact* contact, const Side& a, const Side& b) {
    touchingIndex_[contact] = static_cast<std::uint32_t>(touching_.size());
    touching_.push_back({contact, a, b});
}

void PhysicsScene2D::DropTouching(b2Contact* contact) {
    auto it = touchingIndex_.find(contact);
    if (it == touchingIndex_.end()) return;
    std::uint32_t index = it->second;
    touchingIndex_.erase(it);
    if (inDelivery_) {
        // The stay walk is going over the list: leave a hole rather than move entries under it.
        touching_[index].contact = nullptr;
        touchingHoles_ = true;
        return;
    }
    if (index + 1 != touching_.size()) {
        touching_[index] = touching_.back();
        touchingIndex_[touching_[index].contact] = index;
    }
    touching_.pop_back();
}

void PhysicsScene2D::CloseTouchingHoles() {
    if (!touchingHoles_) return;
    touchingHoles_ = false;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < touching_.size(); ++i) {
        if (!touching_[i].contact) continue;
        if (kept != i) {
            touching_[kept] = touching_[i];
            touchingIndex_[touching_[kept].contact] = static_cast<std::uint32_t>(kept);
        }
        ++kept;
    }
    touching_.resize(kept);
}

void PhysicsScene2D::UpdateReceivers(Collider2D& c) {
    // Still valid while the object's components version stands: it moves on whenever a
    // component is added or destroyed, so one compare replaces a walk over the components.
    auto& cache = c.receivers_;
    const GameObject& go = c.gameObject();
    if (cache.built && cache.version == go.componentsVersion()) return;
    cache.built = true;
    cache.version = go.componentsVersion();
    const bool heard = cache.count > 0;
    cache.Clear();
    for (const auto& comp : go.Components()) {
        // A destroyed component hears nothing again, and its memory goes at the end of the frame.
        if (comp->destroyed()) continue;
        if (auto* r = dynamic_cast<TriggerReceiver*>(comp.get())) cache.Add({comp.get(), r});
    }
    const bool hears = cache.count > 0;
    if (hears == heard || !c.body_ || c.world_ != this) return;
    // Its touching contacts say whether it is heard: tell them.
    for (b2ContactEdge* e = c.body_->GetContactList(); e; e = e->next) {
        auto it = touchingIndex_.find(e->contact);
        if (it == touchingIndex_.end()) continue;
        Touch& t = touching_[it->second];
        (t.a.collider == &c ? t.a : t.b).hears = hears;
    }
}

void PhysicsScene2D::Notify(Collider2D& self, Collider2D& other, Kind kind) {
    // Inside a step every collider's list was checked when it was placed, and no component's
    // memory goes before the end of the frame; a receiver added by a handler is heard from
    // the next step on.
    if (!inDelivery_) UpdateReceivers(self);
    // Most colliders (a unit's body) have no receiver: done before touching the object.
    if (self.receivers_.count == 0) return;
    if (!self.object_->activeInHierarchy()) return;
    // By index: a handler may add components, which rebuilds the list.
    for (std::size_t i = 0; i < self.receivers_.count; ++i) {
        const auto& h = self.receivers_[i];
        if (!h.component->isActiveAndEnabled()) continue;
        TriggerReceiver* r = h.receiver;
        switch (kind) {
            case Kind::Enter:
                r->OnTriggerEnter2D(other);
                break;
            case Kind::Stay:
                r->OnTriggerStay2D(other);
                break;
            case Kind::Exit:
                r->OnTriggerExit2D(other);
                break;
        }
    }
}

// ---------------------------------------------------------------- queries

void PhysicsScene2D::QueryCircle(Vec2 center, float radius, int layerMask, std::vector<Collider2D*>& out) {
    b2CircleShape circle;
    circle.m_p.Set(center.x, center.y);
    circle.m_radius = radius;
    b2Transform identity;
    identity.SetIdentity();
    struct Callback final : b2QueryCallback {
        b2CircleShape* circle;
        b2Transform* identity;
        int mask;
        std::vector<Collider2D*>* out;
        bool ReportFixture(b2Fixture* f) override {
            Collider2D* c = ColliderOf(f);
            if (InMask(*c, mask) && b2TestOverlap(circle, 0, f->GetShape(), 0, *identity, f->GetBody()->GetTransform()))
                out->push_back(c);
            return true;
        }
    } cb;
    cb.circle = &circle;
    cb.identity = &identity;
    cb.mask = layerMask;
    cb.out = &out;
    b2AABB box;
    box.lowerBound.Set(center.x - radius, center.y - radius);
    box.upperBound.Set(center.x + radius, center.y + radius);
    world_->QueryAABB(&cb, box);
}

void PhysicsScene2D::QueryArea(Vec2 lo, Vec2 hi, int layerMask, std::vector<Collider2D*>& out) {
    b2PolygonShape area;
    area.SetAsBox((hi.x - lo.x) * 0.5f, (hi.y - lo.y) * 0.5f, {(lo.x + hi.x) * 0.5f, (lo.y + hi.y) * 0.5f}, 0);
    area.m_radius = 0;
    b2Transform identity;
    identity.SetIdentity();
    struct Callback final : b2QueryCallback {
        b2PolygonShape* area;
        b2Transform* identity;
        int mask;
        std::vector<Collider2D*>* out;
        bool ReportFixture(b2Fixture* f) override {
            Collider2D* c = ColliderOf(f);
            if (InMask(*c, mask) && b2TestOverlap(area, 0, f->GetShape(), 0, *identity, f->GetBody()->GetTransform()))
                out->push_back(c);
            return true;
        }
    } cb;
    cb.area = &area;
    cb.identity = &identity;
    cb.mask = layerMask;
    cb.out = &out;
    b2AABB box;
    box.lowerBound.Set(lo.x, lo.y);
    box.upperBound.Set(hi.x, hi.y);
    world_->QueryAABB(&cb, box);
}

void PhysicsScene2D::QueryPoint(Vec2 point, int layerMask, std::vector<Collider2D*>& out) {
    struct Callback final : b2QueryCallback {
        b2Vec2 point;
        int mask;
        std::vector<Collider2D*>* out;
        bool ReportFixture(b2Fixture* f) override {
            Collider2D* c = ColliderOf(f);
            if (InMask(*c, mask) && f->TestPoint(point)) out->push_back(c);
            return true;
        }
    } cb;
    cb.point.Set(point.x, point.y);
    cb.mask = layerMask;
    cb.out = &out;
    b2AABB box;
    box.lowerBound.Set(point.x, point.y);
    box.upperBound.Set(point.x, point.y);
    world_->QueryAABB(&cb, box);
}

void PhysicsScene2D::QueryRay(Vec2 origin, Vec2 direction, float distance, int layerMask, std::vector<RayHit>& out) {
    // Colliders under the origin first: a ray that starts inside a shape never reports it.
    std::size_t first = out.size();
    struct Inside final : b2QueryCallback {
        b2Vec2 point;
        int mask;
        std::vector<RayHit>* out;
        bool ReportFixture(b2Fixture* f) override {
            Collider2D* c = ColliderOf(f);
            if (InMask(*c, mask) && f->TestPoint(point)) out->push_back({c, {point.x, point.y}, {}, 0, 0});
            return true;
        }
    } inside;
    inside.point.Set(origin.x, origin.y);
    inside.mask = layerMask;
    inside.out = &out;
    b2AABB pointBox;
    pointBox.lowerBound = inside.point;
    pointBox.upperBound = inside.point;
    world_->QueryAABB(&inside, pointBox);
    std::size_t insideEnd = out.size();

    if (direction == Vec2{} || !(distance > 0) || active_.empty()) return;
    float length = distance;
    if (!std::isfinite(length)) {
        // Endless: as far as the farthest collider, so the fraction keeps its precision.
        float reach = 0;
        for (Collider2D* c : active_) {
            const b2AABB& box = c->fixture_->GetAABB(0);
            float dx = std::max(std::fabs(box.lowerBound.x - origin.x), std::fabs(box.upperBound.x - origin.x));
            float dy = std::max(std::fabs(box.lowerBound.y - origin.y), std::fabs(box.upperBound.y - origin.y));
            reach = std::max(reach, std::sqrt(dx * dx + dy * dy));
        }
        length = reach + 1.0f;
    }
    struct Ray final : b2RayCastCallback {
        int mask;
        float length;
        std::vector<RayHit>* out;
        std::size_t first, insideEnd;
        float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
            Collider2D* c = ColliderOf(f);
            if (!InMask(*c, mask)) return -1;
            for (std::size_t i = first; i < insideEnd; ++i)
                if ((*out)[i].collider == c) return 1;
            out->push_back({c, {point.x, point.y}, {normal.x, normal.y}, fraction * length, fraction});
            return 1;  // keep going: every hit, not just the nearest
        }
    } ray;
    ray.mask = layerMask;
    ray.length = length;
    ray.out = &out;
    ray.first = first;
    ray.insideEnd = insideEnd;
    b2Vec2 p1(origin.x, origin.y);
    b2Vec2 p2(origin.x + direction.x * length, origin.y + direction.y * length);
    world_->RayCast(&ray, p1, p2);
    if (!std::isfinite(distance))
        for (std::size_t i = insideEnd; i < out.size(); ++i) out[i].fraction = 0;
}

// ---------------------------------------------------------------- PhysicsSystem2D

PhysicsSystem2D::PhysicsSystem2D() { migrants_.reserve(16); }
PhysicsSystem2D::~PhysicsSystem2D() = default;

PhysicsSystem2D& PhysicsSystem2D::Of(World& world) {
    if (auto* s = world.GetSystem<PhysicsSystem2D>()) return *s;
    return world.AddSystem<PhysicsSystem2D>();
}

PhysicsSystem2D* PhysicsSystem2D::Find(World& world) { return world.GetSystem<PhysicsSystem2D>(); }

PhysicsScene2D& PhysicsSystem2D::SceneWorld(Scene& scene) {
    if (auto* w = FindSceneWorld(scene)) return *w;
    worlds_.push_back(std::make_unique<PhysicsScene2D>(&scene));
    return *worlds_.back();
}

PhysicsScene2D* PhysicsSystem2D::FindSceneWorld(const Scene& scene) const {
    for (auto& w : worlds_)
        if (w->scene() == &scene) return w.get();
    return nullptr;
}

void PhysicsSystem2D::Migrate(Collider2D& c) {
    // The object changed scenes (kept across a load, or re-parented into another scene).
    PhysicsScene2D* from = c.world_;
    if (from) {
        from->Deactivate(c, true);
        from->Remove(c);
    }
    if (c.isActiveAndEnabled()) SceneWorld(c.scene()).Activate(c);
}

void PhysicsSystem2D::AfterFixedStep() {
    World& world = World::Current();
    // Colliders whose objects changed scenes move to their new scene's world first. Objects
    // change scenes rarely: the walk over every collider is only made after one did.
    if (!lastSceneMoves_ || *lastSceneMoves_ != world.sceneMoves()) {
        lastSceneMoves_ = world.sceneMoves();
        migrants_.clear();
        for (auto& w : worlds_) w->CollectMigrants(migrants_);
        for (std::size_t i = 0; i < migrants_.size(); ++i) Migrate(*migrants_[i]);
    }
    DropEmptyRetired();
    float dt = world.time().fixedDeltaTime;
    // By index: a contact handler may load colliders into a scene without a world yet.
    for (std::size_t i = 0; i < worlds_.size(); ++i)
        if (!worlds_[i]->retired()) worlds_[i]->Step(dt);
}

void PhysicsSystem2D::SceneUnloading(Scene& scene) {
    // The scene's colliders destroy their bodies as the scene goes; the world goes once empty.
    if (PhysicsScene2D* w = FindSceneWorld(scene)) w->Retire();
}

void PhysicsSystem2D::DropEmptyRetired() {
    std::erase_if(worlds_, [](auto& w) { return w->retired() && w->bodyCount() == 0; });
}

}  // namespace engine
