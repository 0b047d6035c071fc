#include "game/monsters/DamageFormat.h"

#include <charconv>
#include <cmath>

namespace game {

namespace {

constexpr float kFourDigits = 10000.0f;

// Copies `text` up to and including its fourth decimal digit.
std::string CutAfterFourthDigit(const std::string& text) {
    std::string out;
    int digits = 0;
    for (char c : text) {
        if (digits == 4) break;
        out += c;
        if (c >= '0' && c <= '9') ++digits;
    }
    return out;
}

std::string ShortestFixed(float v) {
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::fixed);
    return std::string(buffer, result.ptr);
}

}  // namespace

std::string FormatDamage(float value) {
    if (std::isnan(value)) return "?";
    if (std::isinf(value)) return value < 0 ? "-∞" : "∞";
    if (value == 0) return "0";  // no "-0"
    // The unit is chosen on the value as it will be shown, so rounding can never leave five digits.
    int thousands = 0;
    float shown = value;
    while (std::fabs(shown) >= kFourDigits) {
        ++thousands;
        shown = static_cast<float>(static_cast<double>(value) / std::pow(1000.0, thousands));
    }
    std::string text = CutAfterFourthDigit(ShortestFixed(shown));
    if (thousands > 0) text += static_cast<char>('A' + thousands - 1);
    return text;
}

}  // namespace game
