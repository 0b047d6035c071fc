/*
 * Maps points between screen, viewport and world space, and picks the camera in use. Enabling and
 * disabling keep a process-wide list that main() searches, while the screen size is shared by all
 * cameras, so a resize changes every conversion at once. Screen conversions are composed from the
 * viewport ones, which hold the position, rotation and size arithmetic.
 */
#include "engine/camera/Camera.h"

#include <algorithm>

#include "engine/content/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {
namespace {

int screenWidth = 540;
int screenHeight = 960;

// Enabled cameras in the order they were enabled: main() runs every frame and must not walk
// every component of the world.
std::vector<Ref<Camera>>& EnabledCameras() {
    // Created on first use, so it exists whenever a camera is first enabled.
    static std::vector<Ref<Camera>> cameras;
    return cameras;
}

}  // namespace

int Screen::width() { return screenWidth; }
int Screen::height() { return screenHeight; }
void Screen::SetSize(int width, int height) {
    // Keeps the divisors in aspect() and ScreenToViewportPoint from being zero.
    screenWidth = std::max(1, width);
    screenHeight = std::max(1, height);
}

void Camera::Describe(Fields& f) {
    f("orthographicSize", orthographicSize);
    f("backgroundColor", backgroundColor);
}

void Camera::OnEnable() { EnabledCameras().emplace_back(this); }

void Camera::OnDisable() {
    auto& cameras = EnabledCameras();
    // Also sweeps out references that have become empty.
    std::erase_if(cameras, [this](const Ref<Camera>& c) { return !c || c.Get() == this; });
}

Camera* Camera::main() {
    World* world = World::CurrentOrNull();
    if (!world) return nullptr;
    Camera* first = nullptr;
    for (const Ref<Camera>& ref : EnabledCameras()) {
        Camera* c = ref.Get();
        // The list spans worlds, so cameras of another world are passed over here.
        if (!c || c->destroyed() || c->scene().world() != world) continue;
        if (c->gameObject().CompareTag("MainCamera")) return c;
        // Remembered as the fallback while the search for a tagged camera goes on.
        if (!first) first = c;
    }
    return first;
}

Vec3 Camera::forward() const { return transform().rotation().Rotate({0, 0, 1}); }

Vec3 Camera::ScreenToViewportPoint(Vec3 screen) const {
    return {screen.x / static_cast<float>(pixelWidth()), screen.y / static_cast<float>(pixelHeight()), screen.z};
}

Vec3 Camera::ViewportToScreenPoint(Vec3 viewport) const {
    return {viewport.x * static_cast<float>(pixelWidth()), viewport.y * static_cast<float>(pixelHeight()), viewport.z};
}

Vec3 Camera::ViewportToWorldPoint(Vec3 viewport) const {
    const Transform& t = transform();
    // With size 5 on a 540 by 960 screen the aspect is 0.5625, so viewport (1, 1) lies 2.8125
    // right of and 5 above the centre before rotation.
    Vec3 local{(viewport.x - 0.5f) * 2 * orthographicSize * aspect(), (viewport.y - 0.5f) * 2 * orthographicSize,
               viewport.z};
    return t.position() + t.rotation().Rotate(local);
}

Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
    const Transform& t = transform();
    // Undoes ViewportToWorldPoint in reverse order: the position is taken off first, then the
    // rotation.
    Vec3 local = t.rotation().Inverse().Rotate(world - t.position());
    return {local.x / (2 * orthographicSize * aspect()) + 0.5f, local.y / (2 * orthographicSize) + 0.5f, local.z};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const { return ViewportToWorldPoint(ScreenToViewportPoint(screen)); }

Vec3 Camera::WorldToScreenPoint(Vec3 world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }

std::vector<RaycastHit2D> Camera::RaycastAll(Vec2 screen, int layerMask) const {
    Vec3 at = ScreenToWorldPoint(Vec3(screen));
    Vec3 along = forward();
    // The ray has no length limit; layerMask alone narrows what it can hit.
    return Physics2D::RaycastAll(at.xy(), along.xy(), std::numeric_limits<float>::infinity(), layerMask);
}

void RegisterCameraTypes() { ComponentRegistry::Instance().Register<Camera>("Camera"); }

}  // namespace engine
