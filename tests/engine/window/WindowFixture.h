/*
 * Gives each window test a ready camera, a set of looks and a skeleton with one armature, all made
 * in the constructor. The helpers then add objects to the inherited scene and return references,
 * so a test can change a sprite or widget further before it draws. PixelOf links the two sides: it
 * tells a test which pixel of the picture to read for a point in the world.
 */
#pragma once
// A small scene to draw: a camera over the origin, looks made from text, and helpers that
// place sprites and interface widgets.
#include <string>

#include "TestWorld.h"
#include "engine/anim/Skeleton.h"
#include "engine/camera/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/window/SpriteLooks.h"

namespace testing_support {

// A 200 x 400 picture over a camera of size 5 at the origin: 40 pixels a world unit, the
// world's (0, 0) at pixel (100, 200).
class WindowTest : public WorldTest {
   protected:
    // The camera size is half the visible height, so 10 world units cover 400 pixels, which gives
    // the 40 pixels a unit. The width then shows 5 units, x from -2.5 to 2.5.
    static constexpr int kWidth = 200, kHeight = 400;

    WindowTest() {
        engine::Screen::SetSize(kWidth, kHeight);
        engine::GameObject& cam = scene.CreateObject("Camera");
        cam.SetTag("MainCamera");
        cam.transform().SetPosition({0, 0, -10});
        camera = &cam.AddComponent<engine::Camera>();
        camera->orthographicSize = 5;
        camera->backgroundColor = {0, 0, 0, 1};
        // Flat colours without outlines let a test compare a pixel with one exact colour.
        // "test/body" has its pivot at the bottom middle, so it stands on its position instead of
        // being centred there.
        looks.LoadText(R"({
          "test/red":   {"size": [1, 1], "outline": "none", "shapes": [{"shape": "rect", "color": "#ff0000"}]},
          "test/blue":  {"size": [1, 1], "outline": "none", "shapes": [{"shape": "rect", "color": "#0000ff"}]},
          "test/body":  {"size": [1, 1], "pivot": [0.5, 0], "outline": "none",
                         "shapes": [{"shape": "rect", "color": "#336699"}]},
          "test/bar":   {"size": [1, 0.2], "outline": "none", "bar": true,
                         "shapes": [{"shape": "rect", "color": "#00ff00"}]},
          "richtext/0": {"size": [1, 1], "outline": "none",
                         "shapes": [{"shape": "ellipse", "color": "#ffcc00"}]},
          "ui/button":  {"outline": "none", "shapes": [{"shape": "rect", "color": "#808080"}]}
        })",
                       "test.json");
        skeleton.armatures.push_back({"Unit", {{"idle", 1, 0}, {"attack", 1, 1}, {"death", 1, 1}, {"run", 1, 0}}});
    }
    // The screen size is static and outlives the fixture, so it is set back for the tests that
    // follow.
    ~WindowTest() override { engine::Screen::SetSize(540, 960); }

    engine::SpriteRenderer& Sprite(const std::string& name, const std::string& sprite, engine::Vec2 at, int order = 0,
                                   engine::Transform* parent = nullptr) {
        engine::GameObject& go = scene.CreateObject(name, parent);
        go.transform().SetPosition({at.x, at.y, 0});
        auto& r = go.AddComponent<engine::SpriteRenderer>();
        r.sprite = sprite;
        r.sortingOrder = order;
        return r;
    }
    engine::ArmatureComponent& Armature(engine::GameObject& go) {
        auto& a = go.AddComponent<engine::ArmatureComponent>();
        // The data is set first, so that the name "Unit" can be found in it.
        a.skeletonData = &skeleton;
        a.ChangeArmature("Unit");
        return a;
    }
    engine::GameObject& Canvas() {
        engine::GameObject& go = scene.CreateObject("Canvas");
        go.AddComponent<engine::Canvas>();
        return go;
    }
    // A widget in canvas units from the bottom-left corner.
    engine::GameObject& Widget(const std::string& name, engine::GameObject& canvas, engine::Vec2 min,
                               engine::Vec2 size) {
        engine::GameObject& go = scene.CreateObject(name, &canvas.transform());
        auto& rt = go.AddComponent<engine::RectTransform>();
        // With both anchors on one point, sizeDelta is the widget's whole size, and the zero pivot
        // makes the anchored position its bottom-left corner.
        rt.anchorMin = rt.anchorMax = rt.pivot = {0, 0};
        rt.anchoredPosition = min;
        rt.sizeDelta = size;
        return go;
    }
    // The pixel of a world point, counted from the top-left.
    engine::Vec2 PixelOf(engine::Vec2 world) const {
        // Screen points count y from the bottom, so it is flipped: world (0, 1) is at screen y 240
        // and picture y 160.
        engine::Vec3 s = camera->WorldToScreenPoint({world.x, world.y, 0});
        return {s.x, static_cast<float>(kHeight) - s.y};
    }

    engine::Camera* camera;
    engine::SpriteLooks looks;
    engine::SkeletonData skeleton;
};

}  // namespace testing_support
