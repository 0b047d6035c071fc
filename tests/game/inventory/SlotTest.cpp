// Slots as values, item instances and durability, item value-equality, durability pictures and
// catalogue lookups.
#include <gtest/gtest.h>

#include <stdexcept>

#include "InventoryFixture.h"
#include "engine/content/FieldsJson.h"
#include "game/inventory/Slot.h"

namespace inventory_test {
namespace {

using Kervan::DurabilityImage;

class SlotTest : public InventoryTest {};

// A kind with a member of its own: copies keep the kind, equality looks at the member.
class Rune : public Item {
   public:
    int charge = 0;
    void Describe(engine::Fields& f) override {
        // The inherited members are described first; leaving this call out would drop them from
        // whatever is read through Describe.
        Item::Describe(f);
        f("charge", charge);
    }

   protected:
    bool ValueEqualMembers(const Item& other) const override {
        // The cast is valid only if the other item is a Rune too. That has to be settled before
        // the right-hand side runs, since nothing in this expression checks it.
        return Item::ValueEqualMembers(other) && charge == static_cast<const Rune&>(other).charge;
    }
};

TEST_F(SlotTest, SlotOfNoItemIsEmpty) {
    // The amount defaults to 1 even without an item, so emptiness has to be judged by the item and
    // not by the amount. The shared nullSlot below differs in this: its amount is 0.
    Slot s(nullptr);
    EXPECT_FALSE(s.HasItem());
    EXPECT_FALSE(s.hasItem);
    EXPECT_TRUE(!s);
    EXPECT_EQ(s.ItemInstance(), nullptr);
    EXPECT_EQ(s.durability(), 0);
    EXPECT_EQ(s.amount, 1);
    EXPECT_EQ(s.interative, Kervan::kAllSlotProtection);

    const Slot& none = Slot::nullSlot;
    EXPECT_FALSE(none.item);
    EXPECT_EQ(none.amount, 0);
    EXPECT_FALSE(none.isProductSlot);
    EXPECT_EQ(Kervan::Bits(none.interative), 15u);
    EXPECT_FALSE(none.whitelist);
    EXPECT_EQ(none.durability(), 0);
    EXPECT_EQ(none.ItemInstance(), nullptr);
}

TEST_F(SlotTest, InstanceIsASeparateCopyMadeOnceAndSharedByCopiesOfTheSlot) {
    Item& sword = MakeItem("Sword", false, 1, 10, true);
    Slot s;
    s.item = &sword;
    s.amount = 1;
    // The first call makes the instance, and later calls return the same pointer. Its durability
    // is 10 although the test gives the slot none.
    Item* instance = s.ItemInstance();
    ASSERT_NE(instance, nullptr);
    EXPECT_NE(instance, &sword);
    EXPECT_EQ(instance->name(), "Sword(Instance)");
    EXPECT_EQ(s.ItemInstance(), instance);
    EXPECT_EQ(instance->durability, 10);

    // Copying a slot copies the reference to the instance, not the instance, so wear written to
    // the instance through one copy shows in the other.
    Slot copy = s;
    EXPECT_EQ(copy.ItemInstance(), instance);
    // Rebuilding gives the slot a fresh copy of the instance it is handed.
    Slot rebuilt = s.SetSlotProperties(true, SlotProtection::Swap, nullptr);
    // The pointers differ but the values agree, so code that compares instances across a rebuild
    // must use ValueEqual and not the address.
    EXPECT_NE(rebuilt.ItemInstance(), instance);
    EXPECT_TRUE(Item::ValueEqual(rebuilt.ItemInstance(), instance));
}

TEST_F(SlotTest, ConstructorsCopyTheGivenInstanceAndCheckTheDurability) {
    Item& sword = MakeItem("Sword", false, 1, 10, true);
    Slot worn(&sword, 1, false, 10);
    // The wear is written straight to the instance, so that the constructor below receives one
    // that differs from the template.
    worn.ItemInstance()->durability = 4;

    Slot copy(&sword, 1, false, Kervan::kAllSlotProtection, nullptr, 4, worn.ItemInstance());
    EXPECT_NE(copy.ItemInstance(), worn.ItemInstance());
    EXPECT_EQ(copy.ItemInstance()->name(), "Sword(Instance)");  // the given instance's name
    EXPECT_EQ(copy.durability(), 4);

    // The template itself may be given as the instance. It is copied like any other, so the name
    // carries no "(Instance)" suffix, and the durability is the 7 passed in.
    Slot fromTemplate(&sword, 1, false, Kervan::kAllSlotProtection, nullptr, 7, &sword);
    EXPECT_EQ(fromTemplate.ItemInstance()->name(), "Sword");
    EXPECT_EQ(fromTemplate.durability(), 7);

    // A try block is used in place of EXPECT_THROW because the text is checked as well. It is
    // compared character for character, so a change to the wording must be made in both places.
    try {
        Slot tooHigh(&sword, 1, 11);
        FAIL() << "durability above the maximum was accepted";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(),
                     "The value provided for durability is greter than the max durablity\n"
                     "If your intentions are of using a durability greter then the max one, use the SetDurability "
                     "function with op=true");
    }
}

TEST_F(SlotTest, DurabilityAboveTheMaximumOnlyThroughSetDurabilityWithOp) {
    Item& sword = MakeItem("Sword", false, 1, 10, true);
    Slot s(&sword, 1, 10);
    // The setter throws before storing anything: the slot still reads 10 afterwards.
    EXPECT_THROW(s.durability(11), std::invalid_argument);
    EXPECT_EQ(s.durability(), 10);
    EXPECT_TRUE(s.IsDurabilityValid());

    // The static function reports a refusal by its return value, where the setter throws. With op
    // set to true it takes 11 against a maximum of 10, and from then on IsDurabilityValid is false
    // until a value in range is stored.
    EXPECT_FALSE(Slot::SetDurability(s, 11, false));
    EXPECT_TRUE(Slot::SetDurability(s, 11, true));
    EXPECT_EQ(s.durability(), 11);
    EXPECT_FALSE(s.IsDurabilityValid());

    EXPECT_TRUE(Slot::SetDurability(s, 3, false));
    // The new value reaches the instance as well as the slot, so the two agree.
    EXPECT_EQ(s.ItemInstance()->durability, 3);
}

TEST_F(SlotTest, SetDurabilityRefusesItemsWithoutDurabilityAndEmptySlots) {
    // The stone has a maximum of 10 but is marked as having no durability. That mark decides, so
    // even 5, which is in range, is refused and the slot keeps 10.
    Item& stone = MakeItem("Stone", true, 5, 10, false);
    Slot s(&stone, 2, 10);
    EXPECT_FALSE(Slot::SetDurability(s, 5, false));
    EXPECT_EQ(s.durability(), 10);

    Slot empty;
    EXPECT_FALSE(Slot::SetDurability(empty, 5, false));
    EXPECT_FALSE(Slot::SetDurability(empty, 5, true));  // stored, but there is no item
    // A false result does not always mean that nothing changed: the raw field now holds 5, while
    // durability() answers 0 for as long as there is no item.
    EXPECT_EQ(empty._durability, 5);
    EXPECT_EQ(empty.durability(), 0);
}

TEST_F(SlotTest, HalvesAreExchangedSeparately) {
    Item& sword = MakeItem("Sword", false, 1, 10, true);
    Item& potion = MakeItem("Potion", true, 5);
    ItemGroup& weapons = MakeGroup("Weapons", {&sword});
    // A slot has an item half (item, amount, instance) and a slot half (whitelist and protection).
    // The two flags combine to 4 + 2 = 6, the value looked for once the item half has been
    // replaced.
    Slot weaponSlot(&sword, 1, false, SlotProtection::Swap | SlotProtection::Remove, &weapons, 6, nullptr);
    Slot potionSlot(&potion, 3);

    Slot withPotion = weaponSlot.SetItemProperties(potionSlot);
    EXPECT_EQ(withPotion.item.Get(), &potion);
    EXPECT_EQ(withPotion.amount, 3);
    EXPECT_EQ(withPotion.whitelist.Get(), &weapons);
    EXPECT_EQ(Kervan::Bits(withPotion.interative), 6u);
    EXPECT_EQ(weaponSlot.item.Get(), &sword) << "the by-value form leaves the slot alone";

    // The static form changes its first argument and takes the slot half from the second. The
    // potion and its amount of 3 stay, and only the whitelist is new.
    Slot::SetSlotProperties(potionSlot, weaponSlot);
    EXPECT_EQ(potionSlot.item.Get(), &potion);
    EXPECT_EQ(potionSlot.amount, 3);
    EXPECT_EQ(potionSlot.whitelist.Get(), &weapons);

    // Copying the item half of nullSlot is how a slot is emptied: the amount drops to 0 and the
    // instance goes too, while the whitelist still restricts what may come in next.
    Slot::SetItemProperties(weaponSlot, Slot::nullSlot);
    EXPECT_FALSE(weaponSlot.item);
    EXPECT_EQ(weaponSlot.amount, 0);
    EXPECT_EQ(weaponSlot.ItemInstance(), nullptr);
    EXPECT_EQ(weaponSlot.whitelist.Get(), &weapons) << "emptying keeps the slot half";
}

TEST_F(SlotTest, ComparisonsLookAtTheAmount) {
    Item& potion = MakeItem("Potion", true, 5);
    Slot two(&potion, 2), three(&potion, 3);
    EXPECT_TRUE(two < three);
    EXPECT_TRUE(three > two);
    // A slot without an item but with the same amount is both <= and >= this one, so the item
    // plays no part. Neither result says that the slots hold the same thing.
    EXPECT_TRUE(two <= Slot(nullptr, 2));
    EXPECT_TRUE(two >= Slot(nullptr, 2));
    EXPECT_TRUE(static_cast<bool>(two));
}

TEST_F(SlotTest, ValueEqualityComparesTheDescribingMembers) {
    Item& sword = MakeItem("Sword", false, 1, 10, true);
    Slot s(&sword, 1, 10);
    // The instance is named "Sword(Instance)" and still equals its template, because the object
    // name is not compared.
    EXPECT_TRUE(Item::ValueEqual(s.ItemInstance(), &sword));
    EXPECT_TRUE(sword.ValueEqual(&sword));
    EXPECT_FALSE(Item::ValueEqual(nullptr, &sword));
    EXPECT_FALSE(Item::ValueEqual(&sword, nullptr));

    auto renamed = sword.Clone("Something else");
    renamed->sprite = sword.sprite;
    renamed->durabilityImages({{"worn", "sword_worn", 2}});
    EXPECT_TRUE(Item::ValueEqual(renamed.get(), &sword)) << "name, pictures and tooltip do not count";

    // Durability does count: 9 against the template's 10 is enough to make the instance unequal.
    Slot::SetDurability(s, 9, false);
    EXPECT_FALSE(Item::ValueEqual(s.ItemInstance(), &sword));

    struct Change {
        const char* member;
        void (*apply)(Item&);
    };
    // Each row alters one member to a value the sword does not have, such as a maxAmount of 9
    // against 1. A member added to the comparison needs a row here, or nothing would notice if it
    // were dropped again.
    const Change changes[] = {
        {"itemName", [](Item& i) { i.itemName = "Other"; }},
        {"id", [](Item& i) { i.id = 7; }},
        {"sprite", [](Item& i) { i.sprite = "other"; }},
        {"maxAmount", [](Item& i) { i.maxAmount = 9; }},
        {"destroyOnUse", [](Item& i) { i.destroyOnUse = true; }},
        {"useHowManyWhenUsed", [](Item& i) { i.useHowManyWhenUsed = 2; }},
        {"stackable", [](Item& i) { i.stackable = true; }},
        {"hasDurability", [](Item& i) { i.hasDurability = false; }},
        {"showAmount", [](Item& i) { i.showAmount = true; }},
        {"minLevel", [](Item& i) { i.minLevel = 4; }},
        {"heroClass", [](Item& i) { i.heroClass = "Mage"; }},
    };
    for (const auto& c : changes) {
        // A fresh clone for each row keeps the changes from piling up; otherwise the first one
        // would make all later rows pass.
        auto copy = sword.Clone("copy");
        c.apply(*copy);
        EXPECT_FALSE(Item::ValueEqual(copy.get(), &sword)) << c.member;
    }
}

TEST_F(SlotTest, KindsOfTheirOwnStayTheirKindAndCompareTheirMembers) {
    engine::AssetRegistry::Instance().Register<Rune>("Rune");
    Rune rune;
    rune.SetName("Rune");
    rune.charge = 3;
    auto copy = rune.Clone("Rune(Instance)");
    // The static casts below rely on this check, so the test stops here if the clone has lost its
    // kind.
    ASSERT_NE(dynamic_cast<Rune*>(copy.get()), nullptr);
    EXPECT_EQ(static_cast<Rune&>(*copy).charge, 3);
    EXPECT_TRUE(Item::ValueEqual(copy.get(), &rune));
    static_cast<Rune&>(*copy).charge = 4;
    EXPECT_FALSE(Item::ValueEqual(copy.get(), &rune));

    Item plain;
    EXPECT_FALSE(Item::ValueEqual(&plain, &rune)) << "different kinds are never equal";
}

TEST_F(SlotTest, DurabilityPicturesSortTheirThresholdsInPlace) {
    Item& sword = MakeItem("Sword", false, 1, 100, true);
    // Only the thresholds are sorted; names and sprites keep their places. The values 50, 10, 100
    // become 10, 50, 100, so "a" now goes with 10 and "b" with 50.
    sword.durabilityImages({{"a", "pic_a", 50}, {"b", "pic_b", 10}, {"c", "pic_c", 100}});
    const std::vector<DurabilityImage> expected = {{"a", "pic_a", 10}, {"b", "pic_b", 50}, {"c", "pic_c", 100}};
    EXPECT_EQ(sword.durabilityImages(), expected);

    // Pictures read from content are sorted when the item is enabled.
    Item loaded;
    engine::Json fields = {{"_durabilityImages",
                            {{{"imageName", "a"}, {"sprite", "pic_a"}, {"durability", 50}},
                             {{"imageName", "b"}, {"sprite", "pic_b"}, {"durability", 10}},
                             {{"imageName", "c"}, {"sprite", "pic_c"}, {"durability", 100}}}}};
    engine::ReadContext ctx;
    engine::FieldReader reader(fields, ctx);
    loaded.Describe(reader);
    // Reading alone leaves the thresholds in content order, with 50 first. Pictures filled in
    // through Describe are therefore not ordered until OnEnable has run.
    EXPECT_EQ(loaded.durabilityImages()[0].durability, 50);
    loaded.OnEnable();
    EXPECT_EQ(loaded.durabilityImages(), expected);
}

TEST_F(SlotTest, GroupLookupsTakeTheFirstMatch) {
    // The first two items share object name, itemName and id, so each of the three lookups has two
    // candidates and must return the earlier one.
    Item& a = MakeItem("Sword", false);
    Item& b = MakeItem("Sword", false);
    Item& c = MakeItem("Axe", false);
    a.itemName = "Blade";
    b.itemName = "Blade";
    a.id = 5;
    b.id = 5;
    c.id = 1;
    ItemGroup& group = MakeGroup("Weapons", {&a, &b, &c});

    EXPECT_EQ(group.GetItemWithName("Sword").Get(), &a);
    EXPECT_EQ(group.GetItemWithItemName("Blade").Get(), &a);
    EXPECT_EQ(group.GetItemWithID(5).Get(), &a);
    EXPECT_FALSE(group.GetItemWithName("Bow"));
    EXPECT_FALSE(group.GetItemWithID(9));
    EXPECT_EQ(group.GetItemAtIndex(2).Get(), &c);
    EXPECT_THROW(group.GetItemAtIndex(3), std::out_of_range);
    EXPECT_THROW(group.GetItemAtIndex(-1), std::out_of_range);

    // The ids 5, 5, 1 are dealt out again as 1, 5, 5. The item found under an id can change: 5 now
    // belongs to the second and third items, no longer to the first.
    group.OrderItemsById();
    EXPECT_EQ(group.itemsList[0].Get(), &a) << "the items keep their positions";
    EXPECT_EQ(a.id, 1);
    EXPECT_EQ(b.id, 5);
    EXPECT_EQ(c.id, 5);
}

}  // namespace
}  // namespace inventory_test
