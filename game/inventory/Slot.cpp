/*
 * Implements an inventory slot, which pairs a shared item template with a private instance cloned
 * from it, and the codec that reads and writes such instances. The instance carries the current
 * durability; _durability is the slot's stored copy of that number, refreshed when durability is
 * read or set. The instance is made by the full constructor or, failing that, on first request.
 * The Set functions build a complete new slot through that constructor; their static forms then
 * assign it over the given slot.
 */
#include "game/inventory/Slot.h"

#include <stdexcept>

#include "game/inventory/ItemGroup.h"

namespace Kervan {

namespace {

constexpr const char* kDurabilityTooHigh =
    "The value provided for durability is greter than the max durablity\n"
    "If your intentions are of using a durability greter then the max one, use the SetDurability function with op=true";

}  // namespace

// The shorter constructors all lead to the full one. Those without a durability pass 0, which is
// then written into the new instance in place of the template's number.
Slot::Slot(engine::Ref<Item> item_) : Slot(item_, 1, false, kAllSlotProtection, nullptr, 0, nullptr) {}
Slot::Slot(engine::Ref<Item> item_, std::int32_t amount_)
    : Slot(item_, amount_, false, kAllSlotProtection, nullptr, 0, nullptr) {}
Slot::Slot(engine::Ref<Item> item_, std::int32_t amount_, std::int32_t durability_)
    : Slot(item_, amount_, false, kAllSlotProtection, nullptr, durability_, nullptr) {}
Slot::Slot(engine::Ref<Item> item_, std::int32_t amount_, bool isProductSlot_)
    : Slot(item_, amount_, isProductSlot_, kAllSlotProtection, nullptr, 0, nullptr) {}
Slot::Slot(engine::Ref<Item> item_, std::int32_t amount_, bool isProductSlot_, std::int32_t durability_)
    : Slot(item_, amount_, isProductSlot_, kAllSlotProtection, nullptr, durability_, nullptr) {}
Slot::Slot(engine::Ref<Item> item_, std::int32_t amount_, bool isProductSlot_, SlotProtection interactive)
    : Slot(item_, amount_, isProductSlot_, interactive, nullptr, 0, nullptr) {}
Slot::Slot(engine::Ref<Item> item_, std::int32_t amount_, bool isProductSlot_, SlotProtection interactive,
           engine::Ref<ItemGroup> whitelist_)
    : Slot(item_, amount_, isProductSlot_, interactive, whitelist_, 0, nullptr) {}

Slot::Slot(engine::Ref<Item> item_, std::int32_t amount_, bool isProductSlot_, SlotProtection interactive,
           engine::Ref<ItemGroup> whitelist_, std::int32_t durability_, const Item* itemInstance)
    : amount(amount_), item(item_), isProductSlot(isProductSlot_), interative(interactive), whitelist(whitelist_) {
    // A given instance is cloned under its own name, so its state carries over without the slot
    // sharing the object. Otherwise the template is cloned, and "Sword" gives "Sword(Instance)".
    Item* templ = item.Get();
    hasItem = templ != nullptr;
    if (templ)
        _itemInstance =
            itemInstance ? itemInstance->Clone(itemInstance->name()) : templ->Clone(templ->name() + "(Instance)");
    // Has to come last, as it writes into the instance. It replaces the durability a cloned
    // instance brought along, throws when the value is above the template's, and does nothing
    // without an item.
    durability(durability_);
}

void Slot::Describe(engine::Fields& f) {
    f("amount", amount);
    f("item", item);
    f("_itemInstance", _itemInstance);
    f("hasItem", hasItem);
    f("_durability", _durability);
    f("isProductSlot", isProductSlot);
    f("interative", interative);
    f("whitelist", whitelist);
}

bool Slot::HasItem() const {
    // The answer comes from the item reference; the stored flag is merely brought up to date with
    // it.
    hasItem = static_cast<bool>(item);
    return hasItem;
}

Item* Slot::ItemInstance() const {
    Item* templ = item.Get();
    if (!templ) return nullptr;
    // Covers a slot that has an item but no instance yet. The clone is kept, so later calls return
    // the same object and changes to it last.
    if (!_itemInstance) _itemInstance = templ->Clone(templ->name() + "(Instance)");
    return _itemInstance.get();
}

void Slot::ItemInstance(std::shared_ptr<Item> instance) {
    ItemInstance();
    _itemInstance = std::move(instance);
}

const std::shared_ptr<Item>& Slot::SharedItemInstance() const {
    // Called for its effect, so that a slot with an item returns a filled pointer. The result
    // refers to the slot's own member and must not outlive the slot.
    ItemInstance();
    return _itemInstance;
}

std::int32_t Slot::durability() const {
    Item* instance = ItemInstance();
    if (!instance) return 0;
    // The instance is the authority, since its durability can be changed without going through the
    // slot.
    _durability = instance->durability;
    return _durability;
}

void Slot::durability(std::int32_t value) {
    Item* templ = item.Get();
    if (!templ) return;
    // The template's durability is the upper limit: with 100 there, 100 is accepted and 101
    // throws. Nothing has been changed at this point.
    if (value > templ->durability) throw std::invalid_argument(kDurabilityTooHigh);
    ItemInstance()->durability = value;
    _durability = value;
}

bool Slot::IsDurabilityValid() const {
    Item* templ = item.Get();
    // An empty slot has a limit of 0, so a stored durability of 0 counts as valid there.
    return (templ ? templ->durability : 0) >= _durability;
}

bool Slot::SetDurability(Slot& slot, std::int32_t value, bool op) {
    Item* templ = slot.item.Get();
    // Without op the value must not exceed the template's durability and the item must use
    // durability at all; a refusal returns false instead of throwing. With op both tests are
    // skipped, so 120 can be set on an item whose template says 100.
    if (!op && (!templ || value > templ->durability || !templ->hasDurability)) return false;
    slot._durability = value;
    if (!templ) return false;
    slot.ItemInstance()->durability = value;
    return true;
}

Slot& Slot::Set(Slot& slot, engine::Ref<Item> item_, std::int32_t amount_, bool isProductSlot_,
                SlotProtection interactive, engine::Ref<ItemGroup> whitelist_, std::int32_t durability_,
                const Item* itemInstance) {
    // The new slot is complete before the assignment. An itemInstance that belongs to this same
    // slot is thus cloned before the old one is let go, and a throw leaves the slot as it was.
    slot = Slot(item_, amount_, isProductSlot_, interactive, whitelist_, durability_, itemInstance);
    return slot;
}

Slot& Slot::Set(Slot& slot, const Slot& other) {
    return Set(slot, other.item, other.amount, other.isProductSlot, other.interative, other.whitelist,
               other.durability(), other.ItemInstance());
}

Slot Slot::Set(engine::Ref<Item> item_, std::int32_t amount_, bool isProductSlot_, SlotProtection interactive,
               engine::Ref<ItemGroup> whitelist_, std::int32_t durability_, const Item* itemInstance) const {
    // Despite being a member, this takes nothing from the current slot; the result is built from
    // the arguments alone.
    return Slot(item_, amount_, isProductSlot_, interactive, whitelist_, durability_, itemInstance);
}

Slot& Slot::SetSlotProperties(Slot& slot, const Slot& other) {
    slot = slot.SetSlotProperties(other);
    return slot;
}

Slot& Slot::SetSlotProperties(Slot& slot, bool isProductSlot_, SlotProtection interactive,
                              engine::Ref<ItemGroup> whitelist_) {
    slot = slot.SetSlotProperties(isProductSlot_, interactive, whitelist_);
    return slot;
}

Slot Slot::SetSlotProperties(const Slot& other) const {
    return SetSlotProperties(other.isProductSlot, other.interative, other.whitelist);
}

Slot Slot::SetSlotProperties(bool isProductSlot_, SlotProtection interactive, engine::Ref<ItemGroup> whitelist_) const {
    // Keeps the contents and changes only the slot's own settings. The instance is cloned, so the
    // result does not share it with this slot.
    return Slot(item, amount, isProductSlot_, interactive, whitelist_, durability(), ItemInstance());
}

Slot& Slot::SetItemProperties(Slot& slot, const Slot& other) {
    slot = slot.SetItemProperties(other);
    return slot;
}

Slot& Slot::SetItemProperties(Slot& slot, engine::Ref<Item> item_, std::int32_t amount_, std::int32_t durability_,
                              const Item* itemInstance) {
    slot = slot.SetItemProperties(item_, amount_, durability_, itemInstance);
    return slot;
}

Slot Slot::SetItemProperties(const Slot& other) const {
    return SetItemProperties(other.item, other.amount, other.durability(), other.ItemInstance());
}

Slot Slot::SetItemProperties(engine::Ref<Item> item_, std::int32_t amount_, std::int32_t durability_,
                             const Item* itemInstance) const {
    // The counterpart of SetSlotProperties: the item side is replaced, while the product flag,
    // protection and whitelist stay.
    return Slot(item_, amount_, isProductSlot, interative, whitelist, durability_, itemInstance);
}

}  // namespace Kervan

