/*
 * Works out from the saved slots which building levels are reached, shows their objects, adds up
 * their bonuses and runs the coin timer. A slot's level is a zero-based index, and a building
 * without a slot is not built. Buy changes the slot first, since BuildUpgrade and UpdateBonuses
 * both read it back from the saved state; OnStart uses the same two methods to restore a saved
 * castle. Update gathers coins cycle by cycle, and GetCoin hands them over and restarts the timer.
 */
#include "game/castle/CastleView.h"

#include <algorithm>
#include <limits>
#include <string>

#include "engine/content/Content.h"
#include "engine/content/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/castle/UpdateCoinsSignal.h"
#include "game/foundation/Data.h"
#include "game/heroes/HeroCounter.h"
#include "game/heroes/SpawnPoint.h"

namespace game {

engine::Ref<CastleView> CastleView::instance;

namespace {

// Sums of configured and saved numbers: a wild value saturates instead of wrapping round.
int Saturate(long long v) {
    // Callers widen to long long before they add, because an int sum would already have overflowed
    // on the way in. 2147483647 + 1 comes out as 2147483647.
    return static_cast<int>(std::clamp<long long>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// An empty reference is passed over, so a building can leave out objects it has no use for.
void Show(const engine::Ref<engine::GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}

// Where the building animation stands relative to the object it plays for: at its foot, a
// little behind it.
constexpr engine::Vec3 AnimOffset{0, -0.8f, 0.1f};

}  // namespace

void UpgradeLevel::Describe(engine::Fields& f) {
    f("Name", Name);
    f("Desc", Desc);
    f("Money", Money);
    f("Time", Time);
    f("advHp", advHp);
    f("advDmg", advDmg);
    f("People", People);
    f("MoneySafe", MoneySafe);
    f("Price", Price);
    f("upgradeObject", upgradeObject);
    f("additionalObject", additionalObject);
}

void UpgradeCastle::Describe(engine::Fields& f) {
    f("Name", Name);
    f("NameToShow", NameToShow);
    f("Desc", Desc);
    f("Levels", Levels);
    f("Icon", Icon);
    f("IconDark", IconDark);
    f("Go", Go);
}

const UpgradeCastle* UpgradeCastleRef::Get() const {
    CastleView* castle = castle_.Get();
    // The building is looked up by index on each call, so the reference itself survives a
    // reallocation of the list. The returned pointer does not: use it before anything can change
    // UpgradeCastles.
    if (!castle || index_ >= castle->UpgradeCastles.size()) return nullptr;
    return &castle->UpgradeCastles[index_];
}

void CastleView::Messages(engine::MessageTable& m) {
    m.On("BuildCastle", &CastleView::BuildCastle);
    m.On("GetCoin", &CastleView::GetCoin);
}

void CastleView::Describe(engine::Fields& f) {
    f("_buildingAnimPref", _buildingAnimPref);
    f("_buildCastlePopUp", _buildCastlePopUp);
    f("UpgradeCastles", UpgradeCastles);
    f("_coinGenerator", _coinGenerator);
    f("_timer", _timer);
    f("_coin", _coin);
    f("_coinAccumulated", _coinAccumulated);
    f("_blockedByObjects", _blockedByObjects);
}

void CastleView::Inject(engine::di::Container& container) { container.Fill(_signalBus); }

// Logs on each call without a game state, so it suits single actions. GetUpgrades and Update read
// Data::saver directly and stay silent; Update would otherwise log every frame.
Saver* CastleView::State() {
    Saver* s = Game::Data::saver.Get();
    if (!s) engine::Log::Error("CastleView: no game state; the castle cannot read or record its buildings");
    return s;
}

// A slot at level 2 has reached levels 0, 1 and 2; without a slot not even level 0 is reached.
bool CastleView::Reached(const Saver& saver, const UpgradeCastle& building, int i) {
    const SavedSlot* slot = FindByName(saver.savedSlots, building.Name);
    return slot && slot->level >= i;
}

int CastleView::GenerateCoins() const { return Saturate(static_cast<long long>(_bonusCoins) + _baseCoins); }
int CastleView::CoinsSafe() const { return Saturate(static_cast<long long>(_bonusCoinsSafe) + _baseCoinsSafe); }

UpgradeCastleRef CastleView::Building(std::size_t index) { return UpgradeCastleRef(this, index); }

UpgradeCastleRef CastleView::FindBuilding(std::string_view name) {
    for (std::size_t i = 0; i < UpgradeCastles.size(); ++i)
        if (UpgradeCastles[i].Name == name) return Building(i);
    // An unknown name gives an empty reference, whose Get() returns null.
    return {};
}

// ---------------------------------------------------------------- offers

std::vector<UpgradeOffer> CastleView::GetUpgrades() const {
    std::vector<UpgradeOffer> offers;
    const Saver* saver = Game::Data::saver.Get();
    if (!saver) return offers;
    // The offers carry a reference to a non-const castle, though this method itself changes
    // nothing.
    auto* self = const_cast<CastleView*>(this);
    for (std::size_t b = 0; b < UpgradeCastles.size(); ++b) {
        const UpgradeCastle& building = UpgradeCastles[b];
        const BlockedByObjects* lock = FindByName(_blockedByObjects, building.Name);
        // One index past the last level: a completed building still offers its "max level".
        for (int i = 0; i <= building.LevelCount(); ++i) {
            // With three levels and a slot at 1, indexes 0 and 1 are skipped and 2 is offered. A
            // slot at 2 gets index 3, the "max level" offer, and a slot already at 3 gets none.
            if (Reached(*saver, building, i)) continue;
            if (lock) {
                // Every listed building must have a slot at the needed level or above. An empty
                // list locks nothing, as all_of is true for it.
                const bool open =
                    std::all_of(lock->blockedBy.begin(), lock->blockedBy.end(), [&](const SavedSlot& need) {
                        const SavedSlot* slot = FindByName(saver->savedSlots, need.name);
                        return slot && slot->level >= need.level;
                    });
                // The lock does not depend on `i`, so a locked building runs through its remaining
                // levels and adds no offer.
                if (!open) continue;
            }
            // Candidates of one building come in rising order: the first is its smallest.
            offers.push_back({self->Building(b), i});
            break;
        }
    }
    return offers;
}

// ---------------------------------------------------------------- buying and showing

void CastleView::Buy(std::string_view name) {
    Saver* saver = State();
    if (!saver) return;
    // The first purchase creates the slot at level 0, and each later one adds 1. The building's
    // table is not consulted here; callers such as CastleUpgrader check their index against it
    // beforehand.
    if (SavedSlot* slot = FindByName(saver->savedSlots, name))
        slot->level = Saturate(static_cast<long long>(slot->level) + 1);
    else
        saver->savedSlots.emplace_back(std::string(name), 0);
    for (const UpgradeCastle& building : UpgradeCastles) {
        // A name without a configured building is still recorded in the save, but there is nothing
        // to show for it.
        if (building.Name == name) {
            BuildUpgrade(building);
            break;
        }
    }
    UpdateBonuses();
}

void CastleView::BuildCastle() {
    // The same name is looked up by UpdateBuildCastlePopUp, so the two strings must stay equal.
    Buy("Castle");
    UpdateBuildCastlePopUp();
}

void CastleView::BuildUpgrade(const UpgradeCastle& building) {
    const Saver* saver = State();
    if (!saver) return;
    const SavedSlot* slot = FindByName(saver->savedSlots, building.Name);
    // Handlers may change the castle's configuration; the levels are read from a copy.
    const std::vector<UpgradeLevel> levels = building.Levels;
    const engine::Ref<engine::GameObject> go = building.Go;
    // -1 stands for not built, which keeps it apart from level 0, the first level.
    const int k = slot ? slot->level : -1;

    if (go) {
        if (slot) OnBuild.Raise(go);
        Show(go, slot != nullptr);
    }
    // All looks are hidden before the current one is shown, so moving from level 1 to 2 leaves
    // just one standing. Hiding afterwards could switch off an object that two levels share.
    for (const UpgradeLevel& level : levels) Show(level.upgradeObject, false);
    // A saved level past the table (or below 0) has no look of its own.
    if (slot && k >= 0 && k < static_cast<int>(levels.size())) {
        const engine::Ref<engine::GameObject>& current = levels[static_cast<std::size_t>(k)].upgradeObject;
        if (current) {
            Show(current, true);
            OnBuild.Raise(current);
        }
    }
    for (const UpgradeLevel& level : levels) Show(level.additionalObject, false);
    if (slot) {
        // Additional objects pile up, unlike the looks above: at level 1 those of levels 0 and 1
        // are shown. A saved level of 7 in a table of three is cut to index 2, and a negative one
        // shows none.
        const int last = std::min(k, static_cast<int>(levels.size()) - 1);
        for (int i = 0; i <= last; ++i) {
            const engine::Ref<engine::GameObject>& extra = levels[static_cast<std::size_t>(i)].additionalObject;
            if (!extra) continue;
            Show(extra, true);
            OnBuild.Raise(extra);
        }
    }
}

void CastleView::UpdateBonuses() {
    const Saver* saver = State();
    // The totals are rebuilt from zero over all reached levels, so calling this repeatedly does
    // not count a level twice. Without a game state they stay zero.
    long long safe = 0, heroes = 0, reduce = 0, coins = 0, dmg = 0, hp = 0;
    if (saver) {
        for (const UpgradeCastle& building : UpgradeCastles) {
            for (int i = 0; i < building.LevelCount(); ++i) {
                if (!Reached(*saver, building, i)) continue;
                const UpgradeLevel& level = building.Levels[static_cast<std::size_t>(i)];
                heroes += level.People;
                safe += level.MoneySafe;
                dmg += level.advDmg;
                hp += level.advHp;
                reduce += level.Time;
                coins += level.Money;
            }
        }
    }
    _bonusCoinsSafe = Saturate(safe);
    _bonusHeroCount = Saturate(heroes);
    _reduceDuration = static_cast<float>(reduce);
    _bonusCoins = Saturate(coins);

    if (HeroCounter::instance) HeroCounter::instance->MaxSpawns = Saturate(_baseHeroCount + heroes);
    // Bonuses are given by their increase only and never taken back.
    const int dmgTotal = Saturate(dmg);
    // If 5 was already given and the total is now 8, only 3 is added. A total of 4 adds nothing
    // and leaves _advDmg at 5, so climbing back to 5 is not paid again.
    if (dmgTotal > _advDmg) {
        SpawnPoint::AdventurerParams.AddDmgBonus(dmgTotal - _advDmg);
        _advDmg = dmgTotal;
    }
    const int hpTotal = Saturate(hp);
    if (hpTotal > _advHp) {
        SpawnPoint::AdventurerParams.AddHpBonus(hpTotal - _advHp);
        _advHp = hpTotal;
    }
}

void CastleView::UpdateBuildCastlePopUp() {
    const Saver* saver = State();
    // The popup is also shown when there is no game state at all.
    Show(_buildCastlePopUp, !saver || !FindByName(saver->savedSlots, "Castle"));
}

void CastleView::AnimateBuilding(engine::Ref<engine::GameObject> obj) {
    engine::Log::Error("AnimateBuilding");
    if (!obj || !_buildingAnimPref) return;
    // Construction is deferred so that the position is already set when FinishConstruction runs.
    engine::GameObject& anim = engine::InstantiateDeferred(*_buildingAnimPref, gameObject().scene());
    anim.transform().SetPosition(obj->transform().position() + AnimOffset);
    anim.scene().FinishConstruction(anim);
}

// ---------------------------------------------------------------- the coin generator

void CastleView::ActivateTimer() {
    Show(_timer, true);
    Show(_coin, false);
    _canWork = true;
    if (_coinGenerator) _coinGenerator->SetFillAmount(0);
    // Despite its name this holds the seconds elapsed in the current cycle, not a point in time.
    _startTime = 0;
}

void CastleView::GetCoin() {
    const int coins = accumulatedCoins;
    if (_signalBus)
        _signalBus->Fire(UI::Coins::Code::UpdateCoinsSignal(coins));
    else
        engine::Log::Error("CastleView: no signal bus; " + std::to_string(coins) + " coins could not be handed over");
    // ActivateTimer leaves the accumulated amount alone, so it is cleared here; otherwise the next
    // cycle would add to coins already handed over.
    accumulatedCoins = 0;
    ActivateTimer();
}

void CastleView::Update() {
    const Saver* saver = Game::Data::saver.Get();
    // No coins are made until at least one building is saved, or while a full safe waits for
    // GetCoin.
    if (!saver || saver->savedSlots.empty() || !_canWork) return;
    _startTime += engine::Time::deltaTime();
    const float duration = Duration();
    // A duration of zero or less shows a full bar instead of dividing by it.
    if (_coinGenerator) _coinGenerator->SetFillAmount(duration > 0 ? _startTime / duration : 1.0f);
    if (_startTime > duration) {
        accumulatedCoins = Saturate(static_cast<long long>(accumulatedCoins) + GenerateCoins());
        if (_coinAccumulated) _coinAccumulated->SetText(std::to_string(accumulatedCoins));
        // The limit is tested after adding, so the amount can pass it: with 10 coins a cycle and a
        // safe of 25 it goes 10, 20, 30 and then stops. Time beyond the cycle's end is dropped, so
        // a long frame pays once.
        if (accumulatedCoins < CoinsSafe())
            _startTime = 0;
        else
            _canWork = false;
        // From the first finished cycle the coin replaces the timer, even while further cycles
        // run; ActivateTimer swaps them back.
        Show(_timer, false);
        Show(_coin, true);
    }
}

// ---------------------------------------------------------------- life

void CastleView::OnCreate() {
    instance = this;
    // The class values outlive the scene: a castle made again in the same run starts from
    // what earlier castles have given, so its levels are not counted twice.
    _advDmg = SpawnPoint::AdventurerParams.BonusDmg;
    _advHp = SpawnPoint::AdventurerParams.BonusHp;
    CheckConfiguration();
}

void CastleView::OnStart() {
    UpdateBuildCastlePopUp();
    // Listeners connected before this point do receive OnBuild for the saved buildings, which is
    // how the building button becomes usable in a loaded game.
    for (const UpgradeCastle& building : UpgradeCastles) BuildUpgrade(building);
    ActivateTimer();
    UpdateBonuses();
    // Connected last: buildings already standing at start appear without the animation.
    OnBuild.Connect(this, &CastleView::AnimateBuilding);
}

void CastleView::CheckConfiguration() const {
    long long time = 0;
    for (const UpgradeCastle& building : UpgradeCastles)
        for (const UpgradeLevel& level : building.Levels) time += level.Time;
    // The sum covers every level, bought or not, because _reduceDuration reaches it once all are
    // owned. A sum equal to the base is reported too. This only logs, and the 10 s in the message
    // is fixed text to keep in step with _baseDuration.
    if (static_cast<double>(time) >= _baseDuration)
        engine::Log::Error("CastleView on '" + gameObject().Path() + "': the Time of all levels adds up to " +
                           std::to_string(time) + " s; the coin cycle needs it below 10 s");
}

}  // namespace game
