/*
 * Finds a tag in the built-in list by exact, case-sensitive text.
 */
#include "game/foundation/Tags.h"

#include <algorithm>

namespace game {

bool Tags::HasTag(std::string_view tag) { return std::find(tags.begin(), tags.end(), tag) != tags.end(); }

}  // namespace game
