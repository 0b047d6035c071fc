#pragma once
// Coins and picks have no store of their own: both controllers read and write the saved game
// (Saver.soft, Saver.picks) and refresh their label on every write, so every reader sees the
// current count and every change is saved with the game state.
#include <cstdint>

#include "engine/core/Object.h"
#include "engine/ui/Label.h"

namespace game {

class CoinsView;

class CoinsController : public engine::Object {
   public:
    explicit CoinsController(engine::Ref<CoinsView> coinsView) : _coinsView(coinsView) {}

    void Set(std::int32_t gold) { SetGold(gold); }
    // No sign check: a negative amount lowers the count. Past the 32-bit range of the saved
    // number the count stays at its limit.
    void Add(std::int32_t gold);
    // Refuses, changing nothing, when there is too little; a negative price pays out, as Add.
    bool Spend(std::int32_t cost);
    bool Has(std::int32_t cost) const { return Gold() >= cost; }

    std::int32_t Gold() const;

   private:
    void SetGold(std::int32_t value);
    engine::Ref<CoinsView> _coinsView;
};

class PickController : public engine::Object {
   public:
    explicit PickController(engine::Ref<engine::Label> coinsView) : _pickView(coinsView) {}

    void Set(std::int32_t gold) { SetGold(gold); }
    void Add(std::int32_t gold);
    bool Spend(std::int32_t cost);
    bool Has(std::int32_t cost) const { return Gold() >= cost; }

    std::int32_t Gold() const;

   private:
    void SetGold(std::int32_t value);
    engine::Ref<engine::Label> _pickView;
};

}  // namespace game
