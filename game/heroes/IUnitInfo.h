#pragma once
// What a panel reads from any unit the player can inspect: its name and its level (from 0).
#include <string>

namespace game {

class IUnitInfo {
   public:
    virtual ~IUnitInfo() = default;
    virtual std::string UnitName() const = 0;
    virtual int Lvl() const = 0;
};

}  // namespace game
