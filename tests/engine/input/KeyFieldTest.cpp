/*
 * Reads and writes a struct with a key field through JSON and checks that the key travels as its
 * name, with the file and field reported when the value is wrong.
 */
#include <gtest/gtest.h>

#include "engine/content/FieldsJson.h"
#include "engine/input/KeyField.h"

using namespace engine;

namespace {

struct Toggle {
    Key toggleKey = Key::None;
    void Describe(Fields& f) { f("toggleKey", toggleKey); }
};

TEST(KeyFieldTest, AKeyIsReadAndWrittenByItsNameAndAnUnknownNameIsAContentError) {
    ReadContext ctx;
    ctx.file = "view.json";
    Toggle t;
    ReadFields(Json::parse(R"({"toggleKey": "Tab"})"), t, ctx);
    EXPECT_EQ(t.toggleKey, Key::Tab);
    WriteContext w;
    EXPECT_EQ(WriteFields(t, w), Json::parse(R"({"toggleKey": "Tab"})"));
    // "None" is a valid name and replaces the Tab read before, whereas an unknown name throws.
    ReadFields(Json::parse(R"({"toggleKey": "None"})"), t, ctx);
    EXPECT_EQ(t.toggleKey, Key::None);

    // A name in the wrong case, a number and a null are all refused.
    for (const char* bad : {R"({"toggleKey": "tab"})", R"({"toggleKey": 9})", R"({"toggleKey": null})"}) {
        Toggle u;
        u.toggleKey = Key::I;
        try {
            ReadFields(Json::parse(bad), u, ctx);
            // Reached only if nothing was thrown; it records a failure and lets the remaining
            // inputs run.
            ADD_FAILURE() << bad << " was read";
        } catch (const ContentError& e) {
            EXPECT_EQ(e.file, "view.json") << bad;
            EXPECT_NE(e.field.find("toggleKey"), std::string::npos) << bad;
        }
    }
}

}  // namespace
