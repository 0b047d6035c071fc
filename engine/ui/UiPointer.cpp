/*
 * Turns the primary pointer's state into button clicks and slider movement once per frame. A press
 * looks up the widget under the pointer and remembers it, holding moves the remembered slider, and
 * a release looks again and clicks if the same button is found. Press, hold and release are
 * handled in that order, so all of them can happen in one frame.
 */
#include "engine/ui/UiPointer.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/PointerDrag.h"
#include "engine/ui/UiRaycast.h"

namespace engine {
namespace {

constexpr int kPrimary = 0;

// A button that is not interactable still ends the climb, so the press does not pass to a parent's
// widget; Click itself then refuses.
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

// The slider's share 0..1 at a screen point, from its rectangle.
bool ShareAlong(const Slider& slider, Vec2 screen, float& share) {
    bool found = false;
    ForEachUiNode([&](const UiNode& node) {
        if (found || node.object != &slider.gameObject() || node.rect.size.x <= 0) return;
        // At pixel 300 with 2 pixels per unit the pointer is at 150 units; on a rectangle starting
        // at 100 and 200 wide that is 0.25. The share may fall outside 0..1, and
        // SetNormalizedValue limits it.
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
    // Just the topmost hit counts, so an image without a widget covers a button beneath it.
    return !hits.empty() && hits.front() ? WidgetOf(*hits.front()) : Target{};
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
    // ButtonDown is asked too, so a press already released within the frame still moves the
    // slider.
    if (dragged_ && (input->ButtonHeld(kPrimary) || input->ButtonDown(kPrimary))) {
        float share = 0;
        if (ShareAlong(*dragged_, at, share)) dragged_->SetNormalizedValue(share);
    }
    if (input->ButtonUp(kPrimary)) {
        // The state is cleared before Click, so handlers run with the press already finished.
        Ref<Button> pressed = pressed_;
        pressed_ = nullptr;
        dragged_ = nullptr;
        // A press that became a drag (an item carried away and back) is no tap.
        const PointerDrag* drag = world->GetSystem<PointerDrag>();
        if (pressed && At(at).button == pressed && !(drag && drag->pressDragged())) pressed->Click();
    }
}

}  // namespace engine
