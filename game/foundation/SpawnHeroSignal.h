#pragma once
// Fired by the hero spawner once per frame while a hero place is free. No name means every
// saved hero is out already and a new one is hired.
#include <optional>
#include <string>

namespace game {

struct SpawnHeroSignal {
    std::optional<std::string> HeroName;
};

}  // namespace game
