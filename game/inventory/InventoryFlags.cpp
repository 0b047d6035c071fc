#include "game/inventory/InventoryFlags.h"

#include <string_view>
#include <utility>

namespace engine {

namespace {

template <class E, std::size_t N>
void ReadFlags(const Json& j, E& v, ReadContext& ctx, std::uint32_t all,
               const std::pair<std::string_view, std::uint32_t> (&names)[N]) {
    if (j.is_number_integer()) {
        long long n = j.get<long long>();
        if (n < 0 || n > static_cast<long long>(all)) ctx.Fail("flags must lie between 0 and " + std::to_string(all));
        v = static_cast<E>(n);
        return;
    }
    if (!j.is_array()) field::Mistyped(ctx, "a number or a list of flag names", j);
    std::uint32_t bits = 0;
    for (const auto& entry : j) {
        if (!entry.is_string()) field::Mistyped(ctx, "a flag name", entry);
        const auto& text = entry.get_ref<const std::string&>();
        bool known = false;
        for (const auto& [name, bit] : names) {
            if (text == name) {
                bits |= bit;
                known = true;
            }
        }
        if (!known) ctx.Fail("unknown flag \"" + text + "\"");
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

void FieldCodec<Kervan::InventoryProtection>::Read(const Json& j, Kervan::InventoryProtection& v, ReadContext& ctx) {
    ReadFlags(j, v, ctx, 63, kInventoryFlagNames);
}

void FieldCodec<Kervan::SlotProtection>::Read(const Json& j, Kervan::SlotProtection& v, ReadContext& ctx) {
    ReadFlags(j, v, ctx, 15, kSlotFlagNames);
}

}  // namespace engine
