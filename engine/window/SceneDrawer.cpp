/*
 * Walks the world once per frame and fills a draw list from back to front: world sprites and
 * armatures, then world images and labels, then the interface. Collect gathers the drawables with
 * the component that animates them, Build sorts them, and the Draw methods turn each into shapes
 * or text. Health-style bars are compared with their value in the previous frame, and a drop makes
 * the unit above them flash for a moment. That memory lives in bars_ and flashes_ across frames,
 * while drawables_ holds raw component pointers and is refilled by each Build.
 */
#include "engine/window/SceneDrawer.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/anim/Skeleton.h"
#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiRaycast.h"

namespace engine {
namespace {

// Slot in the upper half, generation in the lower: slot 3 with generation 2 gives 0x300000002. An
// object with another generation in the same slot therefore doesn't inherit a bar value or flash.
std::uint64_t KeyOf(const Object& o) { return (static_cast<std::uint64_t>(o.SlotIndex()) << 32) | o.Generation(); }

constexpr float kDefaultViewSize = 5;
constexpr float kWorldLabelSize = 0.3f;  // world units: a line of a label over a unit
constexpr float kUiLabelMax = 40;        // canvas units: the tallest line a label fits itself to
constexpr Color kDisabledTint{0.55f, 0.55f, 0.55f, 0.8f};

// Used for images that name no sprite: a shape with default settings and a transparent outline,
// coloured by the image's own tint.
const SpriteLook& PlainLook() {
    static const SpriteLook look = [] {
        SpriteLook l;
        l.name = "plain";
        l.outline = {0, 0, 0, 0};
        l.shapes.push_back(LookShape{});
        return l;
    }();
    return look;
}

// The map from a look's box (0..1, y up) to the local units of its object, placed by the pivot.
Affine2 BoxToLocal(Vec2 size, Vec2 pivot) { return {size.x, 0, 0, size.y, -pivot.x * size.x, -pivot.y * size.y}; }

Color Times(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// A disabled button component counts as no button, so it doesn't grey anything.
bool NotInteractable(const GameObject& object) {
    auto button = object.GetComponent<Button>();
    return button && button->isActiveAndEnabled() && !button->interactable;
}

}  // namespace

// The camera as the drawing code needs it. The size is half the visible height in world units, and
// the defaults stand in when there is no camera.
struct SceneDrawer::View {
    Vec3 position{};
    Quat rotation{};
    float size = kDefaultViewSize;
    float width = 1, height = 1;

