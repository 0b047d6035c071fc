#include "game/castle/CoinsController.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "game/castle/CoinsView.h"
#include "game/foundation/Data.h"

namespace game {

namespace {
Saver* State() {
    Saver* s = Game::Data::saver.Get();
    if (!s) engine::Log::Error("No game state: coins and picks cannot be read or changed");
    return s;
}
}  // namespace

std::int32_t CoinsController::Gold() const {
    Saver* s = State();
    return s ? s->soft : 0;
}

void CoinsController::SetGold(std::int32_t value) {
    Saver* s = State();
    if (!s) return;
    s->soft = value;
    if (_coinsView) _coinsView->Set(value);
}

bool CoinsController::Spend(std::int32_t cost) {
    if (Gold() < cost) return false;
    SetGold(Gold() - cost);
    return true;
}

std::int32_t PickController::Gold() const {
    Saver* s = State();
    return s ? s->picks : 0;
}

void PickController::SetGold(std::int32_t value) {
    Saver* s = State();
    if (!s) return;
    s->picks = value;
    if (_pickView) _pickView->SetText(fmt::format("x{0}", value));
}

bool PickController::Spend(std::int32_t cost) {
    if (Gold() < cost) return false;
    SetGold(Gold() - cost);
    return true;
}

}  // namespace game
