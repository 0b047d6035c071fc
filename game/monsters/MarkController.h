#pragma once
// The one target the player has marked for the heroes; the main scene's container makes it
// and hands it to the monster panel. Marking the marked target again unmarks it; marking
// another moves the mark there.
#include "engine/core/Object.h"
#include "game/combat/IMark.h"

namespace game {

class MarkController final : public engine::Object {
   public:
    engine::Ref<IMark> _hutView;  // marked last; may have been unmarked since

    void Set(engine::Ref<IMark> hut);
};

}  // namespace game
