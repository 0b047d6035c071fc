/*
 * Exercises the field visitors directly, mostly on plain structs and without a world or files. One
 * Describe method serves writing to JSON, reading from it and copying to another value, depending
 * on the Fields object handed to it. The contexts carry what surrounds a pass: a ReadContext holds
 * the strictness, the place to name in errors and the problems of a lenient read, a CopyContext
 * the mismatch that stopped a copy. Reading is strict unless a test turns that off, so a bad value
 * throws ContentError.
 */
#include <cstdint>
#include <limits>

#include "ContentFixture.h"
#include "engine/content/FieldsJson.h"

using namespace engine;
using namespace testing_support;

namespace {

TEST(FieldsTest, WriteIsCompactInFieldOrder) {
    Stats s;
    s.baseHp = 5;
    s.levels = {{10, "a"}, {20, ""}};
    Json out = Json::object();
    WriteContext ctx;
    FieldWriter w(out, ctx);
    s.Describe(w);
    // In each level xp stands before title, so the order is that of Describe and not alphabetical.
    EXPECT_EQ(out.dump(), R"({"baseHp":5,"levels":[{"xp":10,"title":"a"},{"xp":20,"title":""}]})");
}

TEST(FieldsTest, LenientReadKeepsMistypedMembersAndIgnoresUnknownOnes) {
    Stats s;
    s.baseHp = 7;
    // This level must not shine through: the list is rebuilt from the text, so the new level's
    // title starts out empty and not as "keep".
    s.levels = {{1, "keep"}};
    Json in = Json::parse(R"({"baseHp": "lots", "levels": [{"xp": 3, "title": 9}], "extra": 1})");
    ReadContext ctx;
    ctx.strict = false;
    FieldReader r(in, ctx);
    s.Describe(r);
    // Closes the read after Describe has asked for its fields. In a lenient read the leftover
    // "extra" adds no problem, which is why only two are listed.
    r.FinishRead();
    EXPECT_EQ(s.baseHp, 7);
    ASSERT_EQ(s.levels.size(), 1u);
    EXPECT_EQ(s.levels[0].xp, 3);      // the record loads...
    EXPECT_EQ(s.levels[0].title, "");  // ...with its mistyped member at the record default
    ASSERT_EQ(ctx.problems.size(), 2u);
    EXPECT_EQ(ctx.problems[0], "baseHp: expected a whole number, got a text");
    EXPECT_EQ(ctx.problems[1], "levels[0].title: expected a text, got a whole number");
}

TEST(FieldsTest, StrictReadRejectsOutOfRangeNumbers) {
    struct Small {
        std::int8_t v = 0;
        void Describe(Fields& f) { f("v", v); }
    } small;
    // An int8 ends at 127, so 300 has to be refused rather than cut down to its low bits, which
    // would give 44.
    Json in = Json::parse(R"({"v": 300})");
    ReadContext ctx;
    FieldReader r(in, ctx);
    EXPECT_THROW(small.Describe(r), ContentError);
}

// One field of every number width, for the range checks.
enum class Tiny : std::int8_t { A = 1, B = 2 };

struct Numbers {
    float f = 0;
    double d = 0;
    std::int8_t s8 = 0;
    std::uint8_t u8 = 0;
    std::int32_t i = 0;
    std::uint32_t u = 0;
    std::int64_t l = 0;
    std::uint64_t ul = 0;
    Tiny tiny = Tiny::A;
    Vec2 v2;
    Vec3 v3;
    Color color;
    // Called f_ because a parameter named f would hide the member f.
    void Describe(Fields& f_) {
        f_("f", f);
        f_("d", d);
        f_("s8", s8);
        f_("u8", u8);
        f_("i", i);
        f_("u", u);
        f_("l", l);
        f_("ul", ul);
        f_("tiny", tiny);
        f_("v2", v2);
        f_("v3", v3);
        f_("color", color);
    }
};

TEST(FieldsTest, NumbersBeyondTheirFieldsTypeAreErrorsNamingTheField) {
    struct Case {
        const char* text;
        const char* field;
    };
    // The integer cases lie just outside their type, such as 128 and -129 for int8; tiny is held
    // to the range of its underlying int8. For floats 1e39 is used, beyond the largest float of
    // about 3.4e38 but well within a double. A bad number inside a vector or color is reported
    // under the field's name, without an index.
    const Case cases[] = {
        {R"({"f": 1e39})", "f"},
        {R"({"f": -1e39})", "f"},
        {R"({"s8": 128})", "s8"},
        {R"({"s8": -129})", "s8"},
        {R"({"u8": 256})", "u8"},
        {R"({"u8": -1})", "u8"},
        {R"({"i": 2147483648})", "i"},
        {R"({"i": -2147483649})", "i"},
        {R"({"u": 4294967296})", "u"},
        {R"({"u": -1})", "u"},
        {R"({"l": 9223372036854775808})", "l"},
        {R"({"ul": -1})", "ul"},
        {R"({"tiny": 200})", "tiny"},
        {R"({"v2": [0, 1e39]})", "v2"},
        {R"({"v3": [1e39, 0]})", "v3"},
        {R"({"color": [0, 0, 0, -1e39]})", "color"},
    };
    for (const Case& c : cases) {
        Numbers n;
        ReadContext ctx;
        ctx.file = "numbers.json";
        ctx.objectPath = "Hero";
        ctx.component = "Numbers";
        try {
            ReadFields(Json::parse(c.text), n, ctx);
            ADD_FAILURE() << c.text << " was read";
        } catch (const ContentError& e) {
            EXPECT_EQ(e.field, std::string("Numbers.") + c.field) << c.text;
            EXPECT_EQ(e.what(),
                      "numbers.json: object 'Hero', field 'Numbers." + std::string(c.field) + "': number out of range")
                << c.text;
        }
    }

    // A value made in code can be infinite, which no text can be.
    Numbers n;
    ReadContext ctx;
    Json inf = Json::object();
    // Set directly in the Json value, because a number such as 1e400 already fails when text is
    // parsed.
    inf["d"] = std::numeric_limits<double>::infinity();
    EXPECT_THROW(ReadFields(inf, n, ctx), ContentError);
    // The refused value was not stored before the error was thrown.
    EXPECT_EQ(n.d, 0);
}

TEST(FieldsTest, NumbersAtTheEdgesOfTheirTypesAreRead) {
    Numbers n;
    ReadContext ctx;
    // Integers sit exactly on their limits. In v2, 1e-50 is too small for a float and becomes 0,
    // which is not an error. Short lists are allowed: v3 leaves z at 0, and color leaves alpha at
    // 1.
    ReadFields(Json::parse(R"({"f": 3.4e38, "d": 1e39, "s8": -128, "u8": 255, "i": -2147483648,
        "u": 4294967295, "l": -9223372036854775808, "ul": 18446744073709551615, "tiny": 2,
        "v2": [-3.4e38, 1e-50], "v3": [1, 2], "color": [0.5, 0.25, 1]})"),
               n, ctx);
    EXPECT_FLOAT_EQ(n.f, 3.4e38f);
    EXPECT_DOUBLE_EQ(n.d, 1e39);
    EXPECT_EQ(n.s8, -128);
    EXPECT_EQ(n.u8, 255);
    EXPECT_EQ(n.i, std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(n.u, std::numeric_limits<std::uint32_t>::max());
    EXPECT_EQ(n.l, std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(n.ul, std::numeric_limits<std::uint64_t>::max());
    EXPECT_EQ(n.tiny, Tiny::B);
    EXPECT_EQ(n.v2, (Vec2{-3.4e38f, 0}));
    EXPECT_EQ(n.v3, (Vec3{1, 2, 0}));
    EXPECT_EQ(n.color, (Color{0.5f, 0.25f, 1, 1}));

    // Written back, the same numbers read again to the same values.
    WriteContext wctx;
    const Numbers& written = n;
    Json out = WriteFields(written, wctx);
    Numbers back;
    ReadFields(out, back, ctx);
    // Numbers has no comparison of its own, so the two values are compared through their JSON.
    EXPECT_EQ(WriteFields(back, wctx), out);
}

// A record whose description depends on its state, as a condition inside Describe makes it.
struct Shifting {
    int layout = 0;  // which description it gives; not a field
    int hp = 0;
    float speed = 0;
    std::int8_t small = 0;
    std::string label;
    void Describe(Fields& f) {
        // Layout 0 lists hp, speed, label. Layout 1 puts label before speed, 2 and 3 keep the
        // names but use an int8 for speed or hp, 4 leaves out label, and 5 adds extra at the end.
        if (layout == 3)
            f("hp", small);
        else
            f("hp", hp);
        if (layout == 1) f("label", label);
        if (layout == 2)
            f("speed", small);
        else
            f("speed", speed);
        if (layout != 1 && layout != 4) f("label", label);
        if (layout == 5) f("extra", hp);
    }
};

TEST(FieldsTest, CopyStopsWhereTheDescriptionsPart) {
    struct Case {
        int layout;           // the copy's; the original lists hp, speed, label
        const char* problem;  // empty: the copy goes through
        int hp;               // what the copy holds afterwards
        float speed;
        const char* label;
    };
    // Fields before the mismatch stay copied and the rest keep the copy's values. In layout 1 hp
    // arrives as 7, then speed meets label and the copy stops. In layout 5 all three fields are
    // through before the extra one is found, so the label is copied although the result is a
    // failure.
    const Case cases[] = {
        {0, "", 7, 2.5f, "original"},
        {1, "field 2 is 'speed' (a number) in the original, 'label' (a text) in the copy", 7, 0, "mine"},
        {2, "field 2 is 'speed' (a number) in the original, 'speed' (a whole number) in the copy", 7, 0, "mine"},
        {3, "field 1 is 'hp' (a whole number) in the original, 'hp' (a whole number of another type) in the copy", 0, 0,
         "mine"},
        {4, "the original lists 3 fields, the copy 2", 7, 2.5f, "mine"},
        {5, "the copy lists 'extra' (a whole number) past the original's 3 fields", 7, 2.5f, "original"},
    };
    for (const Case& c : cases) {
        Shifting original;
        original.hp = 7;
        original.speed = 2.5f;
        // Not listed by the original's layout 0, so the 9 must not reach any copy.
        original.small = 9;
        original.label = "original";
        Shifting copy;
        copy.layout = c.layout;
        copy.label = "mine";
        CopyContext ctx;
        // An empty problem text means success, so the result has to be true exactly then.
        EXPECT_EQ(CopyFields(original, copy, ctx), c.problem[0] == 0) << c.layout;
        EXPECT_EQ(ctx.problem, c.problem) << c.layout;
        EXPECT_EQ(copy.hp, c.hp) << c.layout;
        EXPECT_EQ(copy.speed, c.speed) << c.layout;
        EXPECT_EQ(copy.small, 0) << c.layout << ": nothing is copied into a field of another type";
        EXPECT_EQ(copy.label, c.label) << c.layout;
    }
}

TEST(FieldsTest, CopyNamesTheElementWhereANestedDescriptionParts) {
    struct Squad {
        std::vector<Shifting> members;
        void Describe(Fields& f) { f("members", members); }
    };
    Squad original;
    original.members.resize(3);
    original.members[0].hp = 1;
    original.members[1].hp = 2;
    // Since layout is not a field, it does not travel: the original's element lists hp, label,
    // speed and the fresh one hp, speed, label. The two part at field 2, counted within the
    // element.
    original.members[1].layout = 1;  // its copy, made fresh, gives the usual description
    original.members[2].hp = 3;
    Squad copy;
    CopyContext ctx;
    EXPECT_FALSE(CopyFields(original, copy, ctx));
    EXPECT_EQ(ctx.problem,
              "field 2 is 'members[1].label' (a text) in the original, 'members[1].speed' (a number) in the copy");
    // The list has its full length even though the copy stopped inside its second element; the
    // third is there with default values.
    ASSERT_EQ(copy.members.size(), 3u);
    EXPECT_EQ(copy.members[0].hp, 1);
    EXPECT_EQ(copy.members[1].hp, 2);
    EXPECT_EQ(copy.members[2].hp, 0) << "the copy stops at the first mismatch";
}

}  // namespace
