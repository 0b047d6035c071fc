/*
 * Turns free places into spawn signals. GetName moves the index on with each call, even past the
 * last saved hero, so an extra call from elsewhere could make a saved hero be skipped.
 */
#include "game/heroes/SpawnHero.h"

#include "game/foundation/Data.h"
#include "game/foundation/SpawnHeroSignal.h"
#include "game/heroes/HeroCounter.h"

namespace game {

void SpawnHero::Tick() {
    if (!HeroCounter::instance || !HeroCounter::instance->CanSpawn()) return;
    if (_signalBus) _signalBus->Fire(SpawnHeroSignal{GetName()});
}

std::optional<std::string> SpawnHero::GetName() {
    const int i = _spawnIndex;
    _spawnIndex += 1;
    const Saver* saver = Game::Data::saver.Get();
    if (!saver || i >= static_cast<int>(saver->heroes.size())) return std::nullopt;
    return saver->heroes[static_cast<std::size_t>(i)].name;
}

}  // namespace game
