#pragma once
// The orthographic 2D camera and the screen it draws on.
//
// Coordinates: screen points are pixels from the bottom-left corner of the screen, y up;
// viewport points run 0..1 across the screen, also from the bottom-left; z passes through
// (world z = the camera's z + the point's z). The view is centred on the camera's position and
// turned with its rotation; orthographicSize is half the visible height in world units, and
// the visible width is that height times the screen's aspect ratio.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/Physics2D.h"

namespace engine {

// The size of what is drawn, in pixels: the window's drawable area, or the picture an
// off-screen frame is drawn into. Set by the front end; a phone's portrait shape until then.
class Screen {
   public:
    static int width();
    static int height();
    // Sizes below one pixel are taken as one.
    static void SetSize(int width, int height);
};

class Camera final : public Component {
   public:
    float orthographicSize = 5;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1};

    void Describe(Fields& f) override;
    void OnEnable() override;
    void OnDisable() override;

    // The enabled camera tagged "MainCamera" enabled first in the current world, else the first
    // enabled camera there; null when there is none.
    static Camera* main();

    int pixelWidth() const { return Screen::width(); }
    int pixelHeight() const { return Screen::height(); }
    float aspect() const { return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight()); }
    // The way the camera looks: (0, 0, 1) turned by its rotation.
    Vec3 forward() const;

    Vec3 ScreenToViewportPoint(Vec3 screen) const;
    Vec3 ViewportToScreenPoint(Vec3 viewport) const;
    Vec3 ViewportToWorldPoint(Vec3 viewport) const;
    Vec3 WorldToViewportPoint(Vec3 world) const;
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    Vec3 WorldToScreenPoint(Vec3 world) const;

    // Every collider under a screen point: a 2D ray from its world point along the x and y parts
    // of the camera's forward direction (none for a camera looking straight down z, so the ray
    // finds what lies under the point), nearest first.
    std::vector<RaycastHit2D> RaycastAll(Vec2 screen, int layerMask = Physics2D::AllLayers) const;
};

// Registers Camera with content.
void RegisterCameraTypes();

}  // namespace engine
