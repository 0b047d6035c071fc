#pragma once
// Turns the loaded scenes of a world into one frame's draw list. It only reads: the scene
// graph through the public object and component interface, the main camera, the interface.
//
// Order, back to front:
//   1. the camera's background colour
//   2. sprite renderers and armatures by sorting order, then from the top of the world down
//      (lower is in front), then in the order they were met in the hierarchy; an armature on an
//      object without a sprite renderer stands at order 0
//   3. images and labels outside any canvas (bars and numbers over units), in hierarchy order
//   4. the interface: canvases in their order, each tree parents before children; an armature
//      in the interface is drawn from its look, fitted into its rectangle
//
// A sprite whose name has no look is drawn as a magenta placeholder with its name, and the
// name is logged once. A scene without a camera is drawn through a default view (size 5 at the
// origin), logged once.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/window/DrawList.h"
#include "engine/window/LookGeometry.h"
#include "engine/window/Motion.h"
#include "engine/window/SpriteLooks.h"

namespace engine {

class ArmatureComponent;
class Camera;
class Image;
class Label;

class SceneDrawer {
   public:
    explicit SceneDrawer(const SpriteLooks& looks) : looks_(looks) {}

    // Draws `world` for the current screen size (Screen) into `out`.
    void Build(World& world, DrawList& out);

    const SpriteLooks& looks() const { return looks_; }

   private:
    struct Drawable {
        enum class Kind : std::uint8_t { Sprite, Armature, Image, Label } kind;
        int order;
        float y;
        std::uint32_t seq;
        Component* component;
        Component* motionSource;  // the nearest armature or animator at or above it, or null
    };
    struct View;

    void Collect(GameObject& object, Component* motionSource);
    void DrawSprite(const Drawable& d, const View& view, DrawList& out);
    void DrawWorldImage(const Drawable& d, const View& view, DrawList& out);
    void DrawWorldLabel(const Drawable& d, const View& view, DrawList& out);
    void DrawInterface(DrawList& out);
    void DrawInterfaceArmature(ArmatureComponent& armature, const UiRect& r, float ppu, float height, DrawList& out);
    void DrawLook(const SpriteLook* look, std::string_view name, const Affine2& box, const LookPaint& paint,
                  DrawList& out);
    Motion MotionOf(const Drawable& d) const;
    void WatchBar(const Component& bar, float value);
    void Missing(std::string_view name);

    const SpriteLooks& looks_;
    std::vector<Drawable> drawables_;
    std::uint32_t seq_ = 0;
    std::int64_t frame_ = 0;
    float now_ = 0;
    std::unordered_set<std::string> missingLogged_;
    bool noCameraLogged_ = false;
    struct BarMemory {
        float value;
        std::int64_t frame;
    };
    std::unordered_map<std::uint64_t, BarMemory> bars_;
    std::unordered_map<std::uint64_t, float> flashes_;  // motion source -> game time its bar dropped
};

}  // namespace engine
