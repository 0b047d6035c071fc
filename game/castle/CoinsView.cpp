#include "game/castle/CoinsView.h"

#include <string>

#include "engine/core/GameObject.h"

namespace game {

// The first Set may come from another component's start, before this one has started, so the
// label is taken when the view is created and again whenever it is still missing.
void CoinsView::OnCreate() { _coinsTxt = GetComponent<engine::Label>(); }
void CoinsView::OnStart() { Text(); }

engine::Label* CoinsView::Text() {
    if (!_coinsTxt) _coinsTxt = GetComponent<engine::Label>();
    return _coinsTxt.Get();
}

void CoinsView::Set(std::int32_t scorePoints) {
    Points = scorePoints;
    if (engine::Label* label = Text()) label->SetText(std::to_string(scorePoints));
}

}  // namespace game
