#pragma once
#include "Script.h"

namespace app {

// The game's events and the members of its saved game: the names a script may wait on.
ScriptVocabulary GameVocabulary();

}  // namespace app