namespace engine {

void FieldCodec<std::shared_ptr<Kervan::Item>>::Read(const FieldValue& in, std::shared_ptr<Kervan::Item>& v) {
    if (in.IsNull()) {
        v.reset();
        return;
    }
    if (!in.IsObject()) in.Mistyped("null or an object of item fields");
    // Used when the object names no type or no name: a plain Item with an empty name.
    std::string type = "Item";
    std::string name;
    for (const char* own : {"type", "name"}) {
        if (!in.Has(own)) continue;
        const FieldValue member = in.Member(own);
        if (!member.IsText()) member.Mistyped("a text");
        (own[0] == 't' ? type : name) = std::string(member.Text());
    }
    // The kind has to be known before the fields are read, since it decides which object receives
    // them.
    std::unique_ptr<Asset> made = AssetRegistry::Instance().Make(type);
    auto* item = dynamic_cast<Kervan::Item*>(made.get());
    if (!item) in.Fail("\"" + type + "\" is not an item kind");
    // Released only after the cast succeeded; until then the unique_ptr still owns the asset and
    // deletes it if an error is thrown.
    made.release();
    std::shared_ptr<Kervan::Item> instance(item);
    instance->SetName(name);
    // The two members already handled are named here because they are not fields of the item.
    in.ReadFields(*instance, {"type", "name"});
    // Runs after the fields are in place, because it checks and sorts what was read.
    instance->OnEnable();
    // Assigned last, so a read that throws leaves the previous value of v untouched.
    v = std::move(instance);
}

void FieldCodec<std::shared_ptr<Kervan::Item>>::Write(const std::shared_ptr<Kervan::Item>& v, FieldOut& out) {
    if (!v) {
        out.Null();
        return;
    }
    // Writes the registered name of the concrete kind, which Read passes to Make to build the same
    // kind again.
    out.Member("type", AssetRegistry::Instance().NameOf(*v));
    out.Member("name", v->name());
    out.WriteFields(*v);
}

}  // namespace engine
