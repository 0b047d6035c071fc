#pragma once
// The castle's buildings as configured on the castle object: each building has a list of
// levels (index = position, from 0), and every level a building has reached adds its bonuses
// for good. A building is keyed by `Name`, which is also the name of its saved slot.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace engine {
class Fields;
}

namespace game {

class CastleView;

struct UpgradeLevel {
    std::string Name{};  // texts carried with the configuration, not shown
    std::string Desc{};
    std::int32_t Money = 0;      // coins added to every generator payout
    std::int32_t Time = 0;       // seconds taken off the generator cycle
    std::int32_t advHp = 0;      // hit points added to the adventurer class
    std::int32_t advDmg = 0;     // damage added to the adventurer class
    std::int32_t People = 0;     // hero places
    std::int32_t MoneySafe = 0;  // coins added to the cap of waiting coins
    std::int32_t Price = 0;
    engine::Ref<engine::GameObject> upgradeObject{};     // shown only while this is the current level
    engine::Ref<engine::GameObject> additionalObject{};  // shown from this level on

    void Describe(engine::Fields& f);
};

struct UpgradeCastle {
    std::string Name;  // the building's key, equal to its saved slot's name
    std::string NameToShow;
    std::string Desc;
    std::vector<UpgradeLevel> Levels;
    std::string Icon;                    // sprite in the panel, normal
    std::string IconDark;                // and selected
    engine::Ref<engine::GameObject> Go;  // the building itself, shown once built

    int LevelCount() const { return static_cast<int>(Levels.size()); }
    void Describe(engine::Fields& f);
};

// One building of one castle, held by the castle and its position in the castle's list: it
// reads empty once the castle is gone, so the panel and its entries never hold a dangling
// record. Two refs are equal when they name the same building of the same castle.
class UpgradeCastleRef {
   public:
    UpgradeCastleRef() = default;
    UpgradeCastleRef(engine::Ref<CastleView> castle, std::size_t index) : castle_(castle), index_(index) {}

    const UpgradeCastle* Get() const;
    explicit operator bool() const { return Get() != nullptr; }
    const UpgradeCastle* operator->() const { return Get(); }
    const UpgradeCastle& operator*() const { return *Get(); }
    bool operator==(const UpgradeCastleRef& o) const {
        const bool empty = !*this, otherEmpty = !o;
        if (empty || otherEmpty) return empty && otherEmpty;
        return castle_ == o.castle_ && index_ == o.index_;
    }

   private:
    engine::Ref<CastleView> castle_;
    std::size_t index_ = 0;
};

// An offer of the castle: the building and the level index it offers next.
struct UpgradeOffer {
    UpgradeCastleRef building;
    int level = 0;
};

}  // namespace game
