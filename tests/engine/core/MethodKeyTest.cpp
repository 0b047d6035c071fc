#include <gtest/gtest.h>

#include "engine/core/MethodKey.h"

using engine::MethodKey;

namespace {

struct Base {
    virtual ~Base() = default;
    int Hit(int v) { return v + 1; }
    virtual int Heal(int v) { return v + 2; }
};
struct Other {
    virtual ~Other() = default;
    int tag = 7;
    int Tag(int v) { return v + tag; }
};
// Two bases: a method of the second needs a this-adjustment, kept in the key's second word.
struct Derived : Base, Other {
    int Hit(int v) { return v + 10; }
    int Heal(int v) override { return v + 20; }
};

TEST(MethodKeyTest, SameMethodMatchesAndOthersDoNot) {
    EXPECT_EQ(MethodKey::Of(&Base::Hit), MethodKey::Of(&Base::Hit));
    EXPECT_EQ(MethodKey::Of(&Base::Heal), MethodKey::Of(&Base::Heal));
    EXPECT_FALSE(MethodKey::Of(&Base::Hit) == MethodKey::Of(&Base::Heal));
    // Same signature, other class: the pointer types differ.
    EXPECT_FALSE(MethodKey::Of(&Base::Hit) == MethodKey::Of(&Derived::Hit));
    EXPECT_FALSE(MethodKey::Of(&Other::Tag) == MethodKey::Of(&Base::Hit));
}

TEST(MethodKeyTest, AnEmptyKeyMatchesNothing) {
    EXPECT_FALSE(MethodKey() == MethodKey());
    EXPECT_FALSE(MethodKey() == MethodKey::Of(&Base::Hit));
    EXPECT_FALSE(static_cast<bool>(MethodKey()));
    EXPECT_TRUE(static_cast<bool>(MethodKey::Of(&Base::Hit)));
}

TEST(MethodKeyTest, GetGivesBackTheMethodItWasMadeFrom) {
    Derived d;
    using DerivedMethod = int (Derived::*)(int);
    // A virtual taken through the base still dispatches.
    const DerivedMethod viaBase = &Base::Heal;
    struct Case {
        const char* name;
        MethodKey key;
        int expected;
    } cases[] = {
        {"hidden base method", MethodKey::Of(DerivedMethod{&Base::Hit}), 2},
        {"own method", MethodKey::Of(&Derived::Hit), 11},
        {"virtual through the base", MethodKey::Of(viaBase), 21},
        {"own override", MethodKey::Of(&Derived::Heal), 21},
    };
    for (const auto& c : cases) EXPECT_EQ((d.*c.key.Get<DerivedMethod>())(1), c.expected) << c.name;
    // A method of the second base carries a this-adjustment: it comes back whole.
    const DerivedMethod viaOther = &Other::Tag;
    EXPECT_TRUE(MethodKey::Of(viaOther).Get<DerivedMethod>() == viaOther);
    EXPECT_FALSE(MethodKey::Of(viaOther) == MethodKey::Of(viaBase));
}

}  // namespace
