#pragma once
// The castle on the main map. It owns the building descriptions, works out what each building
// offers next, shows the objects of built buildings and reached levels, sums the levels'
// bonuses into the hero places and the adventurer class, and runs the coin generator: coins
// accumulate cycle by cycle up to a cap and wait until the player taps the coin.
//
// Progress is the saved slots (name, highest level bought); a building without a slot has not
// been built. Waiting coins and the cycle are not saved: every start begins a fresh cycle.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/di/Container.h"
#include "engine/di/SignalBus.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/castle/UpgradeCastle.h"
#include "game/foundation/Saver.h"

namespace game {

class CastleView : public engine::Component, public engine::di::Injectable {
   public:
    static engine::Ref<CastleView> instance;

    // Raised for every object shown because a building or a level exists.
    engine::Event<CastleView, engine::Ref<engine::GameObject>> OnBuild;
    engine::Ref<engine::di::SignalBus> _signalBus;  // injected
    engine::Ref<engine::GameObject> _buildingAnimPref;
    engine::Ref<engine::GameObject> _buildCastlePopUp;
    std::vector<UpgradeCastle> UpgradeCastles;  // in display order
    engine::Ref<engine::Image> _coinGenerator;  // the cycle's progress ring
    engine::Ref<engine::GameObject> _timer;     // shown while a cycle runs
    engine::Ref<engine::GameObject> _coin;      // the coin to tap
    engine::Ref<engine::Label> _coinAccumulated;
    float _startTime = 0;  // seconds into the current cycle
    bool _canWork = false;
    static constexpr float _baseDuration = 10;
    float _reduceDuration = 0;
    static constexpr int _baseCoins = 50;
    int _bonusCoins = 0;
    int accumulatedCoins = 0;
    static constexpr int _baseCoinsSafe = 150;
    int _bonusCoinsSafe = 0;
    static constexpr int _baseHeroCount = 0;
    int _bonusHeroCount = 0;
    int _advDmg = 0;  // what this castle has given the adventurer class already
    int _advHp = 0;
    std::vector<BlockedByObjects> _blockedByObjects;  // the locks

    float Duration() const { return _baseDuration - _reduceDuration; }
    int GenerateCoins() const;
    int CoinsSafe() const;

    // The current offers, one per building at most, in building order.
    std::vector<UpgradeOffer> GetUpgrades() const;
    // One level more for the named building, and its objects shown.
    void Buy(std::string_view name);
    // The build-castle pop-up's button: the castle's level 0 costs nothing.
    void BuildCastle();
    // The coin's tap: hands the waiting coins over and starts a new cycle.
    void GetCoin();

    void BuildUpgrade(const UpgradeCastle& building);
    void UpdateBonuses();
    void UpdateBuildCastlePopUp();
    void AnimateBuilding(engine::Ref<engine::GameObject> obj);
    void ActivateTimer();

    // The building at `index` of UpgradeCastles, held by reference.
    UpgradeCastleRef Building(std::size_t index);
    // The first building of that name, or an empty ref.
    UpgradeCastleRef FindBuilding(std::string_view name);

    static void Messages(engine::MessageTable& m);
    void Describe(engine::Fields& f) override;
    void Inject(engine::di::Container& container) override;
    void OnCreate() override;
    void OnStart() override;
    void Update() override;

   private:
    static Saver* State();
    // Level i of the building is reached when its slot exists and its level is at least i.
    static bool Reached(const Saver& saver, const UpgradeCastle& building, int i);
    void CheckConfiguration() const;
};

}  // namespace game
