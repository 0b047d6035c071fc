#pragma once
// Queries over the colliders of every loaded scene. They see the colliders where they were
// last placed: when enabled, before each fixed step, or by SyncTransforms.
//
// Layer masks: bit n stands for layer n (the object's layer, 0..31); -1 takes every layer.
// Results come in a stable order: overlaps in the order the colliders were made, ray hits by
// distance (then that same order).
#include <initializer_list>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/Collider2D.h"

namespace engine {

struct RaycastHit2D {
    Ref<Collider2D> collider;
    Vec2 point{};
    Vec2 normal{};       // zero for a hit at the origin
    float distance = 0;  // from the ray's origin
    float fraction = 0;  // distance / the ray's length (0 for an endless ray)
    explicit operator bool() const { return static_cast<bool>(collider); }
};

class Physics2D {
   public:
    static constexpr int AllLayers = -1;

    // Colliders overlapping the circle (touching its rim counts). A negative radius finds nothing.
    static std::vector<Ref<Collider2D>> OverlapCircleAll(Vec2 center, float radius, int layerMask = AllLayers);
    // Same into a reused list (cleared first); returns the count.
    static int OverlapCircle(Vec2 center, float radius, std::vector<Ref<Collider2D>>& results,
                             int layerMask = AllLayers);
    // Colliders overlapping the axis-aligned box with corners a and b.
    static std::vector<Ref<Collider2D>> OverlapAreaAll(Vec2 a, Vec2 b, int layerMask = AllLayers);
    // Colliders containing the point (pointer clicks).
    static std::vector<Ref<Collider2D>> OverlapPointAll(Vec2 point, int layerMask = AllLayers);
    static Ref<Collider2D> OverlapPoint(Vec2 point, int layerMask = AllLayers);

    // Every collider on the ray from `origin` along `direction` up to `distance`, nearest first.
    // Colliders that contain the origin are hits at distance 0, so a ray with a zero direction
    // finds what lies under a point. The direction need not be normalised.
    static std::vector<RaycastHit2D> RaycastAll(Vec2 origin, Vec2 direction,
                                                float distance = std::numeric_limits<float>::infinity(),
                                                int layerMask = AllLayers);
    // Same into a reused list (cleared first); returns the count.
    static int Raycast(Vec2 origin, Vec2 direction, std::vector<RaycastHit2D>& results,
                       float distance = std::numeric_limits<float>::infinity(), int layerMask = AllLayers);
    // The nearest hit, or an empty one.
    static RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance = std::numeric_limits<float>::infinity(),
                                int layerMask = AllLayers);

    // Places every enabled collider from its transform now (the fixed step does this itself).
    static void SyncTransforms();

    // Layer names for masks. Layer 0 is "Default"; the game names the others.
    static void SetLayerName(int layer, std::string name);
    static const std::string& LayerToName(int layer);                        // empty when unnamed or out of range
    static int NameToLayer(std::string_view name);                           // -1 when unknown
    static int GetMask(std::initializer_list<std::string_view> layerNames);  // unknown names add nothing
};

// Registers CircleCollider2D and BoxCollider2D with content.
void RegisterPhysicsTypes();

}  // namespace engine
