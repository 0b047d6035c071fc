#pragma once
// Checks of where fields lie, next to the classes whose field order was chosen for the walks
// over many units: what a look-ahead fetches and what must share a line with it. A change of
// fields that breaks one fails the build instead of slowing the fight down unnoticed.
//
// offsetof on a class with virtual functions is only conditionally supported; GCC and Clang
// support it (for classes without virtual bases) and warn, so the checks stand between
// HEARTHOLD_LAYOUT_BEGIN and HEARTHOLD_LAYOUT_END. Private fields are checked from a struct
// the class names as a friend.
#include <cstddef>

#define HEARTHOLD_LAYOUT_BEGIN _Pragma("GCC diagnostic push") _Pragma("GCC diagnostic ignored \"-Winvalid-offsetof\"")
#define HEARTHOLD_LAYOUT_END _Pragma("GCC diagnostic pop")

namespace engine {

inline constexpr std::size_t kCacheLine = 64;

}  // namespace engine
