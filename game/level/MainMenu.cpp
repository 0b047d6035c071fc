/*
 * Turns ButtonPressed events into menu actions while enabled, choosing by the event's text. Quit
 * and Start go to the current world, the two credits texts switch the panel, and other text is
 * ignored.
 */
#include "game/level/MainMenu.h"

#include "engine/content/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/foundation/EventManager.h"

namespace game {

void MainMenu::Describe(engine::Fields& f) {
    f("startSceneName", startSceneName);
    f("creditsMenu", creditsMenu);
}

void MainMenu::OnEnable() { EventManager::StartListening(EventNames::ButtonPressed, this, &MainMenu::ButtonPressed); }

void MainMenu::OnDisable() { EventManager::StopListening(EventNames::ButtonPressed, this, &MainMenu::ButtonPressed); }

void MainMenu::ButtonPressed(EventObject, const std::string* param) {
    if (!param) return;
    // There may be no current world, so the branches that need it check for it; the credits
    // branches work without one.
    engine::World* world = engine::World::CurrentOrNull();
    if (*param == "Quit") {
        if (world) world->Quit();
    } else if (*param == "Start") {
        if (world) world->LoadScene(startSceneName);
    } else if (*param == "OpenCredits") {
        if (creditsMenu) creditsMenu->SetActive(true);
    } else if (*param == "CloseCredits") {
        if (creditsMenu) creditsMenu->SetActive(false);
    }
}

}  // namespace game
