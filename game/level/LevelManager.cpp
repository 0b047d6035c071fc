/*
 * Prepares a playing scene at its start: it finds the UiManager, counts the spawn points and hands
 * the saved coins and picks to the injected controllers. Inject has to fill those controllers
 * before OnStart, because one that is still empty then is skipped and not set later here. Captured
 * is listened to while enabled, but its handler does nothing.
 */
#include "game/level/LevelManager.h"

#include "engine/content/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/castle/CoinsController.h"
#include "game/foundation/Data.h"
#include "game/foundation/EventManager.h"
#include "game/heroes/SpawnPoint.h"
#include "game/level/UiManager.h"

namespace game {

void LevelManager::Describe(engine::Fields& f) {
    f("levelUiSceneName", levelUiSceneName);
    f("goldAmount", goldAmount);
    f("defeatAttempts", defeatAttempts);
    f("allowedEnemies", allowedEnemies);
    f("allowedTowers", allowedTowers);
    f("allowedSpells", allowedSpells);
    f("triggered", triggered);
}

void LevelManager::Inject(engine::di::Container& container) { container.Fill(_coinsController, _pickController); }

void LevelManager::OnEnable() { EventManager::StartListening(EventNames::Captured, this, &LevelManager::Captured); }

void LevelManager::OnDisable() { EventManager::StopListening(EventNames::Captured, this, &LevelManager::Captured); }

void LevelManager::Captured(EventObject, const std::string*) {}

void LevelManager::OnStart() {
    engine::World* world = scene().world();
    if (world) uiManager = world->FindObjectOfType<UiManager>();

    spawnNumbers = 0;
    // The search covers the whole world, so spawn points belonging to another scene are left out
    // of the count.
    if (world)
        for (const auto& spawn : world->FindObjectsOfType<SpawnPoint>())
            if (&spawn->scene() == &scene()) ++spawnNumbers;
    // This is only logged, also when there is no world; the start goes on with a count of zero.
    if (spawnNumbers == 0) engine::Log::Error("Have no spawners");

    if (Saver* saver = Game::Data::saver.Get()) {
        if (_coinsController) _coinsController->Set(saver->soft);
        if (_pickController) _pickController->Set(saver->picks);
    }
}

}  // namespace game
