/*
 * Moves an object along a list of corners by steering its velocity in fixed steps. SetDestination
 * asks the installed surface for the corners, Step heads for corners_[next_] and advances next_ on
 * reaching it, and the position is written back through the transform. PathChanged must follow
 * each change of hasPath_, because it switches the fixed-update hook on or off. The surface is
 * shared by all agents, and a path already planned is kept when the surface is replaced.
 */
#include "engine/nav/NavMeshAgent.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/content/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace engine {
namespace {
constexpr float kRadToDeg = 180.0f / std::numbers::pi_v<float>;

// Holds the one owned surface; null means the open map is in use.
std::unique_ptr<NavigationSurface>& Installed() {
    static std::unique_ptr<NavigationSurface> surface;
    return surface;
}
}  // namespace

bool OpenMapSurface::CalculatePath(Vec3 from, Vec3 to, std::vector<Vec3>& corners) const {
    corners.clear();
    corners.push_back(from);
    corners.push_back(to);
    return true;
}

// The reference to an installed surface is valid only until the next SetSurface, which destroys
// it.
const NavigationSurface& NavMesh::surface() {
    static const OpenMapSurface open;
    const auto& installed = Installed();
    return installed ? *installed : static_cast<const NavigationSurface&>(open);
}

void NavMesh::SetSurface(std::unique_ptr<NavigationSurface> surface) { Installed() = std::move(surface); }

// ---------------------------------------------------------------- NavMeshAgent

void NavMeshAgent::Describe(Fields& f) {
    f("speed", speed);
    f("acceleration", acceleration);
    f("stoppingDistance", stoppingDistance);
    f("autoBraking", autoBraking);
    f("updateRotation", updateRotation);
    f("updateUpAxis", updateUpAxis);
    f("isStopped", isStopped);
}

bool NavMeshAgent::SetDestination(Vec3 target) {
    destination_ = target;
    hasPath_ = NavMesh::surface().CalculatePath(transform().position(), target, corners_);
    // Corner 0 is the starting point, so the first one to walk to is 1.
    next_ = 1;
    if (!hasPath_) corners_.clear();
    PathChanged();
    return hasPath_;
}

void NavMeshAgent::PathChanged() {
    if (!hasPath_) velocity_ = {};
    SetHookIdle(kHookFixedUpdate, !hasPath_);
}

void NavMeshAgent::ResetPath() {
    hasPath_ = false;
    corners_.clear();
    next_ = 0;
    PathChanged();
}

void NavMeshAgent::Warp(Vec3 position) {
    transform().SetPosition(position);
    velocity_ = {};
    // The old corners begin at the place just left, so the path is planned again; if that fails,
    // the agent has no path.
    if (hasPath_) SetDestination(destination_);
}

// Adds the leg to the next corner and the legs between later ones: from (0,0) with (3,4) and
// (3,10) ahead, 5 + 6 = 11.
float NavMeshAgent::remainingDistance() const {
    if (!hasPath_) return 0;
    Vec2 p = transform().position().xy();
    float sum = 0;
    for (std::size_t i = next_; i < corners_.size(); ++i) {
        sum += Vec2::Distance(p, corners_[i].xy());
        p = corners_[i].xy();
    }
    return sum;
}

Vec3 NavMeshAgent::steeringTarget() const {
    if (!hasPath_ || corners_.empty()) return transform().position();
    // After the last corner is reached next_ equals the size, so the index is held at the last
    // corner.
    return corners_[std::min(next_, corners_.size() - 1)];
}

void NavMeshAgent::OnEnable() { velocity_ = {}; }

void NavMeshAgent::OnDisable() { velocity_ = {}; }

void NavMeshAgent::FixedUpdate() { Step(Time::fixedDeltaTime()); }

void NavMeshAgent::Step(float dt) {
    if (!hasPath_ || dt <= 0) {
        velocity_ = {};
        return;
    }
    Transform& t = transform();
    Vec3 position = t.position();
    Vec2 p = position.xy();
    float remaining = remainingDistance();
    // Arrival keeps the path: hasPath_ stays true, and the agent walks on if something moves it
    // out of the stopping distance.
    if (next_ >= corners_.size() || remaining <= stoppingDistance) {
        velocity_ = {};  // arrived
        return;
    }
    Vec2 v = velocity_.xy();
    float maxChange = std::max(acceleration, 0.0f) * dt;
    Vec2 target = corners_[next_].xy();
    Vec2 to = target - p;
    float toLength = to.Length();
    if (isStopped) {
        float s = std::max(0.0f, v.Length() - maxChange);
        v = v.Normalized() * s;
    } else {
        // The braking limit is v = sqrt(2ad): with acceleration 8 and 1 unit left it is 4, so a
        // speed of 3.5 still applies, while 0.25 units left allow only 2. The root's argument
        // can't go negative, since the arrival test above has already returned for remaining <=
        // stoppingDistance.
        float wanted = std::max(speed, 0.0f);
        // Brake so as to stand still where the stopping distance begins.
        if (autoBraking)
            wanted = std::min(wanted, std::sqrt(2.0f * std::max(acceleration, 0.0f) * (remaining - stoppingDistance)));
        Vec2 desired = toLength > 0 ? to / toLength * wanted : Vec2{};
        v = Vec2::MoveTowards(v, desired, maxChange);
    }
    Vec2 step = v * dt;
    float stepLength = step.Length();
    if (stepLength <= 0) {
        velocity_ = {};
        return;
    }
    if (!isStopped && stepLength >= toLength) {
        // Never past a corner: stop on it and turn to the next one from there.
        p = target;
        ++next_;
    } else {
        p += step;
    }
    t.SetPosition({p.x, p.y, position.z});
    velocity_ = {v.x, v.y, 0};
    if (updateRotation) Face({v.x, v.y, 0});
}

void NavMeshAgent::Face(Vec3 direction) {
    if (direction.x == 0 && direction.y == 0) return;
    float heading = std::atan2(direction.y, direction.x) * kRadToDeg;
    if (updateUpAxis) {
        // Stands on the surface: its up axis on the surface's up, its forward along the way.
        Vec3 up = NavMesh::surface().up();
        // For an up axis of -z, the -90 tilt takes the object's y axis to -z and its forward z
        // axis to +y. Turning by heading - 90 then points forward along the way: walking along +x,
        // the heading is 0 and the -90 turn takes +y to +x.
        float tilt = up.z < 0 ? -90.0f : 90.0f;
        transform().SetRotation(Quat::AngleAxis(heading - 90.0f, {0, 0, 1}) * Quat::AngleAxis(tilt, {1, 0, 0}));
    } else {
        // Flat on the map: its right axis along the way.
        transform().SetRotation(Quat::AngleAxis(heading, {0, 0, 1}));
    }
}

void RegisterNavTypes() { ComponentRegistry::Instance().Register<NavMeshAgent>("NavMeshAgent"); }

}  // namespace engine
