/*
 * Describes the cost as a single field named "price".
 */
#include "game/level/Price.h"

#include "engine/content/Fields.h"

namespace game {

void Price::Describe(engine::Fields& f) { f("price", price); }

}  // namespace game
