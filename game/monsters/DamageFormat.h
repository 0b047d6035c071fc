#pragma once
// The text of a floating damage number: at most four digits, with a letter for each further
// thousand. The ranges go by the size of the value, so a negative one reads like its positive.
//
//   |v| < 10 000                      v itself                            25, 1234.5 -> 1234
//   10 000 ≤ |v| < 10 000 000         v ÷ 1 000, then "A"                 12345 -> 12.34A
//   10 000 000 ≤ |v| < 10^10          v ÷ 1 000 000, then "B"
//   10^10 ≤ |v| < 10^13               v ÷ 10^9, then "C"
//   and on by thousands: "D" (÷ 10^12) from 10^13, "E" (÷ 10^15) from 10^16, ... "L" for the
//   largest floats.
// The number is written as the shortest decimal text that reads back as the same float,
// never in exponent form, and cut after its fourth digit (a minus sign and the decimal point
// are kept and not counted). Not a number reads "?", infinity "∞".
#include <string>

namespace game {

std::string FormatDamage(float value);

}  // namespace game
