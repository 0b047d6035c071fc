/*
 * Checks an orthographic camera: conversion of points between screen pixels, viewport fractions
 * and the world, the choice of the main camera, and picking colliders from a screen point. The
 * conversions depend on the screen size as well as on the camera's position, rotation and size, so
 * the fixture sets a fixed screen before each test.
 */
#include <gtest/gtest.h>

#include "TestWorld.h"
#include "engine/camera/Camera.h"
#include "engine/physics/Collider2D.h"

using namespace engine;

namespace {

class CameraTest : public testing_support::WorldTest {
   protected:
    CameraTest() { Screen::SetSize(400, 800); }
    // The screen size is static and outlives the fixture, so it is put back for tests that run
    // later in the same process.
    ~CameraTest() override { Screen::SetSize(540, 960); }

    Camera& MakeCamera(const std::string& name, Vec3 at, float size, const char* tag = "Untagged") {
        GameObject& go = scene.CreateObject(name);
        go.SetTag(tag);
        go.transform().SetPosition(at);
        auto& camera = go.AddComponent<Camera>();
        // The size is half the height of the view in world units; the width follows from the
        // aspect.
        camera.orthographicSize = size;
        return camera;
    }
};

void ExpectNear(Vec3 a, Vec3 b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-3f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-3f) << what;
    EXPECT_NEAR(a.z, b.z, 1e-3f) << what;
}

TEST_F(CameraTest, ConversionsBetweenScreenViewportAndWorld) {
    // 400 x 800 pixels, size 5: the view is 5 wide and 10 high around (2, 1).
    Camera& camera = MakeCamera("Cam", {2, 1, -10}, 5);
    EXPECT_FLOAT_EQ(camera.aspect(), 0.5f);
    struct Case {
        const char* what;
        Vec3 screen, viewport, world;
    } cases[] = {
        {"centre", {200, 400, 10}, {0.5f, 0.5f, 10}, {2, 1, 0}},
        {"bottom-left", {0, 0, 10}, {0, 0, 10}, {-0.5f, -4, 0}},
        {"top-right", {400, 800, 10}, {1, 1, 10}, {4.5f, 6, 0}},
        {"a quarter in", {100, 600, 0}, {0.25f, 0.75f, 0}, {0.75f, 3.5f, -10}},
    };
    // Each row is one point in three spaces, checked in both directions. For "a quarter in", x is
    // 2 + (0.25 - 0.5) * 5 = 0.75 and y is 1 + (0.75 - 0.5) * 10 = 3.5. The z of a screen or
    // viewport point is the distance in front of the camera, so 0 gives the camera's own z of -10.
    for (const Case& c : cases) {
        ExpectNear(camera.ScreenToViewportPoint(c.screen), c.viewport, c.what);
        ExpectNear(camera.ViewportToScreenPoint(c.viewport), c.screen, c.what);
        ExpectNear(camera.ViewportToWorldPoint(c.viewport), c.world, c.what);
        ExpectNear(camera.WorldToViewportPoint(c.world), c.viewport, c.what);
        ExpectNear(camera.ScreenToWorldPoint(c.screen), c.world, c.what);
        ExpectNear(camera.WorldToScreenPoint(c.world), c.screen, c.what);
    }
}

TEST_F(CameraTest, AResizedScreenChangesTheAspectAndTheVisibleWidth) {
    Camera& camera = MakeCamera("Cam", {0, 0, 0}, 5);
    Screen::SetSize(800, 400);
    EXPECT_FLOAT_EQ(camera.aspect(), 2.0f);
    // The half height stays 5 and the half width becomes 5 * 2 = 10.
    ExpectNear(camera.ViewportToWorldPoint({1, 1, 0}), {10, 5, 0}, "landscape corner");
    Screen::SetSize(0, -5);  // taken as one pixel each way, never a division by zero
    EXPECT_EQ(Screen::width(), 1);
    EXPECT_EQ(Screen::height(), 1);
}

TEST_F(CameraTest, ATurnedCameraTurnsTheView) {
    Camera& camera = MakeCamera("Cam", {0, 0, 0}, 5);
    camera.transform().SetEulerAngles({0, 0, 90});
    // The screen's right points along the world's up.
    ExpectNear(camera.ViewportToWorldPoint({1, 0.5f, 0}), {0, 2.5f, 0}, "right edge");
    // The view is 5 wide, so its right edge is 2.5 from the centre, and the quarter turn carries
    // that from x to y.
    ExpectNear(camera.WorldToViewportPoint({0, 2.5f, 0}), {1, 0.5f, 0}, "back");
}

TEST_F(CameraTest, MainPrefersTheTaggedCameraThenTheFirstEnabled) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera& first = MakeCamera("First", {}, 5);
    Camera& second = MakeCamera("Second", {}, 5);
    EXPECT_EQ(Camera::main(), &first);
    Camera& tagged = MakeCamera("Tagged", {}, 5, "MainCamera");
    EXPECT_EQ(Camera::main(), &tagged);
    // The three ways a camera drops out are tried in turn: its component disabled, its object
    // inactive, its object destroyed.
    tagged.SetEnabled(false);
    EXPECT_EQ(Camera::main(), &first);
    first.gameObject().SetActive(false);
    EXPECT_EQ(Camera::main(), &second);
    Destroy(second.gameObject());
    // Destroy takes effect with the frame, so one has to run before the camera is gone.
    Frames(1);
    EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(CameraTest, MainBelongsToTheCurrentWorld) {
    MakeCamera("Cam", {}, 5);
    World other;  // now current
    EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(CameraTest, RaycastFromAScreenPointFindsTheColliderUnderIt) {
    Camera& camera = MakeCamera("Cam", {0, 0, -10}, 5);
    GameObject& near = scene.CreateObject("Near");
    near.transform().SetPosition({1, 2, 0});
    near.AddComponent<CircleCollider2D>().radius = 0.5f;
    GameObject& far = scene.CreateObject("Far");
    far.transform().SetPosition({-1, -2, 0});
    far.AddComponent<CircleCollider2D>().radius = 0.5f;
    // No frame has run since the objects were moved, so the physics side must be given their
    // positions before the query.
    Physics2D::SyncTransforms();
    // The point lies about 0.22 from the centre of "Near", inside its radius of 0.5 but off
    // centre. At 80 pixels a unit it is pixel (296, 568).
    Vec3 screen = camera.WorldToScreenPoint({1.2f, 2.1f, 0});
    auto hits = camera.RaycastAll(screen.xy());
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(&hits[0].collider->gameObject(), &near);
    EXPECT_TRUE(camera.RaycastAll(camera.WorldToScreenPoint({3, 3, 0}).xy()).empty());
}

}  // namespace
