/*
 * Computes where each interface object stands and finds what lies under a screen point. Canvases
 * enter a shared list when enabled and leave it when disabled; ForEachUiNode picks the roots from
 * it, sorts them, and Walk goes down each tree, handing rectangle and scale from parent to child.
 * Rectangles are in canvas units, and pixelsPerUnit converts them to and from screen pixels. The
 * ray cast and UiScreenPoint both run on this walk, then turn to the main camera for buttons
 * outside the canvases.
 */
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/content/Fields.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiRaycast.h"

namespace engine {

template <>
struct EnumNames<ScaleMode> {
    static constexpr std::pair<ScaleMode, const char*> names[] = {
        {ScaleMode::ConstantPixelSize, "ConstantPixelSize"}, {ScaleMode::ScaleWithScreenSize, "ScaleWithScreenSize"}};
};

namespace {

// Enabled canvases in the order they were enabled: the interface is walked every frame and by
// every press, and must not look at every component of the world for its roots.
std::vector<Ref<Canvas>>& EnabledCanvases() {
    // Made at the first call, so the list exists no matter which canvas is enabled first.
    static std::vector<Ref<Canvas>> canvases;
    return canvases;
}

// Canvas sizes are screen sizes divided by the scale, so a scale of zero or below must not get
// through.
constexpr float kMinScale = 1e-3f;

// An inactive object ends the walk for its whole subtree. Without a RectTransform an object passes
// its parent's rectangle and scale on unchanged.
void Walk(GameObject& object, const Canvas& canvas, float pixelsPerUnit, const UiRect& parent, float parentScale,
          const std::function<void(const UiNode&)>& visit) {
    if (!object.activeInHierarchy()) return;
    Vec3 s = object.transform().localScale();
    UiRect rect = parent;
    float scale = parentScale;
    if (auto rt = object.GetComponent<RectTransform>()) {
        rect = rt->Place(parent, parentScale, {s.x, s.y});
        // Just the vertical scale is handed down as the length scale: a local scale of (2, 3)
        // widens this rectangle by 2, but the children's own offsets and sizes grow by 3 in both
        // directions. FindUiPlacement applies the same rule, so the two must change together.
        scale = parentScale * std::fabs(s.y);
    }
    visit(UiNode{&object, &canvas, rect, scale, pixelsPerUnit});
    for (Transform* child : object.transform().children())
        Walk(child->gameObject(), canvas, pixelsPerUnit, rect, scale, visit);
}

}  // namespace

void CanvasScaler::Describe(Fields& f) {
    f("uiScaleMode", uiScaleMode);
    f("scaleFactor", scaleFactor);
    f("referenceResolution", referenceResolution);
    f("matchWidthOrHeight", matchWidthOrHeight);
}

// For a reference of 800x600 and a screen of 1600x600, w is 1 and h is 0: a match of 0 gives a
// factor of 2, a match of 1 gives 1, and 0.5 gives about 1.41. A reference with a side of zero or
// less falls back to the fixed scaleFactor.
float CanvasScaler::ScaleFor(int screenWidth, int screenHeight) const {
    float factor = scaleFactor;
    if (uiScaleMode == ScaleMode::ScaleWithScreenSize && referenceResolution.x > 0 && referenceResolution.y > 0) {
        // Mixed in log space, so a screen twice as wide and half as high comes out even.
        float w = std::log2(static_cast<float>(screenWidth) / referenceResolution.x);
        float h = std::log2(static_cast<float>(screenHeight) / referenceResolution.y);
        factor = std::exp2(w + (h - w) * Clamp01(matchWidthOrHeight));
    }
    // A screen width of 0 makes the logarithm infinite and the mix not a number, which ends here
    // as 1.
    return std::isfinite(factor) ? std::max(factor, kMinScale) : 1.0f;
}

void Canvas::Describe(Fields& f) { f("sortingOrder", sortingOrder); }

// Appending keeps the order of enabling, which later decides between canvases of equal
// sortingOrder.
void Canvas::OnEnable() { EnabledCanvases().emplace_back(this); }

void Canvas::OnDisable() {
    // Entries whose canvas no longer exists are dropped along with this one.
    std::erase_if(EnabledCanvases(), [this](const Ref<Canvas>& c) { return !c || c.Get() == this; });
}

float Canvas::scaleFactor() const {
    auto scaler = GetComponent<CanvasScaler>();
    return scaler ? scaler->ScaleFor(Screen::width(), Screen::height()) : 1.0f;
}

Vec2 Canvas::size() const {
    float scale = scaleFactor();
    return {static_cast<float>(Screen::width()) / scale, static_cast<float>(Screen::height()) / scale};
}

void RectTransform::Describe(Fields& f) {
    f("anchorMin", anchorMin);
    f("anchorMax", anchorMax);
    f("anchoredPosition", anchoredPosition);
    f("sizeDelta", sizeDelta);
    f("pivot", pivot);
}

// Worked in one direction: a parent from 0 to 400 with parentScale 2, both anchors 0.5, sizeDelta
// 100, pivot 0.5 and anchoredPosition 20 gives lo 200 and span 0. The size is 200, the pivot point
// 240, and the rectangle runs from 140 to 340. With anchors 0 and 1 the span is the parent's full
// width, and sizeDelta is added to it.
UiRect RectTransform::Place(const UiRect& parent, float parentScale, Vec2 scale) const {
    Vec2 lo{parent.min.x + parent.size.x * anchorMin.x, parent.min.y + parent.size.y * anchorMin.y};
    Vec2 hi{parent.min.x + parent.size.x * anchorMax.x, parent.min.y + parent.size.y * anchorMax.y};
    Vec2 span = hi - lo;
    // The anchor span comes from the parent already scaled; the own parts still need its scale.
    Vec2 size{(span.x + sizeDelta.x * parentScale) * std::fabs(scale.x),
              (span.y + sizeDelta.y * parentScale) * std::fabs(scale.y)};
    // The object's own scale is left out of the pivot point, so scaling grows or shrinks the
    // rectangle around its pivot.
    Vec2 at{lo.x + span.x * pivot.x + anchoredPosition.x * parentScale,
            lo.y + span.y * pivot.y + anchoredPosition.y * parentScale};
    return UiRect{{at.x - size.x * pivot.x, at.y - size.y * pivot.y}, size};
}

void ForEachUiNode(const std::function<void(const UiNode&)>& visit) {
    World* world = World::CurrentOrNull();
    if (!world) return;
    // The roots are gathered before the first visit, so the visitor does not run while the shared
    // canvas list is being iterated.
    std::vector<Canvas*> roots;
    for (const Ref<Canvas>& ref : EnabledCanvases()) {
        Canvas* c = ref.Get();
        if (!c || c->destroyed() || !c->isActiveAndEnabled() || c->scene().world() != world) continue;
        Transform* parent = c->transform().parent();
        // The search starts at the parent so that a canvas cannot find itself. A nested canvas is
        // reached by the walk of the outer one, and listing it here too would visit its objects
        // twice.
        if (parent && parent->gameObject().GetComponentInParent<Canvas>()) continue;
        roots.push_back(c);
    }
    // The sort must be stable, or canvases with equal sortingOrder could change places from one
    // frame to the next.
    std::stable_sort(roots.begin(), roots.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    for (Canvas* c : roots) {
        // The root's factor holds for the whole tree; a scaler on a nested canvas is not
        // consulted.
        float pixelsPerUnit = c->scaleFactor();
        UiRect whole{{0, 0},
                     {static_cast<float>(Screen::width()) / pixelsPerUnit,
                      static_cast<float>(Screen::height()) / pixelsPerUnit}};
        // The canvas itself fills the screen whatever its own rectangle says.
        visit(UiNode{&c->gameObject(), c, whole, 1, pixelsPerUnit});
        for (Transform* child : c->transform().children())
            Walk(child->gameObject(), *c, pixelsPerUnit, whole, 1, visit);
    }
}

// A Slider alone does not count: a press reaches it through an Image or Label on it or below it,
// from which WidgetOf climbs to the slider.
bool IsUiHitTarget(const GameObject& object) {
    for (auto& owned : object.Components()) {
        Component* c = owned.get();
        if (!c->isActiveAndEnabled()) continue;
        if (ComponentAs<Image>(c, owned.type) || ComponentAs<Label>(c, owned.type) ||
            ComponentAs<Button>(c, owned.type))
            return true;
    }
    return false;
}

namespace {

// A sizeDelta of 2x1 at world scale 3 gives a box of 6x3; with a centred pivot at position (10, 5)
// its lower corner is (7, 3.5).
UiRect WorldBox(const Button& button) {
    const Transform& t = button.transform();
    Vec2 size{1, 1};
    Vec2 pivot{0.5f, 0.5f};
    if (auto rt = button.GetComponent<RectTransform>()) {
        size = rt->sizeDelta;
        pivot = rt->pivot;
    }
    Vec3 scale = t.lossyScale();
    size = {std::fabs(size.x * scale.x), std::fabs(size.y * scale.y)};
    Vec2 min = t.position().xy() - Vec2{size.x * pivot.x, size.y * pivot.y};
    return UiRect{min, size};
}

}  // namespace

std::vector<Ref<GameObject>> UiRaycastAll(Vec2 screen) {
    std::vector<Ref<GameObject>> hits;
    ForEachUiNode([&](const UiNode& node) {
        Vec2 p = screen / node.pixelsPerUnit;
        if (node.rect.Contains(p) && IsUiHitTarget(*node.object)) hits.emplace_back(node.object);
    });
    std::reverse(hits.begin(), hits.end());

    World* world = World::CurrentOrNull();
    const Camera* camera = Camera::main();
    if (!world || !camera) return hits;
    const Vec2 point = camera->ScreenToWorldPoint(Vec3(screen)).xy();
    // Marks where the world's buttons begin, so that the second reversal leaves the canvas hits in
    // front: canvas hits B, A followed by world buttons c, d end as B, A, d, c.
    const std::size_t firstWorld = hits.size();
    for (const Ref<Button>& b : world->FindObjectsOfType<Button>()) {
        // Buttons below a canvas belong to the walk above and must not be tested again in world
        // space.
        if (!b->isActiveAndEnabled() || b->GetComponentInParent<Canvas>()) continue;
        if (WorldBox(*b).Contains(point)) hits.emplace_back(&b->gameObject());
    }
    std::reverse(hits.begin() + static_cast<std::ptrdiff_t>(firstWorld), hits.end());
    return hits;
}

bool UiScreenPoint(const GameObject& object, Vec2& screen) {
    bool found = false;
    ForEachUiNode([&](const UiNode& node) {
        // The walk cannot be stopped early, so after the first match the remaining nodes return at
        // once.
        if (found || node.object != &object) return;
        screen = node.rect.center() * node.pixelsPerUnit;
        found = true;
    });
    if (found) return true;
    auto button = object.GetComponent<Button>();
    const Camera* camera = Camera::main();
    // A button below a canvas that the walk did not reach is not shown, so it gets no world
    // position either. On a false result `screen` keeps its old value.
    if (!button || !object.activeInHierarchy() || object.GetComponentInParent<Canvas>() || !camera) return false;
    screen = camera->WorldToScreenPoint(Vec3(WorldBox(*button).center())).xy();
    return true;
}

}  // namespace engine
