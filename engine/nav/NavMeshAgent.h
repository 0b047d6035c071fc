#pragma once
// The navigation agent: walks its object to a destination over a navigation surface.
//
// The surface answers paths; the open map answers a straight line, which is all the game's
// maps need for now. A real navigation mesh can replace it behind NavigationSurface.
//
// The map is the xy plane: distances are 2D, the depth coordinate of the object is kept.
// Each fixed step the agent turns its velocity towards the next corner, changing it by at
// most `acceleration` × step (up to `speed`), brakes to arrive when `autoBraking` is set, and
// stops — velocity zero — once the remaining distance is within `stoppingDistance`. It reads
// the object's position every step, so something else may move the object too.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class NavigationSurface {
   public:
    virtual ~NavigationSurface() = default;
    // The corners from `from` to `to` (both included) into `corners`; false when unreachable.
    virtual bool CalculatePath(Vec3 from, Vec3 to, std::vector<Vec3>& corners) const = 0;
    // The surface's up axis (towards the viewer for the 2D map).
    virtual Vec3 up() const = 0;
};

// Everything is reachable in a straight line.
class OpenMapSurface final : public NavigationSurface {
   public:
    bool CalculatePath(Vec3 from, Vec3 to, std::vector<Vec3>& corners) const override;
    Vec3 up() const override { return {0, 0, -1}; }
};

// The surface agents use; the open map unless the game installs another.
class NavMesh {
   public:
    static const NavigationSurface& surface();
    // Null restores the open map.
    static void SetSurface(std::unique_ptr<NavigationSurface> surface);
};

class NavMeshAgent final : public Component {
   public:
    // Configured.
    float speed = 3.5f;          // units per second
    float acceleration = 8.0f;   // units per second²
    float stoppingDistance = 0;  // arrived when the remaining distance is within this
    bool autoBraking = true;     // slow down so as to stop at the destination
    // Turn the object to face where it walks (about the surface's up axis).
    bool updateRotation = true;
    // Keep the object's up axis on the surface's up axis while it walks.
    bool updateUpAxis = true;
    // Stays on its path but brakes to a standstill while set.
    bool isStopped = false;

    NavMeshAgent() { SetHookIdle(kHookFixedUpdate, true); }  // no path yet
    void Describe(Fields& f) override;

    // Plans a path from the object's position; false (and no path) when unreachable.
    bool SetDestination(Vec3 target);
    Vec3 destination() const { return destination_; }
    void ResetPath();
    // Moves the object at once, keeping the destination (the path is planned again).
    void Warp(Vec3 position);

    bool hasPath() const { return hasPath_; }
    bool pathPending() const { return false; }
    // Along the path from the object to the destination; 0 without a path.
    float remainingDistance() const;
    Vec3 velocity() const { return velocity_; }
    // The rest of the path: the object's position, then the corners still ahead.
    const std::vector<Vec3>& corners() const { return corners_; }
    Vec3 steeringTarget() const;

    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;

   private:
    // Without a path an agent stands: its step has nothing to do until it gets one.
    void PathChanged();
    void Step(float dt);
    void Face(Vec3 direction);

    Vec3 destination_{};
    Vec3 velocity_{};
    std::vector<Vec3> corners_;  // corners_[0] is where the path began; next_ is the corner ahead
    std::size_t next_ = 0;
    bool hasPath_ = false;
};

// Registers NavMeshAgent with content.
void RegisterNavTypes();

}  // namespace engine
