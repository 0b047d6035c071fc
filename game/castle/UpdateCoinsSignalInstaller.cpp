/*
 * Registers the main scene's objects with the container and connects signals to handlers. A fired
 * UpdateCoinsSignal reaches CoinsController::Add, which stores the new count and refreshes the
 * label; a SpawnHeroSignal goes to the spawn point, the hero list and, if present, the audio
 * manager. Need marks a constructor argument the container supplies, whereas configured references
 * such as picksCounter are passed directly.
 */
#include "game/castle/UpdateCoinsSignalInstaller.h"

#include "engine/content/Fields.h"
#include "game/castle/CastleButton.h"
#include "game/castle/CastleUpgrader.h"
#include "game/castle/CastleView.h"
#include "game/castle/CoinsController.h"
#include "game/castle/CoinsView.h"
#include "game/castle/ShowBuildingInfo.h"
#include "game/castle/UpdateCoinsSignal.h"
#include "game/foundation/SpawnHeroSignal.h"
#include "game/heroes/HeroCount.h"
#include "game/heroes/HeroListController.h"
#include "game/heroes/LevelUpData.h"
#include "game/heroes/SpawnHero.h"
#include "game/heroes/SpawnPoint.h"
#include "game/monsters/MarkController.h"
#include "game/services/AudioManager.h"

namespace game::UI::Coins::Code {

using engine::di::Container;
using engine::di::Need;
using engine::di::SignalBus;
using engine::di::Tickable;

void UpdateCoinsSignalInstaller::Describe(engine::Fields& f) {
    f("spawnHeroButton", spawnHeroButton);
    f("spawnPoint", spawnPoint);
    f("audioManager", audioManager);
    f("heroCounter", heroCounter);
    f("picksCounter", picksCounter);
    f("levelUpData", levelUpData);
    f("fogPoint", fogPoint);
    f("fogPositions", fogPositions);
    f("heroButton", heroButton);
}

void UpdateCoinsSignalInstaller::InstallBindings(Container& c) {
    c.DeclareSignal<UpdateCoinsSignal>();
    c.DeclareSignal<SpawnHeroSignal>();
    c.Single<CoinsController>(Need<CoinsView>());
    c.Single<HeroListController>(heroButton, Need<SpawnPoint>());
    c.Single<PickController>(picksCounter);
    BindFogController(c);
    c.Instance(spawnPoint);
    c.Instance(levelUpData);
    BindAudioManager(c);
    // No binding here asks for CastleUpgrader, so without Eager it could stay unmade and leave the
    // panel's purchase event without its listener.
    c.Single<CastleUpgrader>(Need<CastleView>(), Need<CoinsController>(), Need<ShowBuildingInfo>()).Eager();
    c.Single<SpawnHero>(Need<SignalBus>()).OnlyAs<Tickable>().Eager();
    c.Single<HeroCount>(heroCounter).OnlyAs<Tickable>().Eager();
    BindMarkController(c);
    // The lambda unpacks the signal because Add takes a bare number.
    c.Subscribe<UpdateCoinsSignal, CoinsController>(
        [](CoinsController& coins, const UpdateCoinsSignal& signal) { coins.Add(signal.ScorePoints); });
    // The spawn point is subscribed first, so it acts before the hero list's button is enabled and
    // before the wave sound.
    c.Subscribe<SpawnHeroSignal>(&SpawnPoint::OnSpawnHero);
    c.Subscribe<SpawnHeroSignal>(&HeroListController::EnableButton);
    SubscribeWaveStart(c);
    c.Single<CastleButton>(spawnHeroButton, Need<ShowBuildingInfo>(), Need<CastleView>()).Eager();

    // Scene components the classes above resolve; found in the scene when first asked for.
    c.SceneComponent<CoinsView>();
    c.SceneComponent<CastleView>();
    c.SceneComponent<ShowBuildingInfo>();
}

void UpdateCoinsSignalInstaller::BindAudioManager(Container& c) {
    if (audioManager) c.Instance(audioManager);
}

void UpdateCoinsSignalInstaller::SubscribeWaveStart(Container& c) {
    // This is the same test as in BindAudioManager: the handler is a method of the bound instance,
    // so without that binding there would be no object to call.
    if (audioManager) c.Subscribe<SpawnHeroSignal>(&AudioManager::WaveStart);
}

// Eager for the same reason as CastleUpgrader: no other binding in this installer requests it.
void UpdateCoinsSignalInstaller::BindMarkController(Container& c) { c.Single<MarkController>().Eager(); }

}  // namespace game::UI::Coins::Code
