#include "engine/ui/UiPointer.h"

#include <cmath>

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiRaycast.h"

namespace engine {
namespace {

constexpr int kPrimary = 0;

UiPointer::Target WidgetOf(GameObject& hit) {
    for (Transform* t = &hit.transform(); t; t = t->parent()) {
        GameObject& go = t->gameObject();
        UiPointer::Target found;
        if (auto b = go.GetComponent<Button>(); b && b->isActiveAndEnabled()) found.button = b;
        if (auto s = go.GetComponent<Slider>(); s && s->isActiveAndEnabled()) found.slider = s;
        if (found.button || found.slider) return found;
    }
    return {};
}

bool WorldBoxContains(const Button& button, Vec2 point) {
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
    return point.x >= min.x && point.y >= min.y && point.x <= min.x + size.x && point.y <= min.y + size.y;
}

Ref<Button> WorldButtonAt(Vec2 screen) {
    World* world = World::CurrentOrNull();
    const Camera* camera = Camera::main();
    if (!world || !camera) return {};
    Vec2 point = camera->ScreenToWorldPoint(Vec3(screen)).xy();
    Ref<Button> found;
    // The one made last is drawn over the others.
    for (const Ref<Button>& b : world->FindObjectsOfType<Button>()) {
        if (!b->isActiveAndEnabled() || b->GetComponentInParent<Canvas>()) continue;
        if (WorldBoxContains(*b, point)) found = b;
    }
    return found;
}

// The slider's share 0..1 at a screen point, from its rectangle.
bool ShareAlong(const Slider& slider, Vec2 screen, float& share) {
    bool found = false;
    ForEachUiNode([&](const UiNode& node) {
        if (found || node.object != &slider.gameObject() || node.rect.size.x <= 0) return;
        share = (screen.x / node.pixelsPerUnit - node.rect.min.x) / node.rect.size.x;
        found = true;
    });
    return found;
}

}  // namespace

UiPointer& UiPointer::Of(World& world) {
    if (auto* pointer = world.GetSystem<UiPointer>()) return *pointer;
    Input::Of(world);
    return world.AddSystem<UiPointer>();
}

UiPointer::Target UiPointer::At(Vec2 screen) {
    std::vector<Ref<GameObject>> hits = UiRaycastAll(screen);
    if (!hits.empty()) return hits.front() ? WidgetOf(*hits.front()) : Target{};
    return {WorldButtonAt(screen), {}};
}

void UiPointer::BeforeUpdate() {
    World* world = World::CurrentOrNull();
    InputSystem* input = world ? world->GetSystem<InputSystem>() : nullptr;
    if (!input) return;
    Vec2 at = input->pointerPosition();
    if (input->ButtonDown(kPrimary)) {
        Target target = At(at);
        pressed_ = target.button;
        dragged_ = target.slider && target.slider->interactable ? target.slider : Ref<Slider>();
    }
    if (dragged_ && (input->ButtonHeld(kPrimary) || input->ButtonDown(kPrimary))) {
        float share = 0;
        if (ShareAlong(*dragged_, at, share)) dragged_->SetNormalizedValue(share);
    }
    if (input->ButtonUp(kPrimary)) {
        Ref<Button> pressed = pressed_;
        pressed_ = nullptr;
        dragged_ = nullptr;
        if (pressed && At(at).button == pressed) pressed->Click();
    }
}

}  // namespace engine
