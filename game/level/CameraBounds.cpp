/*
 * Passes the guide point and colour to the field description, by name.
 */
#include "game/level/CameraBounds.h"

#include "engine/content/Fields.h"

namespace game {

void CameraBounds::Describe(engine::Fields& f) {
    f("pointa", pointa);
    f("guiColour", guiColour);
}

}  // namespace game
