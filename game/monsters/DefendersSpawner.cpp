/*
 * Sends a hut's monsters one at a time from a fixed series. countSpawned is both the number sent
 * and the index of the next entry in monsterTemplates, reward and items. OnStart restores it from
 * the save and replaces units already at the defend point; FixedUpdate then runs the cooldown,
 * spawns through TryToSpawn and Spawn, and learns from _lastUnit becoming empty that the monster
 * is gone. Once a limited series is used up and its last monster has gone, DestroyHut ends the
 * hut.
 */
#include "game/monsters/DefendersSpawner.h"

#include <fmt/format.h>

#include "engine/content/Content.h"
#include "engine/content/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "game/castle/BuildingPlace.h"
#include "game/combat/AiStateMove.h"
#include "game/combat/DamageTaker.h"
#include "game/combat/UnitAnimation.h"
#include "game/foundation/Data.h"
#include "game/monsters/MonsterView.h"
#include "game/services/AnalyticsMediatorManager.h"

namespace game {

void DefendersSpawner::Describe(engine::Fields& f) {
    f("_destroyHutView", _destroyHutView);
    f("cooldown", cooldown);
    f("spawnerName", spawnerName);
    f("maxNum", maxNum);
    f("monsterTemplates", monsterTemplates);
    f("reward", reward);
    f("items", items);
    f("spawnPoint", spawnPoint);
    f("defPoint", defPoint);
    f("pathObject", pathObject);
    f("pathOpenObject", pathOpenObject);
    f("countSpawned", countSpawned);
    f("maxCountSpawned", maxCountSpawned);
}

void DefendersSpawner::OnCreate() {
    // A negative maximum, such as the -1 that means no limit, gives no length to check against.
    // Lists that are too short are only logged here; HasEntry stops the spawning when it reaches
    // their end.
    if (maxCountSpawned < 0) return;
    const auto need = static_cast<std::size_t>(maxCountSpawned);
    auto check = [&](const char* field, std::size_t size) {
        if (size < need)
            engine::Log::Error(fmt::format("DefendersSpawner on '{0}': {1} holds {2} entries for a series of {3}",
                                           gameObject().Path(), field, size, need));
    };
    check("monsterTemplates", monsterTemplates.size());
    check("reward", reward.size());
    check("items", items.size());
}

void DefendersSpawner::OnStart() {
    // The saved count is added to the starting value, so the series goes on where it stopped: from
    // 0 with 3 saved, the next monster is entry 3.
    if (Saver* saver = Game::Data::saver.Get())
        if (const SpawnerData* saved = FindByName(saver->monsterSpawners, spawnerName)) countSpawned += saved->count;
    if (_destroyHutView) _destroyHutView->SetMonstersLeft(maxCountSpawned - countSpawned);
    anim = GetComponentInChildren<engine::Animator>();
    // A point found under the building place takes precedence over the one set in the fields,
    // which remains the fallback.
    if (auto place = GetComponentInParent<BuildingPlace>())
        if (auto point = place->GetComponentInChildren<DefendPoint>()) defPoint = point;
    if (!defPoint) engine::Log::Error("DefendersSpawner on '" + gameObject().Path() + "' has no defend point");
    // Starts full, so the first monster does not have to wait out a cooldown.
    cooldownCounter = cooldown;

    // Units standing at the point from before are replaced by monsters of this series.
    if (!defPoint) return;
    // The old entries are moved out first because Spawn registers each new monster in
    // activeDefenders, which would otherwise change under the loop.
    auto registered = std::move(defPoint->activeDefenders);
    defPoint->activeDefenders.clear();
    for (auto& [unit, destination] : registered) {
        if (!unit) continue;
        // The replacement appears where the old unit stood, takes over its destination and uses up
        // one entry of the series.
        Spawn(unit->transform(), destination);
        engine::Destroy(unit);
    }
}

// Spawn reads the same index from all three lists, so each must hold it. Testing n >= 0 first
// keeps a negative number, which turns into a huge index, from being used.
bool DefendersSpawner::HasEntry(int n) const {
    const auto i = static_cast<std::size_t>(n);
    return n >= 0 && i < monsterTemplates.size() && i < reward.size() && i < items.size();
}

bool DefendersSpawner::TryToSpawn() {
    if (maxCountSpawned != -1 && countSpawned >= maxCountSpawned) return false;
    if (monsterTemplates.empty()) return false;
    // maxNum limits the units present at the point, whoever registered them, while maxCountSpawned
    // limits the whole series.
    if (!defPoint || static_cast<int>(defPoint->GetDefenderList().size()) >= maxNum) return false;
    engine::Ref<engine::Transform> destination = defPoint->GetFreeDefendPosition();
    if (!destination) return false;
    if (!Spawn(spawnPoint ? *spawnPoint : transform(), destination)) return false;
    if (_destroyHutView) _destroyHutView->SetMonstersLeft(maxCountSpawned - countSpawned);
    return true;
}

engine::Ref<engine::GameObject> DefendersSpawner::Spawn(engine::Transform& position,
                                                        engine::Ref<engine::Transform> destination) {
    const int n = countSpawned;
    if (!HasEntry(n) || !monsterTemplates[static_cast<std::size_t>(n)]) {
        // FixedUpdate can ask again at every step, so the message is logged only once.
        if (!usedUpLogged_) {
            usedUpLogged_ = true;
            engine::Log::Info(fmt::format("DefendersSpawner '{0}' has no monster for position {1}: it sends no more",
                                          spawnerName, n));
        }
        return nullptr;
    }
    const auto i = static_cast<std::size_t>(n);
    engine::GameObject& copy =
        engine::Instantiate(*monsterTemplates[i], gameObject().scene(), position.position(), position.rotation());

    if (auto taker = copy.GetComponentInChildren<DamageTaker>(true)) {
        taker->coinsReward = reward[i];
        taker->itemReward = items[i];
    }
    if (auto view = copy.GetComponentInChildren<MonsterView>(true)) view->destroyHutView = _destroyHutView;
    _lastUnit = &copy;
    // Raised only after the copy has been made, so a failed attempt does not use up an entry.
    countSpawned = n + 1;
    if (auto move = copy.GetComponentInChildren<AiStateMove>(true)) move->destination = destination;
    if (defPoint) defPoint->AddDefender(&copy, destination);
    unit_anim::SetTriggerIfClip(anim.Get(), "Spawn", "spawn");
    return &copy;
}

// True as well while monsters are still to come, even if nobody stands at the point; with no limit
// it is therefore true at all times.
bool DefendersSpawner::HasDefenders() const {
    return (defPoint && !defPoint->GetDefenderList().empty()) || maxCountSpawned == -1 ||
           countSpawned < maxCountSpawned;
}

bool DefendersSpawner::EndSpawn() const { return maxCountSpawned != -1 && countSpawned >= maxCountSpawned; }

bool DefendersSpawner::Marked() const {
    if (!_lastUnit) return false;
    auto view = _lastUnit->GetComponentInChildren<MonsterView>(true);
    return view && view->Mark();
}

void DefendersSpawner::FixedUpdate() {
    if (_destroyHutView && !_lastUnit) _destroyHutView->SetMark(false);
    // While the path object is inactive everything below stands still, the cooldown included; only
    // the mark above is still cleared.
    if (pathObject && !pathObject->activeInHierarchy()) return;

    cooldownCounter += engine::Time::fixedDeltaTime();
    if (cooldownCounter >= cooldown && !hasUnit) {
        if (TryToSpawn())
            hasUnit = true;
        else
            cooldownCounter = cooldown;
    }
    // The wait for the next monster starts when the last one is gone, not when it was sent. The
    // saved count also rises only here, so a monster still alive is not counted in the save and
    // its entry comes again after a reload.
    if (!_lastUnit && hasUnit) {
        cooldownCounter = 0;
        hasUnit = false;
        if (Saver* saver = Game::Data::saver.Get())
            if (SpawnerData* saved = FindByName(saver->monsterSpawners, spawnerName)) saved->count += 1;
    }
    // Comes after the block above, so the last monster is counted in the save before the hut goes.
    // EndSpawn is false for an unlimited series, and _destroyed lets this happen only once.
    if (!_destroyed && !_lastUnit && EndSpawn()) DestroyHut();
}

void DefendersSpawner::DestroyHut() {
    if (_destroyHutView) _destroyHutView->Destroy();
    if (AnalyticsMediatorManager::instance)
        AnalyticsMediatorManager::instance->Progress(spawnerName);
    else
        engine::Log::Error("DefendersSpawner: there is no AnalyticsMediatorManager; the hut '" + spawnerName +
                           "' is not reported");
    // Reached with or without an analytics manager: its absence is logged and does not keep the
    // path object from being switched on.
    if (pathOpenObject) pathOpenObject->SetActive(true);
    _destroyed = true;
}

}  // namespace game
