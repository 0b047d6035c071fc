/*
 * Writes the hero container's current child count to the label on each tick.
 */
#include "game/heroes/HeroCount.h"

#include <string>

#include "game/heroes/HeroCounter.h"

namespace game {

void HeroCount::Tick() {
    if (_text && HeroCounter::instance) _text->SetText(std::to_string(HeroCounter::instance->CurrentCount()));
}

}  // namespace game
