#include <gtest/gtest.h>

#include "Options.h"

namespace {

TEST(OptionsTest, ReadsEveryOption) {
    std::string error;
    auto o = app::ParseOptions({"--headless", "--seconds", "2.5", "--seed", "99", "--data-dir", "/tmp/x", "--scene",
                                "Main", "--content", "c", "--frame", "0.02", "--script", "road.txt"},
                               error);
    ASSERT_TRUE(o) << error;
    EXPECT_TRUE(o->headless);
    EXPECT_DOUBLE_EQ(o->seconds, 2.5);
    EXPECT_EQ(o->seed, 99u);
    EXPECT_EQ(o->dataDir, "/tmp/x");
    EXPECT_EQ(o->scene, "Main");
    EXPECT_EQ(o->contentDir, "c");
    EXPECT_DOUBLE_EQ(o->frameSeconds, 0.02);
    EXPECT_EQ(o->script, "road.txt");
}

TEST(OptionsTest, BadInputGivesOneClearLine) {
    struct Case {
        std::vector<std::string> args;
        const char* error;
    };
    const Case cases[] = {
        {{"--seconds"}, "--seconds needs a number of seconds"},
        {{"--seconds", "ten"}, "--seconds wants a number of seconds, not 'ten'"},
        {{"--seconds", "-1"}, "--seconds wants a number of seconds, not '-1'"},
        {{"--seed", "1.5"}, "--seed wants a whole number, not '1.5'"},
        {{"--frame", "0"}, "--frame wants a frame length between 0 and 1 second, not '0'"},
        {{"--fast"}, "unknown argument '--fast'"},
        {{"--headless", "--script"}, "--script needs a script file"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(app::ParseOptions(c.args, error));
        EXPECT_EQ(error, c.error);
    }
}

}  // namespace
