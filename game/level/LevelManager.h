#pragma once
// The rules of a playing scene: at its start it counts the hero spawn points and shows the
// saved coins and picks on their labels, which otherwise stay blank until the first change.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/di/Container.h"
#include "game/foundation/MyEvent.h"

namespace game {

class CoinsController;
class PickController;
class UiManager;

class LevelManager : public engine::Component, public engine::di::Injectable {
   public:
    engine::Ref<CoinsController> _coinsController;                // injected
    engine::Ref<PickController> _pickController;                  // injected
    std::string levelUiSceneName;                                 // kept; nothing reads it
    int goldAmount = 20;                                          // kept; nothing reads it
    int defeatAttempts = 1;                                       // kept; nothing reads it
    std::vector<engine::Ref<engine::GameObject>> allowedEnemies;  // templates; nothing reads them
    std::vector<engine::Ref<engine::GameObject>> allowedTowers;   // templates whose build buttons work
    std::vector<engine::Ref<engine::GameObject>> allowedSpells;   // templates of the spell bar's icons
    engine::Ref<UiManager> uiManager;
    int spawnNumbers = 0;  // spawners still counted as active
    int beforeLooseCounter = 0;
    bool triggered = false;  // set: victory is never raised

    void Captured(EventObject obj, const std::string* param);

    void Describe(engine::Fields& f) override;
    void Inject(engine::di::Container& container) override;
    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override;
};

}  // namespace game
