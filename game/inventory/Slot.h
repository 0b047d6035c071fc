#pragma once
// Slot: one numbered place of an inventory, a value. Operations read a copy, build the new
// value and write it back whole.
//
// Two halves that operations exchange separately:
//   item half   item (the template; empty slot = none), amount, durability, the instance
//   slot half   isProductSlot, interative (permissions), whitelist
//
// The instance is the slot's own copy of the template and is shared by copies of the slot
// value, as a reference would be; it is made lazily and replaced by a fresh copy whenever the
// slot is rebuilt through a constructor, Set, SetSlotProperties or SetItemProperties.
// `hasItem`, `_durability` and the lazily made instance are caches that queries refresh, so
// they may change through a const slot.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/content/Fields.h"
#include "game/inventory/InventoryFlags.h"
#include "game/inventory/Item.h"

namespace Kervan {

class ItemGroup;

struct Slot {
    std::int32_t amount = 0;
    engine::Ref<Item> item;
    mutable std::shared_ptr<Item> _itemInstance;
    mutable bool hasItem = false;
    mutable std::int32_t _durability = 0;
    bool isProductSlot = false;  // crafting output; never the target of a swap
    SlotProtection interative = kAllSlotProtection;
    engine::Ref<ItemGroup> whitelist;  // when set, only its items may enter

    // No item, amount 0, not a product slot, protection 15, no whitelist, durability 0.
    static const Slot nullSlot;

    // The empty slot (the same values as nullSlot).
    Slot() = default;
    // Defaults: amount 1, not a product slot, protection 15, no whitelist, durability 0.
    explicit Slot(engine::Ref<Item> item);
    Slot(engine::Ref<Item> item, std::int32_t amount);
    Slot(engine::Ref<Item> item, std::int32_t amount, std::int32_t durability);
    Slot(engine::Ref<Item> item, std::int32_t amount, bool isProductSlot);
    Slot(engine::Ref<Item> item, std::int32_t amount, bool isProductSlot, std::int32_t durability);
    Slot(engine::Ref<Item> item, std::int32_t amount, bool isProductSlot, SlotProtection interactive);
    Slot(engine::Ref<Item> item, std::int32_t amount, bool isProductSlot, SlotProtection interactive,
         engine::Ref<ItemGroup> whitelist);
    // The instance becomes a copy of `itemInstance` (keeping its object name) when one is given,
    // otherwise a copy of the template named "<template>(Instance)". The durability goes
    // through the checked setter.
    Slot(engine::Ref<Item> item, std::int32_t amount, bool isProductSlot, SlotProtection interactive,
         engine::Ref<ItemGroup> whitelist, std::int32_t durability, const Item* itemInstance);

    void Describe(engine::Fields& f);

    // True when the slot holds an item; remembered in hasItem.
    bool HasItem() const;

    // The slot's own copy of its template, made on first need; none for an empty slot.
    Item* ItemInstance() const;
    void ItemInstance(std::shared_ptr<Item> instance);
    const std::shared_ptr<Item>& SharedItemInstance() const;

    // The instance's current durability (0 for an empty slot), remembered in _durability.
    std::int32_t durability() const;
    // Throws std::invalid_argument above the template's maximum (SetDurability with op=true
    // is the way past it). An empty slot keeps nothing.
    void durability(std::int32_t value);
    bool IsDurabilityValid() const;
    static bool SetDurability(Slot& slot, std::int32_t value, bool op);

    // Build a slot with the full constructor and assign it to `slot`; the by-value forms only
    // return the new value.
    static Slot& Set(Slot& slot, engine::Ref<Item> item, std::int32_t amount, bool isProductSlot,
                     SlotProtection interactive, engine::Ref<ItemGroup> whitelist, std::int32_t durability,
                     const Item* itemInstance);
    static Slot& Set(Slot& slot, const Slot& other);
    Slot Set(engine::Ref<Item> item, std::int32_t amount, bool isProductSlot, SlotProtection interactive,
             engine::Ref<ItemGroup> whitelist, std::int32_t durability, const Item* itemInstance) const;

    // Keep the item half of `slot`, take the slot half from the arguments.
    static Slot& SetSlotProperties(Slot& slot, const Slot& other);
    static Slot& SetSlotProperties(Slot& slot, bool isProductSlot, SlotProtection interactive,
                                   engine::Ref<ItemGroup> whitelist);
    Slot SetSlotProperties(const Slot& other) const;
    Slot SetSlotProperties(bool isProductSlot, SlotProtection interactive, engine::Ref<ItemGroup> whitelist) const;

    // Keep the slot half of `slot`, take the item half from the arguments.
    static Slot& SetItemProperties(Slot& slot, const Slot& other);
    static Slot& SetItemProperties(Slot& slot, engine::Ref<Item> item, std::int32_t amount, std::int32_t durability,
                                   const Item* itemInstance);
    Slot SetItemProperties(const Slot& other) const;
    Slot SetItemProperties(engine::Ref<Item> item, std::int32_t amount, std::int32_t durability,
                           const Item* itemInstance) const;

    bool operator!() const { return !HasItem(); }
    explicit operator bool() const { return HasItem(); }
    bool operator<(const Slot& o) const { return amount < o.amount; }
    bool operator>(const Slot& o) const { return amount > o.amount; }
    bool operator<=(const Slot& o) const { return amount <= o.amount; }
    bool operator>=(const Slot& o) const { return amount >= o.amount; }
};

inline const Slot Slot::nullSlot{};

}  // namespace Kervan

namespace engine {

// A slot's instance in content: null, or an object of item fields (optionally "type", the
// item kind, and "name").
template <>
struct FieldCodec<std::shared_ptr<Kervan::Item>> {
    static void Read(const FieldValue& in, std::shared_ptr<Kervan::Item>& v);
    static void Write(const std::shared_ptr<Kervan::Item>& v, FieldOut& out);
};

}  // namespace engine
