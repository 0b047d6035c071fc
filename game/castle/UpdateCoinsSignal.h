#pragma once
// Fired with coins to add: the castle's coin pickup and a clicked monster reward.
#include <cstdint>

namespace game::UI::Coins::Code {

struct UpdateCoinsSignal {
    explicit UpdateCoinsSignal(std::int32_t scorePoints) : ScorePoints(scorePoints) {}
    const std::int32_t ScorePoints;
};

}  // namespace game::UI::Coins::Code
