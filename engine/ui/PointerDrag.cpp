/*
 * Turns the input system's button and pointer state, looked at once per BeforeUpdate, into calls
 * on drag and drop handlers. A press goes through three states: none watched (button_ is -1),
 * watched but still within the threshold, and dragging. Begin, Move and Release carry it along,
 * and Reset returns it to the first.
 */
#include "engine/ui/PointerDrag.h"

#include "engine/input/Input.h"
#include "engine/ui/UiRaycast.h"

namespace engine {

PointerDrag& PointerDrag::Of(World& world) {
    if (auto* drag = world.GetSystem<PointerDrag>()) return *drag;
    Input::Of(world);
    return world.AddSystem<PointerDrag>();
}

template <class T>
Component* PointerDrag::TopmostHandler(Vec2 screen) {
    for (const Ref<GameObject>& hit : UiRaycastAll(screen))
        if (hit)
            if (Component* c = HandlerAbove<T>(*hit)) return c;
    return nullptr;
}

// Looked up anew before each call, because the previous callback may have disabled or destroyed
// the component.
IDragHandler* PointerDrag::Handler() const {
    Component* c = handler_.Get();
    if (!c || c->destroyed() || !c->isActiveAndEnabled()) return nullptr;
    return ComponentAs<IDragHandler>(c);
}

void PointerDrag::BeforeUpdate() {
    World* world = World::CurrentOrNull();
    InputSystem* input = world ? world->GetSystem<InputSystem>() : nullptr;
    if (!input) return;
    const Vec2 at = input->pointerPosition();
    if (button_ < 0) {
        for (int b = 0; b < InputSystem::kButtons; ++b) {
            if (!input->ButtonDown(b)) continue;
            // Cleared by a press even when no handler lies under it, so a plain tap never inherits
            // an earlier drag.
            pressDragged_ = false;
            // A press and a release between two frames is a tap: nothing to drag.
            if (input->ButtonUp(b) && !input->ButtonHeld(b)) break;
            Component* handler = TopmostHandler<IDragHandler>(at);
            if (!handler) break;
            button_ = b;
            handler_ = handler;
            press_ = last_ = at;
            break;
        }
        if (button_ < 0) return;
    }
    if (!dragging_) {
        if (Vec2::Distance(at, press_) >= dragThreshold) Begin(at);
    } else if (at != last_) {
        Move(at);
    }
    // A button released and pressed again between two frames is both up and held, and the drag
    // carries on.
    if (input->ButtonUp(button_) && !input->ButtonHeld(button_)) Release(at);
}

void PointerDrag::Begin(Vec2 at) {
    dragging_ = true;
    pressDragged_ = true;
    last_ = at;
    PointerEventData e{button_, at, press_, at - press_, {}};
    if (Component* c = handler_.Get()) e.pointerDrag = &c->gameObject();
    if (IDragHandler* h = Handler()) h->OnBeginDrag(e);
    // Set again because OnBeginDrag receives the event by mutable reference. Pressed at x 100 and
    // seen at 106, then 112, a drag begins with delta 12.
    e.delta = at - press_;
    if (IDragHandler* h = Handler()) h->OnDrag(e);
}

void PointerDrag::Move(Vec2 at) {
    PointerEventData e{button_, at, press_, at - last_, {}};
    last_ = at;
    if (Component* c = handler_.Get()) e.pointerDrag = &c->gameObject();
    if (IDragHandler* h = Handler()) h->OnDrag(e);
}

void PointerDrag::Release(Vec2 at) {
    const bool dragged = dragging_;
    const Ref<Component> handler = handler_;
    PointerEventData e{button_, at, press_, at - last_, {}};
    if (Component* c = handler.Get()) e.pointerDrag = &c->gameObject();
    // State is cleared before the callbacks, so dragging() is already false inside OnDrop and
    // OnEndDrag; the local copies keep what they need.
    Reset();
    if (!dragged) return;
    if (Component* drop = TopmostHandler<IDropHandler>(at)) ComponentAs<IDropHandler>(drop)->OnDrop(e);
    // The drop may have taken the handler away.
    if (Component* c = handler.Get(); c && !c->destroyed() && c->isActiveAndEnabled())
        if (IDragHandler* h = ComponentAs<IDragHandler>(c)) h->OnEndDrag(e);
}

void PointerDrag::Reset() {
    button_ = -1;
    dragging_ = false;
    handler_ = nullptr;
}

}  // namespace engine
