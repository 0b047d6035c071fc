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
    EXPECT_EQ(out.dump(), R"({"baseHp":5,"levels":[{"xp":10,"title":"a"},{"xp":20,"title":""}]})");
}

TEST(FieldsTest, LenientReadKeepsMistypedMembersAndIgnoresUnknownOnes) {
    Stats s;
    s.baseHp = 7;
    s.levels = {{1, "keep"}};
    Json in = Json::parse(R"({"baseHp": "lots", "levels": [{"xp": 3, "title": 9}], "extra": 1})");
    ReadContext ctx;
    ctx.strict = false;
    FieldReader r(in, ctx);
    s.Describe(r);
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
    Json in = Json::parse(R"({"v": 300})");
    ReadContext ctx;
    FieldReader r(in, ctx);
    EXPECT_THROW(small.Describe(r), ContentError);
}

}  // namespace
