#pragma once
// A monster hut. It sends out a fixed series of monsters one at a time to stand at its defend
// point: the monster at position n of the series is made from monsterTemplates[n] and pays
// reward[n] coins and the item items[n] when it dies. The next one comes `cooldown` seconds
// after the last one has gone; the first at once. When the last of the series has gone the hut
// is destroyed: its ruined look, the way behind it opened, and "Progress" reported.
//
// The kills are saved (Saver.monsterSpawners, by spawnerName), so after a restart the hut
// resumes its series; a hut whose series was complete is destroyed again at its first awake
// step. While its gate (pathObject) is set and inactive the hut is dormant.
//
// A hut without a limit (maxCountSpawned −1) is never destroyed; it stops once it has used
// every entry of its arrays, as does a limited hut whose arrays are shorter than its series.
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/combat/CombatSeams.h"
#include "game/monsters/DefendPoint.h"
#include "game/monsters/DestroyHutView.h"
#include "game/services/TutorController.h"

namespace game {

class DefendersSpawner final : public engine::Component, public IDefendersSpawner, public ITutorialHut {
   public:
    engine::Ref<DestroyHutView> _destroyHutView;
    float cooldown = 10;  // seconds from one monster's removal to the next spawn
    std::string spawnerName;
    int maxNum = 2;  // monsters the defend point may hold at once
    std::vector<engine::Ref<engine::GameObject>> monsterTemplates;
    std::vector<int> reward;
    std::vector<std::string> items;
    engine::Ref<engine::Transform> spawnPoint;  // where monsters appear; the hut itself without one
    engine::Ref<DefendPoint> defPoint;          // found when the hut starts
    engine::Ref<engine::GameObject> _lastUnit;
    engine::Ref<engine::GameObject> pathObject;      // the gate: dormant while it is inactive
    engine::Ref<engine::GameObject> pathOpenObject;  // shown when the hut is destroyed
    int countSpawned = 0;                            // position of the next monster
    int maxCountSpawned = -1;                        // length of the series; −1 without a limit
    float cooldownCounter = 0;
    engine::Ref<engine::Animator> anim;
    bool hasUnit = false;
    bool _destroyed = false;

    bool TryToSpawn();
    // A monster of the next position; none once the arrays are used up.
    engine::Ref<engine::GameObject> Spawn(engine::Transform& position, engine::Ref<engine::Transform> destination);
    bool HasDefenders() const override;
    bool EndSpawn() const;
    bool Marked() const override;
    engine::Ref<engine::GameObject> lastUnit() const override { return _lastUnit; }

    void Describe(engine::Fields& f) override;
    void OnCreate() override;
    void OnStart() override;
    void FixedUpdate() override;

   private:
    // Position n of the series has an entry in all three arrays.
    bool HasEntry(int n) const;
    void DestroyHut();
    bool usedUpLogged_ = false;
};

}  // namespace game
