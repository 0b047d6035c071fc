/*
 * Answers overlap and ray queries for the whole current World by asking each live scene world in
 * turn and merging what they find. A query clears a shared static list, lets the scene worlds
 * append raw collider pointers, puts them in a fixed order and only then turns them into Refs for
 * the caller. Because those lists are shared, a query must not start inside another one or run on
 * a second thread. The layer name table is separate state, used to build the masks the queries
 * take.
 */
#include "engine/physics/Physics2D.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/World.h"
#include "engine/physics/PhysicsScene2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {
namespace {

// Queries run no game code, so one scratch list each serves every call.
std::vector<Collider2D*>& Scratch() {
    static std::vector<Collider2D*> list;
    return list;
}
std::vector<PhysicsScene2D::RayHit>& RayScratch() {
    static std::vector<PhysicsScene2D::RayHit> list;
    return list;
}

// With no current World, or no physics system in it, f never runs and the query finds nothing.
// Find is used so that asking a question never creates the system. Retired worlds, whose scenes
// are unloading, are passed over.
template <class F>
void ForEachWorld(F&& f) {
    World* world = World::CurrentOrNull();
    if (!world) return;
    PhysicsSystem2D* system = PhysicsSystem2D::Find(*world);
    if (!system) return;
    for (auto& w : system->worlds())
        if (!w->retired()) f(*w);
}

std::uint64_t OrderOf(const Collider2D* c) { return c->creationOrder(); }

void SortAndExport(std::vector<Collider2D*>& found, std::vector<Ref<Collider2D>>& out) {
    std::sort(found.begin(), found.end(),
              [](const Collider2D* a, const Collider2D* b) { return OrderOf(a) < OrderOf(b); });
    out.clear();
    out.reserve(found.size());
    for (Collider2D* c : found) out.emplace_back(c);
}

std::array<std::string, 32>& LayerNames() {
    static std::array<std::string, 32> names = [] {
        std::array<std::string, 32> n;
        n[0] = "Default";
        return n;
    }();
    return names;
}

}  // namespace

int Physics2D::OverlapCircle(Vec2 center, float radius, std::vector<Ref<Collider2D>>& results, int layerMask) {
    auto& found = Scratch();
    found.clear();
    // A NaN radius fails this test too; the export below still runs, so the caller's old results
    // are cleared either way.
    if (radius >= 0) ForEachWorld([&](PhysicsScene2D& w) { w.QueryCircle(center, radius, layerMask, found); });
    SortAndExport(found, results);
    return static_cast<int>(results.size());
}

std::vector<Ref<Collider2D>> Physics2D::OverlapCircleAll(Vec2 center, float radius, int layerMask) {
    std::vector<Ref<Collider2D>> out;
    OverlapCircle(center, radius, out, layerMask);
    return out;
}

std::vector<Ref<Collider2D>> Physics2D::OverlapAreaAll(Vec2 a, Vec2 b, int layerMask) {
    // The corners may come in any order: (3,1) and (1,4) give lo (1,1) and hi (3,4), as QueryArea
    // needs lo below hi.
    Vec2 lo{std::min(a.x, b.x), std::min(a.y, b.y)};
    Vec2 hi{std::max(a.x, b.x), std::max(a.y, b.y)};
    auto& found = Scratch();
    found.clear();
    ForEachWorld([&](PhysicsScene2D& w) { w.QueryArea(lo, hi, layerMask, found); });
    std::vector<Ref<Collider2D>> out;
    SortAndExport(found, out);
    return out;
}

std::vector<Ref<Collider2D>> Physics2D::OverlapPointAll(Vec2 point, int layerMask) {
    auto& found = Scratch();
    found.clear();
    ForEachWorld([&](PhysicsScene2D& w) { w.QueryPoint(point, layerMask, found); });
    std::vector<Ref<Collider2D>> out;
    SortAndExport(found, out);
    return out;
}

