/*
 * Checks ToJsonText and OverlayJsonText, which write and read a record through its own Describe
 * method. The tests lay JSON text over a Record with known defaults, then look at which fields
 * changed and at the result: `readable` tells whether the text as a whole was accepted, `error`
 * why not, and `skipped` names single members that were passed over. A bad member costs only
 * itself, while an unreadable text must leave the record as it was.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/storage/JsonSerializer.h"

namespace {

// Without constructors this stays an aggregate, so tests can write a part as {"x", 2}.
struct Part {
    std::string name;
    int amount = 0;
    // One description serves both directions: the fields are handed over by reference, so they can
    // be read for writing and assigned when reading.
    void Describe(engine::Fields& f) {
        f("name", name);
        f("amount", amount);
    }
};

// Field order deliberately not alphabetical.
struct Record {
    // Apart from flag, the defaults are neither zero nor empty, so a field that kept its value can
    // be told from one that was reset.
    int zeta = 1;
    std::string alpha = "a";
    float ratio = 0.5f;
    bool flag = false;
    std::vector<Part> parts{{"p", 1}};
    std::vector<std::string> names{"n"};
    // The order of these calls is the order of the members in the written text.
    void Describe(engine::Fields& f) {
        f("zeta", zeta);
        f("alpha", alpha);
        f("ratio", ratio);
        f("flag", flag);
        f("parts", parts);
        f("names", names);
    }
};

TEST(JsonSerializerTest, WritesCompactTextInFieldOrder) {
    Record r;
    r.alpha = "q\"uote";
    r.parts = {{"x", 2}, {"", 0}};
    EXPECT_EQ(
        engine::ToJsonText(r),
        R"({"zeta":1,"alpha":"q\"uote","ratio":0.5,"flag":false,"parts":[{"name":"x","amount":2},{"name":"","amount":0}],"names":["n"]})");
}

TEST(JsonSerializerTest, OverlayReplacesPresentMembersAndKeepsTheRest) {
    Record r;
    r.parts = {{"a", 1}, {"b", 2}};
    auto result = engine::OverlayJsonText(R"({"alpha":"new","parts":[{"name":"c"}],"unknown":[1,2]})", r);
    // The member "unknown" matches no field and is passed over without spoiling the result.
    EXPECT_TRUE(result.clean());
    EXPECT_EQ(r.alpha, "new");
    EXPECT_EQ(r.zeta, 1);
    ASSERT_EQ(r.parts.size(), 1u);  // a list is replaced whole
    EXPECT_EQ(r.parts[0].name, "c");
    EXPECT_EQ(r.parts[0].amount, 0);  // a record's missing member takes the record's default
    EXPECT_EQ(r.names, std::vector<std::string>{"n"});
}

TEST(JsonSerializerTest, MemberOfTheWrongKindKeepsItsValueAndIsReported) {
    Record r;
    auto result = engine::OverlayJsonText(
        R"({"zeta":"many","alpha":"ok","ratio":true,"flag":1,"parts":[{"name":"p2","amount":"x"}],"names":"n"})", r);
    EXPECT_TRUE(result.readable);
    EXPECT_EQ(r.zeta, 1);
    EXPECT_EQ(r.alpha, "ok");
    EXPECT_EQ(r.ratio, 0.5f);
    EXPECT_FALSE(r.flag);
    ASSERT_EQ(r.parts.size(), 1u);
    EXPECT_EQ(r.parts[0].name, "p2");
    // The 0 comes from a new Part; the default list's amount was 1, so the old element is not
    // reused.
    EXPECT_EQ(r.parts[0].amount, 0);
    EXPECT_EQ(r.names, std::vector<std::string>{"n"});
    // The five are zeta, ratio, flag, the amount inside parts, and names. The list parts itself is
    // accepted, with only its bad member left out.
    EXPECT_EQ(result.skipped.size(), 5u);
    EXPECT_EQ(result.skipped[0], "zeta: expected a whole number, got a text");
}

TEST(JsonSerializerTest, NumbersOutOfRangeOrFractionalAreSkipped) {
    Record r;
    // 4294967296 is 2 to the power 32; cut down to 32 bits it would silently become 0.
    auto result = engine::OverlayJsonText(R"({"zeta":4294967296})", r);
    EXPECT_EQ(r.zeta, 1);
    EXPECT_EQ(result.skipped.size(), 1u);
    // A fraction is refused, not rounded or cut to 2.
    result = engine::OverlayJsonText(R"({"zeta":2.5})", r);
    EXPECT_EQ(r.zeta, 1);
    EXPECT_EQ(result.skipped.size(), 1u);
    // 1e39 fits a double but lies above the largest float, about 3.4e38. The member after it must
    // still be read.
    result = engine::OverlayJsonText(R"({"ratio":1e39,"alpha":"b"})", r);
    EXPECT_EQ(r.ratio, 0.5f) << "a float field keeps its value rather than turning infinite";
    EXPECT_EQ(r.alpha, "b");
    EXPECT_EQ(result.skipped, std::vector<std::string>{"ratio: number out of range"});
}

TEST(JsonSerializerTest, TextThatIsNotAnObjectChangesNothing) {
    // The third text breaks off after a good zeta of 5, so finding zeta still 1 shows that nothing
    // is applied before the whole text has parsed. The last four are valid JSON, but not objects.
    const char* texts[] = {"", "garbage", R"({"zeta":5,"alpha":)", "[1,2]", R"("text")", "42", "null"};
    for (const char* text : texts) {
        Record r;
        auto result = engine::OverlayJsonText(text, r);
        EXPECT_FALSE(result.readable) << text;
        EXPECT_FALSE(result.error.empty()) << text;
        EXPECT_EQ(r.zeta, 1) << text;
        // Comparing the written texts covers all the fields at once.
        EXPECT_EQ(engine::ToJsonText(r), engine::ToJsonText(*std::make_unique<Record>())) << text;
    }
}

// {"names":[...[ "x" ]...], "zeta":9}: the list `lists` deep, a member after it.
std::string Nested(int lists) {
    return R"({"names":)" + std::string(static_cast<std::size_t>(lists), '[') + "\"x\"" +
           std::string(static_cast<std::size_t>(lists), ']') + R"(,"zeta":9})";
}

TEST(JsonSerializerTest, TextNestedDeeperThanTheLimitIsUnreadableAndChangesNothing) {
    struct Case {
        int lists;
        bool readable;
    } cases[] = {
        {63, true},  // with the object around it: 64 levels
        {64, false},
        {1000, false},
        {100000, false},  // grew the library's ordered object recursively until the stack ran out
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lists);
        Record r;
        auto result = engine::OverlayJsonText(Nested(c.lists), r);
        EXPECT_EQ(result.readable, c.readable);
        if (c.readable) {
            // zeta stands after the nested list, so reading must carry on past the skipped member.
            EXPECT_EQ(r.zeta, 9);
            // One message for the outermost wrong element, not one for each level below it.
            EXPECT_EQ(result.skipped, std::vector<std::string>{"names[0]: expected a text, got a list"});
        } else {
            EXPECT_EQ(result.error, "nested deeper than 64 levels");
            EXPECT_EQ(r.zeta, 1);
        }
    }
}

TEST(JsonSerializerTest, WrittenTextReadsBackToTheSameText) {
    Record r;
    r.zeta = -7;
    r.alpha = "ü\n\t";
    // 0.1f has no exact decimal form this short, so the written digits must be enough to give the
    // same float again.
    r.ratio = 0.1f;
    r.flag = true;
    // A new Record has one part, so the empty list must be written out and must replace that
    // default on reading.
    r.parts = {};
    r.names = {"", "b"};
    const std::string text = engine::ToJsonText(r);
    // Its defaults differ from r in every field, so a member lost on the way would show.
    Record back;
    EXPECT_TRUE(engine::OverlayJsonText(text, back).clean());
    EXPECT_EQ(engine::ToJsonText(back), text);
    EXPECT_EQ(back.ratio, 0.1f);
}

}  // namespace
