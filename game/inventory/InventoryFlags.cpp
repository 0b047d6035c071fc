/*
 * Reads inventory and slot permission flags from content. Both codecs go through ReadFlags, each
 * handing it its highest allowed value and its table of flag names.
 */
#include "game/inventory/InventoryFlags.h"

#include <string_view>
#include <utility>

namespace engine {

namespace {

template <class E, std::size_t N>
void ReadFlags(const FieldValue& in, E& v, std::uint32_t all,
               const std::pair<std::string_view, std::uint32_t> (&names)[N]) {
    // The range test suits masks without gaps: 63 is 1 + 2 + 4 + 8 + 16 + 32, so each number from
    // 0 to 63 is a valid combination.
    if (in.IsWholeNumber()) {
        long long n = 0;
        in.Read(n);
        if (n < 0 || n > static_cast<long long>(all)) in.Fail("flags must lie between 0 and " + std::to_string(all));
        v = static_cast<E>(n);
        return;
    }
    if (!in.IsList()) in.Mistyped("a number or a list of flag names");
    // Names are combined with OR, so order and repeats don't matter: "Add" and "Remove" on a slot
    // give 1 | 2 = 3. An empty list gives 0, the same as "Locked".
    std::uint32_t bits = 0;
    for (std::size_t i = 0; i < in.Size(); ++i) {
        const FieldValue entry = in[i];
        if (!entry.IsText()) entry.Mistyped("a flag name");
        const std::string_view text = entry.Text();
        bool known = false;
        for (const auto& [name, bit] : names) {
            if (text == name) {
                bits |= bit;
                known = true;
            }
        }
        if (!known) in.Fail("unknown flag \"" + std::string(text) + "\"");
    }
    v = static_cast<E>(bits);
}

constexpr std::pair<std::string_view, std::uint32_t> kInventoryFlagNames[] = {
    {"Locked", 0}, {"InventoryToInventory", 1}, {"SlotToSlot", 2}, {"Add", 4}, {"Remove", 8}, {"Use", 16}, {"Drop", 32},
};
constexpr std::pair<std::string_view, std::uint32_t> kSlotFlagNames[] = {
    {"Locked", 0}, {"Add", 1}, {"Remove", 2}, {"Swap", 4}, {"Use", 8},
};

}  // namespace

void FieldCodec<Kervan::InventoryProtection>::Read(const FieldValue& in, Kervan::InventoryProtection& v) {
    ReadFlags(in, v, 63, kInventoryFlagNames);
}

void FieldCodec<Kervan::SlotProtection>::Read(const FieldValue& in, Kervan::SlotProtection& v) {
    ReadFlags(in, v, 15, kSlotFlagNames);
}

}  // namespace engine
