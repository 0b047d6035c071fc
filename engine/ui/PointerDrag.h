#pragma once
// Dragging over the interface: a press on an interface element whose object (or the nearest
// parent) has a drag handler, then a move of the pointer while the button stays down, becomes
// a drag: begin, a move every frame the pointer moved, and an end when the button goes up.
// On release the drop handler of the topmost element under the pointer that has one (on itself
// or the nearest parent) hears the drop first; the drag handler's end comes after it.
//
// Elements without a handler above them let the pointer through: a count label drawn over an
// item's picture, or a dragged copy over the slot it is let go on, do not stand in the way.
//
// What it assumes and why:
//  - One drag at a time, by the first button that went down (0 primary, 1 secondary, 2
//    middle); other buttons are ignored until it is up again.
//  - A drag begins once the pointer is `dragThreshold` pixels from where it went down, so a
//    tap never drags. The begin and the first move come in the same frame, and the moves'
//    deltas add up to the pointer's way since the press: an overlay moved by them stays under
//    the pointer exactly.
//  - Handlers are found by interface: a component implements IDragHandler or IDropHandler.
//    A handler that is disabled or goes while its drag runs hears no more of it; the drop is
//    still delivered.
//  - It runs at the start of the frame's updates, after the input latch, so components'
//    updates of the frame already see what a drag changed.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/World.h"

namespace engine {

struct PointerEventData {
    int button = 0;
    Vec2 position{};              // screen pixels from the bottom-left
    Vec2 pressPosition{};         // where the button went down
    Vec2 delta{};                 // since the previous drag event
    Ref<GameObject> pointerDrag;  // the object whose handler the drag belongs to
};

class IDragHandler {
   public:
    virtual ~IDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& e) = 0;
    virtual void OnDrag(PointerEventData& e) = 0;
    virtual void OnEndDrag(PointerEventData& e) = 0;
};

class IDropHandler {
   public:
    virtual ~IDropHandler() = default;
    virtual void OnDrop(PointerEventData& e) = 0;
};

class PointerDrag final : public WorldSystem {
   public:
    // The world's, added (behind the input system, which it adds first when missing) the first
    // time it is asked for.
    static PointerDrag& Of(World& world);

    float dragThreshold = 10;  // screen pixels

    void BeforeUpdate() override;

    // A drag is under way (begun, its button not yet up).
    bool dragging() const { return dragging_; }
    // The last press became a drag: from the drag's begin until the next press. A tap on a
    // button is not a tap when its press was dragged away and back.
    bool pressDragged() const { return pressDragged_; }

    // The first active and enabled component on `object` or its parents that implements T.
    template <class T>
    static Component* HandlerAbove(GameObject& object) {
        for (Transform* t = &object.transform(); t; t = t->parent())
            for (auto& owned : t->gameObject().Components())
                if (owned->isActiveAndEnabled() && ComponentAs<T>(owned.get(), owned.type)) return owned.get();
        return nullptr;
    }

   private:
    template <class T>
    static Component* TopmostHandler(Vec2 screen);
    IDragHandler* Handler() const;
    void Begin(Vec2 at);
    void Move(Vec2 at);
    void Release(Vec2 at);
    void Reset();

    int button_ = -1;  // the button of the press being watched; -1 none
    bool dragging_ = false;
    bool pressDragged_ = false;
    Ref<Component> handler_;
    Vec2 press_{};
    Vec2 last_{};
};

}  // namespace engine
