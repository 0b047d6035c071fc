/*
 * Finds one object's rectangle by climbing to its topmost enabled canvas and then applying each
 * RectTransform on the way back down. PlaceOverlay and MoveOverlay write the RectTransform of an
 * element directly below the root canvas, where canvas units and anchored positions coincide.
 */
#include "engine/ui/UiPlacement.h"

#include <cmath>
#include <vector>

#include "engine/camera/Camera.h"

namespace engine {

std::optional<UiPlacement> FindUiPlacement(const GameObject& object) {
    if (!object.activeInHierarchy()) return std::nullopt;
    // The chain up to the topmost canvas: a canvas below another is part of that one's tree.
    std::vector<const GameObject*> chain;
    Canvas* root = nullptr;
    std::size_t rootAt = 0;
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        const GameObject& go = t->gameObject();
        chain.push_back(&go);
        if (auto c = go.GetComponent<Canvas>(); c && c->isActiveAndEnabled()) {
            // Overwritten at each enabled canvas on the way up, so the topmost one remains.
            root = c.Get();
            rootAt = chain.size() - 1;
        }
    }
    if (!root) return std::nullopt;
    UiPlacement p;
    p.canvas = root;
    p.pixelsPerUnit = root->scaleFactor();
    // The canvas fills the screen whatever its own rectangle says; below it the walk is the
    // interface's own: a RectTransform places an object in its parent, without one it fills it.
    p.rect = {{0, 0},
              {static_cast<float>(Screen::width()) / p.pixelsPerUnit,
               static_cast<float>(Screen::height()) / p.pixelsPerUnit}};
    p.scale = 1;
    // The chain runs from the object upwards, so counting down goes from the canvas's child to the
    // object: for object, panel, canvas, rootAt is 2 and i takes 1, then 0. If the object is the
    // root canvas itself, the loop does not run and the rectangle stays the full screen.
    for (std::size_t i = rootAt; i-- > 0;) {
        const GameObject& go = *chain[i];
        if (auto rt = go.GetComponent<RectTransform>()) {
            Vec3 s = go.transform().localScale();
            p.rect = rt->Place(p.rect, p.scale, {s.x, s.y});
            p.scale *= std::fabs(s.y);
        }
    }
    return p;
}

bool ScreenPointInside(const GameObject& object, Vec2 screen) {
    std::optional<UiPlacement> p = FindUiPlacement(object);
    return p && p->ContainsScreen(screen);
}

void PlaceOverlay(GameObject& element, Canvas& canvas, const UiRect& rect) {
    Canvas* root = &canvas;
    for (Transform* t = canvas.transform().parent(); t; t = t->parent())
        if (auto c = t->gameObject().GetComponent<Canvas>()) root = c.Get();
    Transform& top = root->transform();
    if (element.transform().parent() != &top) element.transform().SetParent(&top, false);
    // Done at each call, so placing an overlay again also raises it above siblings added since.
    element.transform().SetAsLastSibling();
    auto rt = element.GetComponent<RectTransform>();
    RectTransform& r = rt ? *rt : element.AddComponent<RectTransform>();
    const Vec3 s = element.transform().localScale();
    // Place multiplies the size by the element's own scale, so it is divided out here: a width of
    // 100 at scale 2 is stored as 50 and comes out as 100. A scale of 0 counts as 1 to avoid
    // dividing by zero.
    const float sx = std::fabs(s.x) > 0 ? std::fabs(s.x) : 1;
    const float sy = std::fabs(s.y) > 0 ? std::fabs(s.y) : 1;
    r.anchorMin = r.anchorMax = {0, 0};
    r.pivot = {0.5f, 0.5f};
    r.anchoredPosition = rect.center();
    r.sizeDelta = {rect.size.x / sx, rect.size.y / sy};
}

void MoveOverlay(GameObject& element, Vec2 screenDelta) {
    auto rt = element.GetComponent<RectTransform>();
    std::optional<UiPlacement> p = FindUiPlacement(element);
    if (!rt || !p) return;
    // With 2 pixels per unit, a movement of 10 pixels is 5 units. This follows the pointer exactly
    // for a direct child of the root canvas, where no parent scale applies.
    rt->anchoredPosition += screenDelta / p->pixelsPerUnit;
}

}  // namespace engine
