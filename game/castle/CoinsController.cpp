/*
 * Changes the two saved balances, coins and picks, by the same path: Add and Spend read through
 * Gold, compute in 64 bits and store through SetGold. Without a saver Gold reads 0 and SetGold
 * returns before touching the label, so no unsaved count is displayed.
 */
#include "game/castle/CoinsController.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>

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

// Sums in 64 bits, kept within the saved 32-bit number.
std::int32_t Saturated(std::int64_t value) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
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

// Widening one operand first keeps the sum from overflowing: 2147483600 plus 100 is 2147483700,
// which Saturated lowers to 2147483647.
void CoinsController::Add(std::int32_t gold) { SetGold(Saturated(std::int64_t{Gold()} + gold)); }

bool CoinsController::Spend(std::int32_t cost) {
    if (Gold() < cost) return false;
    // With a positive cost the result cannot drop below 0 after the check above; the clamp matters
    // for a negative cost, which raises the balance.
    SetGold(Saturated(std::int64_t{Gold()} - cost));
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

void PickController::Add(std::int32_t gold) { SetGold(Saturated(std::int64_t{Gold()} + gold)); }

bool PickController::Spend(std::int32_t cost) {
    // Holding exactly the cost is enough: 3 picks pay a cost of 3 and leave 0.
    if (Gold() < cost) return false;
    SetGold(Saturated(std::int64_t{Gold()} - cost));
    return true;
}

}  // namespace game