    // Screen pixels from the top-left, as the picture is stored; the same mapping as the
    // camera's world-to-screen conversion, turned upside down.
    Vec2 Px(Vec3 world) const {
        Vec3 local = rotation.Inverse().Rotate(world - position);
        float aspect = width / height;
        // With a height of 600 and a size of 5, a unit is 60 pixels, so a point 2 units above the
        // camera lands at 600 - 0.7 * 600 = 180 from the top. Depth doesn't enter: the view is
        // orthographic.
        return {(local.x / (2 * size * aspect) + 0.5f) * width, height - (local.y / (2 * size) + 0.5f) * height};
    }
    float PixelsPerUnit() const { return height / (2 * size); }
    // An object's local units to pixels.
    Affine2 Of(const Transform& t) const {
        // The mapping is affine, so the images of the origin and the two unit points fix it
        // completely, including rotation, scale and mirroring.
        return Affine2::Through(Px(t.TransformPoint({0, 0, 0})), Px(t.TransformPoint({1, 0, 0})),
                                Px(t.TransformPoint({0, 1, 0})));
    }
};

void SceneDrawer::Missing(std::string_view name) {
    // The set remembers names already reported, so a missing look is logged once rather than every
    // frame.
    if (missingLogged_.emplace(name).second)
        Log::Warning("sprite '" + std::string(name) + "' has no look; drawn as a placeholder");
}

void SceneDrawer::DrawLook(const SpriteLook* look, std::string_view name, const Affine2& box, const LookPaint& paint,
                           DrawList& out) {
    if (look) {
        EmitLook(*look, box, paint, out);
    } else {
        Missing(name);
        EmitPlaceholder(name, box, paint, out);
    }
}

// Returning early leaves out the object's children as well. The motion source is passed by value,
// so one found here serves this object and its descendants but not its siblings, and a deeper one
// replaces it.
void SceneDrawer::Collect(GameObject& object, Component* motionSource) {
    if (!object.activeInHierarchy()) return;
    if (object.GetComponent<Canvas>()) return;  // drawn with the interface
    bool hasSprite = false;
    // A first pass is needed because the drawables below depend on the motion source and on
    // whether a sprite exists, wherever those components stand in the list.
    for (auto& owned : object.Components()) {
        Component* c = owned.get();
        if (!c->isActiveAndEnabled()) continue;
        if (ComponentAs<ArmatureComponent>(c, owned.type) || ComponentAs<Animator>(c, owned.type)) motionSource = c;
        if (ComponentAs<SpriteRenderer>(c, owned.type)) hasSprite = true;
    }
    float y = object.transform().position().y;
    for (auto& owned : object.Components()) {
        Component* c = owned.get();
        if (!c->isActiveAndEnabled()) continue;
        if (auto* r = ComponentAs<SpriteRenderer>(c, owned.type)) {
            // The sorting order and height decide the drawing order; seq_ settles ties by the
            // order of the walk.
            if (r->isVisible())
                drawables_.push_back({Drawable::Kind::Sprite, r->sortingOrder, y, seq_++, c, motionSource});
        } else if (ComponentAs<ArmatureComponent>(c, owned.type)) {
            // An armature gets a picture from its own name only when no enabled sprite renderer on
            // the same object supplies one.
            if (!hasSprite) drawables_.push_back({Drawable::Kind::Armature, 0, y, seq_++, c, c});
        } else if (ComponentAs<Image>(c, owned.type)) {
            drawables_.push_back({Drawable::Kind::Image, 0, y, seq_++, c, motionSource});
        } else if (ComponentAs<Label>(c, owned.type)) {
            drawables_.push_back({Drawable::Kind::Label, 0, y, seq_++, c, motionSource});
        }
    }
    // Children follow their parent in seq_, so among equals they are drawn over it.
    for (Transform* child : object.transform().children()) Collect(child->gameObject(), motionSource);
}

Motion SceneDrawer::MotionOf(const Drawable& d) const {
    Motion m;
    Component* source = d.motionSource;
    if (!source) return m;
    if (auto* armature = dynamic_cast<ArmatureComponent*>(source)) {
        const AnimationState& state = armature->armature().animation().lastAnimationState();
        // Without a found state the motion stays neutral, and a flash can still be added below.
        if (state.found) m = MotionFor(MotionKindOf(state.name), state.currentTime, state.duration);
    } else if (auto* animator = dynamic_cast<Animator*>(source)) {
        if (const AnimationClip* clip = animator->currentClip())
            m = MotionFor(MotionKindOf(clip->name), animator->clipTime(), clip->length);
    }
    // The stronger of the two flashes wins rather than their sum, so the value stays within 0..1.
    if (auto it = flashes_.find(KeyOf(*source)); it != flashes_.end())
        m.flash = std::max(m.flash, HitFlash(now_ - it->second));
    return m;
}

void SceneDrawer::WatchBar(const Component& bar, float value) {
    std::uint64_t key = KeyOf(bar);
    // A bar seen for the first time is only stored, so appearing half empty doesn't count as a
    // drop.
    auto [it, added] = bars_.try_emplace(key, BarMemory{value, frame_});
    // The margin swallows rounding noise: 0.5 to 0.49 is a drop, 0.5 to 0.49995 isn't.
    bool dropped = !added && value < it->second.value - 1e-4f;
    it->second = {value, frame_};
    if (!dropped) return;
    // The unit is the nearest object above the bar that holds an armature or an animator.
    for (Transform* t = bar.transform().parent(); t; t = t->parent()) {
        // The search covers the ancestor's whole subtree, since the animated part is often a
        // sibling of the bar. Should that subtree hold several armatures or animators, they all
        // flash.
        bool found = false;
        for (auto& a : t->gameObject().GetComponentsInChildren<ArmatureComponent>()) {
            // Keyed by the component that serves as motion source, which is the key MotionOf looks
            // up. A new drop restarts a running flash.
            flashes_[KeyOf(*a)] = now_;
            found = true;
        }
        for (auto& a : t->gameObject().GetComponentsInChildren<Animator>()) {
            flashes_[KeyOf(*a)] = now_;
            found = true;
        }
        if (found) break;
    }
}

void SceneDrawer::DrawSprite(const Drawable& d, const View& view, DrawList& out) {
    const Transform& t = d.component->transform();
    Affine2 toPx = view.Of(t);
    if (d.kind == Drawable::Kind::Sprite) {
        auto* r = static_cast<SpriteRenderer*>(d.component);
        const SpriteLook* look = looks_.Find(r->sprite);
        LookPaint paint;
        paint.tint = r->color;
        // The flip is applied after the motion, so a lunge follows the facing: an offset of 0.3 to
        // the right goes left on a sprite mirrored in x.
        Affine2 local = Affine2::Scaling({r->flipX ? -1.0f : 1.0f, r->flipY ? -1.0f : 1.0f});
        // Bars are kept out of the unit's motion and flash, so they stay steady and readable while
        // it moves. A sprite without a look does move, as a placeholder.
        if (!look || !look->bar) {
            Motion m = MotionOf(d);
            Vec2 size = look ? look->size : Vec2{1, 1};
            local = local * Affine2::Translation({m.offset.x * size.x, m.offset.y * size.y}) *
                    Affine2::Rotation(m.rotation);
            paint.tint.a *= m.alpha;
            paint.flash = m.flash;
        }
        if (paint.tint.a <= 0) return;
        const SpriteLook& placed = look ? *look : PlaceholderLook();
        // Read from right to left: the look's box is placed about its pivot, moved and flipped in
        // local units, then taken to pixels.
        DrawLook(look, r->sprite, toPx * local * BoxToLocal(placed.size, placed.pivot), paint, out);
        return;
    }
    auto* armature = static_cast<ArmatureComponent*>(d.component);
    Motion m = MotionOf(d);
    LookPaint paint;
    paint.tint.a = m.alpha;
    paint.flash = m.flash;
    if (paint.tint.a <= 0) return;
    auto layers = looks_.ForArmature(armature->armatureName);
    if (layers.empty()) {
        Missing(armature->armatureName);
        const SpriteLook& p = PlaceholderLook();
        // A pivot at the bottom centre makes the placeholder stand on the object's position.
        EmitPlaceholder(armature->armatureName, toPx * BoxToLocal(p.size, {0.5f, 0}), paint, out);
        return;
    }
    for (const SpriteLook* look : layers) {
        // Offsets are shares of the look, so each layer scales them by its own size: 0.3 on a look
        // 2 units wide moves it 0.6 units. Layers of different sizes therefore shift by different
        // distances.
        Affine2 local = Affine2::Translation({m.offset.x * look->size.x, m.offset.y * look->size.y}) *
                        Affine2::Rotation(m.rotation) * BoxToLocal(look->size, look->pivot);
        EmitLook(*look, toPx * local, paint, out);
    }
}

void SceneDrawer::DrawWorldImage(const Drawable& d, const View& view, DrawList& out) {
    auto* image = static_cast<Image*>(d.component);
    const SpriteLook* look = image->sprite.empty() ? &PlainLook() : looks_.Find(image->sprite);
    Vec2 size = look ? look->size : Vec2{1, 1};
    Vec2 pivot = look ? look->pivot : Vec2{0.5f, 0.5f};
    // A RectTransform overrides the look's size and pivot, so the layout decides how large the
    // picture is and stretches it if the proportions differ.
    if (auto rt = image->GetComponent<RectTransform>()) {
        size = rt->sizeDelta;
        pivot = rt->pivot;
    }
    LookPaint paint;
    paint.tint = image->color;
    if (NotInteractable(image->gameObject())) paint.tint = Times(paint.tint, kDisabledTint);
    paint.fillAmount = image->fillAmount;
    DrawLook(look, image->sprite, view.Of(image->transform()) * BoxToLocal(size, pivot), paint, out);
}

void SceneDrawer::DrawWorldLabel(const Drawable& d, const View& view, DrawList& out) {
    auto* label = static_cast<Label*>(d.component);
    if (label->text.empty() || label->color.a <= 0) return;
    const Transform& t = label->transform();
    float size = label->fontSize > 0 ? label->fontSize : kWorldLabelSize;
    TextItem text;
    text.runs = ParseRichText(label->text);
    text.at = view.Px(t.position());
    // A size of 0.3 at scale 1 and 60 pixels per unit gives 18 pixels. The absolute value keeps a
    // vertically mirrored parent from making the size negative.
    text.px = size * std::fabs(t.lossyScale().y) * view.PixelsPerUnit();
    text.alignment = label->alignment;
    text.color = label->color;
    // Text under 4 pixels would be unreadable and is left out.
    if (text.px >= 4) out.Text(std::move(text));
}

void SceneDrawer::DrawInterface(DrawList& out) {
    const float height = static_cast<float>(Screen::height());
    ForEachUiNode([&](const UiNode& node) {
        const float ppu = node.pixelsPerUnit;
        const UiRect& r = node.rect;
        // Interface rectangles have y up and pixels have y down, hence the negative height. At 2
        // pixels per unit on a 600 high screen, a rectangle from y = 10 with height 50 has its
        // bottom at 580 and its top at 480.
        Affine2 box{r.size.x * ppu, 0, 0, -r.size.y * ppu, r.min.x * ppu, height - r.min.y * ppu};
        const Image* image = nullptr;
        const Button* button = nullptr;
        const Label* label = nullptr;
        ArmatureComponent* armature = nullptr;
        // If an object has several enabled components of one kind, the last is used.
        for (auto& owned : node.object->Components()) {
            Component* c = owned.get();
            if (!c->isActiveAndEnabled()) continue;
            if (auto* i = ComponentAs<Image>(c, owned.type)) image = i;
            if (auto* b = ComponentAs<Button>(c, owned.type)) button = b;
            if (auto* l = ComponentAs<Label>(c, owned.type)) label = l;
            if (auto* a = ComponentAs<ArmatureComponent>(c, owned.type)) armature = a;
        }
        bool greyed = button && !button->interactable;
        if (image) {
            const SpriteLook* look = image->sprite.empty() ? &PlainLook() : looks_.Find(image->sprite);
            LookPaint paint;
            paint.tint = greyed ? Times(image->color, kDisabledTint) : image->color;
            paint.fillAmount = image->fillAmount;
            DrawLook(look, image->sprite, box, paint, out);
        } else if (button) {
            // A button without an image borrows a shared look. If that look doesn't exist nothing
            // is drawn, with no placeholder and no warning.
            if (const SpriteLook* look = looks_.Find("ui/button")) {
                LookPaint paint;
                if (greyed) paint.tint = kDisabledTint;
                EmitLook(*look, box, paint, out);
            }
        }
        // Items are painted in the order added, so the armature covers the image and the label
        // covers both.
        if (armature) DrawInterfaceArmature(*armature, r, ppu, height, out);
        // A label on a button, or on a child of one, greys with it.
        if (!greyed && label) {
            // Just the direct parent is asked; a label nested deeper under a button keeps its
            // colour.
            if (Transform* parent = node.object->transform().parent()) greyed = NotInteractable(parent->gameObject());
        }
        if (label && !label->text.empty() && label->color.a > 0) {
            TextItem text;
            text.runs = ParseRichText(label->text);
            // Text is placed by the top-left corner of its rectangle, so the upper edge is used
            // here, unlike the box above.
            text.at = {r.min.x * ppu, height - r.max().y * ppu};
            text.box = {r.size.x * ppu, r.size.y * ppu};
            // Without a font size, the text takes three quarters of the rectangle's height up to a
            // cap: at scale 1 a height of 40 gives 30 units, and a height of 100 gives 40 rather
            // than 75.
            float units = label->fontSize > 0 ? label->fontSize * node.scale
                                              : std::min(r.size.y * 0.75f, kUiLabelMax * node.scale);
            text.px = units * ppu;
            text.alignment = label->alignment;
            text.color = greyed ? Times(label->color, kDisabledTint) : label->color;
            text.wrap = true;
            if (text.px >= 4) out.Text(std::move(text));
        }
    });
}

void SceneDrawer::DrawInterfaceArmature(ArmatureComponent& armature, const UiRect& r, float ppu, float height,
                                        DrawList& out) {
    // A picture of a unit in a panel: its look, as large as fits the rectangle, kept in shape
    // and centred, moving with its animation.
    Motion m = MotionOf(Drawable{Drawable::Kind::Armature, 0, 0, 0, &armature, &armature});
    LookPaint paint;
    paint.tint.a = m.alpha;
    paint.flash = m.flash;
    // An empty rectangle would give a fit of zero or less, so it is skipped together with fully
    // faded units.
    if (paint.tint.a <= 0 || r.size.x <= 0 || r.size.y <= 0) return;
    auto layers = looks_.ForArmature(armature.armatureName);
    const Vec2 size = layers.empty() ? PlaceholderLook().size : layers.front()->size;
    // The first layer's size sets the proportions for the whole stack. A look of 1 by 2 in a
    // rectangle of 200 by 100 fits at min(200, 50) = 50, so it is drawn 50 by 100 with 75 units
    // free on either side.
    const float fit = std::min(r.size.x / size.x, r.size.y / size.y);
    const Vec2 drawn = size * fit;
    const Vec2 at{r.center().x - drawn.x / 2, r.center().y - drawn.y / 2};
    const Affine2 box{drawn.x * ppu, 0, 0, -drawn.y * ppu, at.x * ppu, height - at.y * ppu};
    if (layers.empty()) {
        Missing(armature.armatureName);
        EmitPlaceholder(armature.armatureName, box, paint, out);
        return;
    }
    // The offset is already a share of the box, so it is applied inside the box without
    // multiplying by a size.
    for (const SpriteLook* look : layers)
        EmitLook(*look, box * Affine2::Translation({m.offset.x, m.offset.y}), paint, out);
}

void SceneDrawer::Build(World& world, DrawList& out) {
    // The frame number lets WatchBar mark which bars were seen, and now_ must be set before a
    // flash is stored or measured.
    ++frame_;
    now_ = static_cast<float>(world.time().time);
    View view;
    view.width = static_cast<float>(Screen::width());
    view.height = static_cast<float>(Screen::height());
    Color background{0.19f, 0.30f, 0.47f, 1};
    if (Camera* camera = Camera::main()) {
        view.position = camera->transform().position();
        view.rotation = camera->transform().rotation();
        // A size of zero or less would break the division in the view's mapping, so the default
        // replaces it.
        view.size = camera->orthographicSize > 0 ? camera->orthographicSize : kDefaultViewSize;
        background = camera->backgroundColor;
    } else if (!noCameraLogged_) {
        noCameraLogged_ = true;
        Log::Warning("no camera in the loaded scenes; drawing the default view");
    }
    out.Reset(background);

    drawables_.clear();
    seq_ = 0;
    for (auto& scene : world.Scenes())
        for (GameObject* root : scene->RootObjects()) Collect(*root, nullptr);
    // World images and labels move to the back of the list, so bars and texts over units are never
    // hidden by a sprite, whatever its sorting order.
    auto worldSprites = std::stable_partition(drawables_.begin(), drawables_.end(), [](const Drawable& d) {
        return d.kind == Drawable::Kind::Sprite || d.kind == Drawable::Kind::Armature;
    });
    // Within one sorting order, things higher up are drawn first, so a unit at y = 1 covers one at
    // y = 2 behind it. Sequence numbers are unique, which keeps the result the same from frame to
    // frame although std::sort isn't stable.
    std::sort(drawables_.begin(), worldSprites, [](const Drawable& a, const Drawable& b) {
        if (a.order != b.order) return a.order < b.order;
        if (a.y != b.y) return a.y > b.y;
        return a.seq < b.seq;
    });
    std::sort(worldSprites, drawables_.end(), [](const Drawable& a, const Drawable& b) { return a.seq < b.seq; });
    // Bars first, so a unit whose bar dropped this frame already flashes in it.
    for (const Drawable& d : drawables_) {
        // A sprite bar shows its value through its local x scale, an image bar through its fill
        // amount. Bars on a canvas aren't watched, because Collect leaves canvases out.
        if (d.kind == Drawable::Kind::Sprite) {
            auto* r = static_cast<SpriteRenderer*>(d.component);
            const SpriteLook* look = looks_.Find(r->sprite);
            if (look && look->bar) WatchBar(*r, r->transform().localScale().x);
        } else if (d.kind == Drawable::Kind::Image) {
            auto* image = static_cast<Image*>(d.component);
            const SpriteLook* look = looks_.Find(image->sprite);
            if (look && look->bar) WatchBar(*image, image->fillAmount);
        }
    }
    for (const Drawable& d : drawables_) {
        switch (d.kind) {
            case Drawable::Kind::Sprite:
            case Drawable::Kind::Armature:
                DrawSprite(d, view, out);
                break;
            case Drawable::Kind::Image:
                DrawWorldImage(d, view, out);
                break;
            case Drawable::Kind::Label:
                DrawWorldLabel(d, view, out);
                break;
        }
    }
    // Added last, so the interface lies over the world.
    DrawInterface(out);

    // Forget bars no longer drawn, and flashes long over.
    std::erase_if(bars_, [this](const auto& entry) { return entry.second.frame < frame_ - 1; });
    // HitFlash already gives 0 at this age, so removing the entry changes nothing on screen and
    // keeps the map from growing.
    std::erase_if(flashes_, [this](const auto& entry) { return now_ - entry.second > kHitFlashSeconds; });
}

}  // namespace engine
