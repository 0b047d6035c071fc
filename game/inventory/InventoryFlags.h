#pragma once
// Permission flags of inventories and slots, the kinds of operation that ask for them, the
// event types the broadcaster knows, and the two errors the inventory raises for programming
// mistakes (a missing inventory or item, a slot number outside the list).
//
// Flags load from content as a number or as a list of flag names:
//     "interative": 15        "interative": ["Add", "Remove", "Swap", "Use"]
#include <cstdint>
#include <stdexcept>
#include <string>

#include "engine/content/Fields.h"

namespace Kervan {

enum class InventoryProtection : std::uint32_t {
    Locked = 0,
    InventoryToInventory = 1,
    SlotToSlot = 2,
    Add = 4,
    Remove = 8,
    Use = 16,
    Drop = 32,
};

// 16 bits on purpose: slots are many and the record is copied on every read.
enum class SlotProtection : std::uint16_t {
    Locked = 0,
    Add = 1,
    Remove = 2,
    Swap = 4,
    Use = 8,
};

constexpr InventoryProtection operator|(InventoryProtection a, InventoryProtection b) {
    return static_cast<InventoryProtection>(static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b));
}
constexpr InventoryProtection operator&(InventoryProtection a, InventoryProtection b) {
    return static_cast<InventoryProtection>(static_cast<std::uint32_t>(a) & static_cast<std::uint32_t>(b));
}
constexpr SlotProtection operator|(SlotProtection a, SlotProtection b) {
    return static_cast<SlotProtection>(static_cast<std::uint16_t>(a) | static_cast<std::uint16_t>(b));
}
constexpr SlotProtection operator&(SlotProtection a, SlotProtection b) {
    return static_cast<SlotProtection>(static_cast<std::uint16_t>(a) & static_cast<std::uint16_t>(b));
}
constexpr std::uint32_t Bits(InventoryProtection p) { return static_cast<std::uint32_t>(p); }
constexpr std::uint32_t Bits(SlotProtection p) { return static_cast<std::uint16_t>(p); }

constexpr InventoryProtection kAllInventoryProtection = static_cast<InventoryProtection>(63);
constexpr SlotProtection kAllSlotProtection = static_cast<SlotProtection>(15);

// Which operation asks for permission.
enum class MethodType : std::int32_t {
    Add = 0,
    Remove = 1,
    Use = 2,
    Swap = 3,
    LocalSwap = 4,
    Initialize = 5,
    Craft = 6,
    Utility = 7,
    Drop = 8,
};

enum class BroadcastEventType : std::int32_t {
    None = 0,
    AddItem = 1,
    RemoveItem = 2,
    SwapItem = 3,
    SwapTrhuInventory = 4,
    DropItem = 5,
    PickUpItem = 6,
    UseItem = 7,
    InitializeInventory = 8,
    UIToggled = 9,
    ItemDragged = 10,
    Craft = 11,
};

// A required inventory or item was missing: a programming error of the caller.
class ArgumentNullError : public std::invalid_argument {
   public:
    ArgumentNullError(std::string paramName_, const std::string& message)
        : std::invalid_argument(message), paramName(std::move(paramName_)) {}
    std::string paramName;
};

// A slot number outside the inventory, where the operation names the parameter.
class ArgumentOutOfRangeError : public std::out_of_range {
   public:
    ArgumentOutOfRangeError(std::string paramName_, const std::string& message)
        : std::out_of_range(message), paramName(std::move(paramName_)) {}
    std::string paramName;
};

}  // namespace Kervan

namespace engine {

template <>
struct FieldCodec<Kervan::InventoryProtection> {
    static void Read(const FieldValue& in, Kervan::InventoryProtection& v);
    static void Write(const Kervan::InventoryProtection& v, FieldOut& out) { out.Write(Kervan::Bits(v)); }
};

template <>
struct FieldCodec<Kervan::SlotProtection> {
    static void Read(const FieldValue& in, Kervan::SlotProtection& v);
    static void Write(const Kervan::SlotProtection& v, FieldOut& out) { out.Write(Kervan::Bits(v)); }
};

template <>
struct EnumNames<Kervan::BroadcastEventType> {
    static constexpr std::pair<Kervan::BroadcastEventType, const char*> names[] = {
        {Kervan::BroadcastEventType::None, "None"},
        {Kervan::BroadcastEventType::AddItem, "AddItem"},
        {Kervan::BroadcastEventType::RemoveItem, "RemoveItem"},
        {Kervan::BroadcastEventType::SwapItem, "SwapItem"},
        {Kervan::BroadcastEventType::SwapTrhuInventory, "SwapTrhuInventory"},
        {Kervan::BroadcastEventType::DropItem, "DropItem"},
        {Kervan::BroadcastEventType::PickUpItem, "PickUpItem"},
        {Kervan::BroadcastEventType::UseItem, "UseItem"},
        {Kervan::BroadcastEventType::InitializeInventory, "InitializeInventory"},
        {Kervan::BroadcastEventType::UIToggled, "UIToggled"},
        {Kervan::BroadcastEventType::ItemDragged, "ItemDragged"},
        {Kervan::BroadcastEventType::Craft, "Craft"},
    };
};

}  // namespace engine
