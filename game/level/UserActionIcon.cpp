/*
 * Moves an icon through its three states on bus events and the frame update. UserUiClick makes the
 * action copy and remembers it in activeUserAction; ActionStart and ActionCancel both go through
 * Release, which matches the event's object against that copy, so events about other objects
 * change nothing. A matched start leads to StartCooldown, and Update then counts down until
 * StopCooldown makes the icon Active again.
 */
#include "game/level/UserActionIcon.h"

#include "engine/content/Content.h"
#include "engine/content/Fields.h"
#include "engine/core/Time.h"
#include "game/foundation/EventManager.h"
#include "game/level/IconView.h"

namespace game {

using icon_view::Show;

void UserActionIcon::Describe(engine::Fields& f) {
    f("cooldown", cooldown);
    f("userActionTemplate", userActionTemplate);
    f("highlightIcon", highlightIcon);
    f("cooldownIcon", cooldownIcon);
    f("cooldownText", cooldownText);
    f("audioSource", audioSource);
    f("audioClip", audioClip);
    f("myState", myState);
    f("activeUserAction", activeUserAction);
    f("cooldownCounter", cooldownCounter);
}

void UserActionIcon::OnEnable() {
    EventManager::StartListening(EventNames::UserUiClick, this, &UserActionIcon::UserUiClick);
    EventManager::StartListening(EventNames::ActionStart, this, &UserActionIcon::ActionStart);
    EventManager::StartListening(EventNames::ActionCancel, this, &UserActionIcon::ActionCancel);
}

void UserActionIcon::OnDisable() {
    EventManager::StopListening(EventNames::UserUiClick, this, &UserActionIcon::UserUiClick);
    EventManager::StopListening(EventNames::ActionStart, this, &UserActionIcon::ActionStart);
    EventManager::StopListening(EventNames::ActionCancel, this, &UserActionIcon::ActionCancel);
}

// Uses the same path as the end of a cooldown, so the icon begins Active with its cooldown display
// off, whatever myState and cooldownCounter held before.
void UserActionIcon::OnStart() { StopCooldown(); }

void UserActionIcon::Clicked(engine::Ref<engine::GameObject>) {}

void UserActionIcon::StartCooldown() {
    myState = MyState::Cooldown;
    cooldownCounter = cooldown;
    Show(cooldownIcon, true);
    icon_view::ShowSeconds(cooldownText, true);
}

void UserActionIcon::StopCooldown() {
    myState = MyState::Active;
    cooldownCounter = 0;
    Show(cooldownIcon, false);
    icon_view::ShowSeconds(cooldownText, false);
}

void UserActionIcon::UserUiClick(EventObject obj, const std::string*) {
    if (obj.Get() == &gameObject()) {
        // A tap during the cooldown, while the icon is already highlighted, or without a template
        // makes no copy.
        if (myState != MyState::Active || !userActionTemplate) return;
        Show(highlightIcon, true);
        activeUserAction = &engine::Instantiate(*userActionTemplate, scene());
        Clicked(activeUserAction);
        myState = MyState::Highligted;
    } else if (myState == MyState::Highligted) {
        // The action copy hears the same tap and gives itself up.
        Show(highlightIcon, false);
        // activeUserAction is kept here, so the copy's own ActionCancel still matches in Release.
        myState = MyState::Active;
    }
}

bool UserActionIcon::Release(const EventObject& obj) {
    // An empty object is refused first, because it could otherwise match an empty activeUserAction
    // and start a cooldown with nothing placed.
    if (!obj || obj != activeUserAction) return false;
    activeUserAction = nullptr;
    Show(highlightIcon, false);
    return true;
}

void UserActionIcon::ActionStart(EventObject obj, const std::string*) {
    if (Release(obj)) StartCooldown();
}

void UserActionIcon::ActionCancel(EventObject obj, const std::string*) {
    if (Release(obj)) myState = MyState::Active;
}

void UserActionIcon::Update() {
    if (myState != MyState::Cooldown) return;
    if (cooldownCounter > 0) {
        cooldownCounter -= engine::Time::deltaTime();
        icon_view::SetSecondsLeft(cooldownText, cooldownCounter);
    }
    // Tested outside the block above, so a cooldown of 0 also ends, on the first update after it
    // starts.
    if (cooldownCounter <= 0) StopCooldown();
}

}  // namespace game