Ref<Collider2D> Physics2D::OverlapPoint(Vec2 point, int layerMask) {
    auto& found = Scratch();
    found.clear();
    ForEachWorld([&](PhysicsScene2D& w) { w.QueryPoint(point, layerMask, found); });
    if (found.empty()) return {};
    // The same collider that OverlapPointAll would put first, found in one pass without sorting.
    return Ref<Collider2D>(*std::min_element(
        found.begin(), found.end(), [](const Collider2D* a, const Collider2D* b) { return OrderOf(a) < OrderOf(b); }));
}

int Physics2D::Raycast(Vec2 origin, Vec2 direction, std::vector<RaycastHit2D>& results, float distance, int layerMask) {
    auto& hits = RayScratch();
    hits.clear();
    results.clear();
    // Infinity passes, and so does 0, which reports just the colliders containing the origin.
    if (std::isnan(distance) || distance < 0) return 0;
    // Unit length makes distance count in world units: direction (3,4) with distance 10 ends at
    // origin + (6,8).
    Vec2 dir = direction.Normalized();
    ForEachWorld([&](PhysicsScene2D& w) { w.QueryRay(origin, dir, distance, layerMask, hits); });
    // Each world appends its own hits, so nearness across scenes is settled here. Colliders
    // containing the origin all tie at 0 and fall back to creation order.
    std::stable_sort(hits.begin(), hits.end(), [](const auto& a, const auto& b) {
        if (a.distance != b.distance) return a.distance < b.distance;
        return OrderOf(a.collider) < OrderOf(b.collider);
    });
    results.reserve(hits.size());
    for (auto& h : hits) results.push_back({Ref<Collider2D>(h.collider), h.point, h.normal, h.distance, h.fraction});
    return static_cast<int>(results.size());
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(Vec2 origin, Vec2 direction, float distance, int layerMask) {
    std::vector<RaycastHit2D> out;
    Raycast(origin, direction, out, distance, layerMask);
    return out;
}

RaycastHit2D Physics2D::Raycast(Vec2 origin, Vec2 direction, float distance, int layerMask) {
    static std::vector<RaycastHit2D> hits;
    Raycast(origin, direction, hits, distance, layerMask);
    return hits.empty() ? RaycastHit2D{} : hits.front();
}

void Physics2D::SyncTransforms() {
    // Contact handlers don't run from here; they wait for the next step.
    ForEachWorld([](PhysicsScene2D& w) { w.SyncTransforms(); });
}

void Physics2D::SetLayerName(int layer, std::string name) {
    if (layer < 0 || layer >= 32) return;
    LayerNames()[static_cast<std::size_t>(layer)] = std::move(name);
}

const std::string& Physics2D::LayerToName(int layer) {
    static const std::string none;
    if (layer < 0 || layer >= 32) return none;
    return LayerNames()[static_cast<std::size_t>(layer)];
}

int Physics2D::NameToLayer(std::string_view name) {
    // Unnamed layers hold empty strings, so an empty name would otherwise match the first of them.
    if (name.empty()) return -1;
    auto& names = LayerNames();
    // If two layers share a name, the lowest one wins.
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) return static_cast<int>(i);
    return -1;
}

int Physics2D::GetMask(std::initializer_list<std::string_view> layerNames) {
    // Names on layers 0 and 3 give 1 | 8 = 9. Unsigned keeps the shift valid for layer 31. If no
    // name is known the mask stays 0, which matches no collider.
    unsigned mask = 0;
    for (auto name : layerNames)
        if (int layer = NameToLayer(name); layer >= 0) mask |= 1u << layer;
    return static_cast<int>(mask);
}

void RegisterPhysicsTypes() {
    auto& registry = ComponentRegistry::Instance();
    registry.Register<CircleCollider2D>("CircleCollider2D");
    registry.Register<BoxCollider2D>("BoxCollider2D");
    registry.Register<Rigidbody2D>("Rigidbody2D");
}

}  // namespace engine
