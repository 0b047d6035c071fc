#pragma once
// A hero's look is the armature named after its place in the saved list (from 1) and the art
// variants of its armour and weapon (1 = nothing worn): the skeleton data must hold one
// armature for every combination that can occur.
#include <fmt/format.h>

#include <string>

namespace game {

inline std::string HeroArmatureName(int position, int armorIndex, int weaponIndex) {
    return fmt::format("Hero_{0}H_{1}B_{2}S", position, armorIndex, weaponIndex);
}

}  // namespace game
