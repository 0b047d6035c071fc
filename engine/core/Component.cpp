/*
 * Passes a component's requests on to the World that runs its object's scene: routines, delayed
 * calls, and changes of the enabled and idle flags. Flags are stored here first and the world is
 * told afterwards, so it reads the new state. Where there is no owner or no world, routine and
 * delayed-call requests have no effect beyond the error StartRoutine logs for an owned component.
 */
#include "engine/core/Component.h"

#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

namespace engine {

namespace {
// The world an object's scene runs in; none for the objects of a template, which never run.
World* WorldOf(const GameObject* object) { return object ? object->scene().world() : nullptr; }
}  // namespace

Component::~Component() = default;

Scene& Component::scene() const { return owner_->scene(); }
const std::string& Component::name() const { return owner_->name(); }

void Component::SetEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    // On an inactive object, or in a scene that is not running, only the flag changes.
    if (owner_ && owner_->scene().running() && owner_->activeInHierarchy()) {
        owner_->scene().world()->ComponentEnabledChanged(*this);
    }
}

void Component::SetHookIdle(HookBits hook, bool idle) {
    // With idleHooks_ at 1, idling kHookLateUpdate gives 1 | 4 = 5; waking kHookUpdate then gives
    // 5 & ~1 = 4.
    const auto bits = static_cast<std::uint8_t>(idle ? idleHooks_ | hook : idleHooks_ & ~hook);
    if (bits == idleHooks_) return;
    idleHooks_ = bits;
    if (registered_) owner_->scene().world()->HookIdleChanged(*this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
    World* world = WorldOf(owner_);
    if (!world) {
        if (owner_) Log::Error("Sequence not started: object '" + owner_->Path() + "' is inactive");
        return {};
    }
    return world->StartRoutine(*this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle& handle) {
    if (World* world = WorldOf(owner_); world && handle) world->StopRoutine(handle);
    // Cleared even when there was no world to ask, so the caller never keeps a stale handle.
    handle = {};
}

void Component::StopAllRoutines() {
    if (World* world = WorldOf(owner_)) world->StopRoutinesOf(*this);
}

void Component::Invoke(std::string_view method, float delaySeconds) {
    if (World* world = WorldOf(owner_)) world->Invoke(*this, method, delaySeconds);
}

void Component::CancelInvoke(std::string_view method) {
    if (World* world = WorldOf(owner_)) world->CancelInvoke(*this, method);
}

bool Component::IsInvoking(std::string_view method) const {
    World* world = WorldOf(owner_);
    return world && world->IsInvoking(*this, method);
}

}  // namespace engine
