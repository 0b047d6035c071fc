/*
 * Checks how app::ParseOptions turns command-line words, given without the program's name, into a
 * set of options, or into an empty result and one line of error text. Two tests read back good
 * arguments and defaults, and the third goes through a table of bad ones.
 */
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
    // Tells a given --seconds from the default, which the value alone could not show.
    EXPECT_TRUE(o->secondsGiven);
    EXPECT_FALSE(o->window);
}

TEST(OptionsTest, WindowScreenshotAndSize) {
    std::string error;
    auto o = app::ParseOptions({"--window", "--screenshot", "shot.png", "--size", "960x540"}, error);
    // Stops here on failure, since the lines below dereference the result.
    ASSERT_TRUE(o) << error;
    EXPECT_TRUE(o->window);
    EXPECT_FALSE(o->headless);
    EXPECT_EQ(o->screenshot, "shot.png");
    EXPECT_EQ(o->width, 960);
    EXPECT_EQ(o->height, 540);
    EXPECT_FALSE(o->secondsGiven) << "a window runs until it is closed";
    // No arguments at all are valid. The default size is the reverse of the 960x540 above, so
    // swapped sides would show up in one check or the other.
    auto d = app::ParseOptions({}, error);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->width, 540);
    EXPECT_EQ(d->height, 960);
    EXPECT_TRUE(d->screenshot.empty());
}

TEST(OptionsTest, BadInputGivesOneClearLine) {
    struct Case {
        std::vector<std::string> args;
        const char* error;
    };
    // The cases cover missing values, malformed ones, values out of range and options that exclude
    // each other. For --size, 10 falls below the limit of 64 and 99999 above 4096, while 960x540x2
    // has a part too many. A bare ".png" is refused because no name stands before the ending.
    const Case cases[] = {
        {{"--seconds"}, "--seconds needs a number of seconds"},
        {{"--seconds", "ten"}, "--seconds wants a number of seconds, not 'ten'"},
        {{"--seconds", "-1"}, "--seconds wants a number of seconds, not '-1'"},
        {{"--seed", "1.5"}, "--seed wants a whole number, not '1.5'"},
        {{"--frame", "0"}, "--frame wants a frame length between 0 and 1 second, not '0'"},
        {{"--fast"}, "unknown argument '--fast'"},
        {{"--headless", "--script"}, "--script needs a script file"},
        {{"--window", "--script", "road.txt"}, "--script plays headless: it cannot be given with --window"},
        {{"--window", "--headless"}, "--window and --headless cannot both be given"},
        {{"--screenshot"}, "--screenshot needs a PNG file name"},
        {{"--screenshot", "shot.jpg"}, "--screenshot wants a file name ending in .png, not 'shot.jpg'"},
        {{"--screenshot", ".png"}, "--screenshot wants a file name ending in .png, not '.png'"},
        {{"--size", "960"}, "--size wants WIDTHxHEIGHT, each side 64 to 4096 pixels, not '960'"},
        {{"--size", "10x540"}, "--size wants WIDTHxHEIGHT, each side 64 to 4096 pixels, not '10x540'"},
        {{"--size", "960x99999"}, "--size wants WIDTHxHEIGHT, each side 64 to 4096 pixels, not '960x99999'"},
        {{"--size", "960x540x2"}, "--size wants WIDTHxHEIGHT, each side 64 to 4096 pixels, not '960x540x2'"},
        {{"--size", "-960x540"}, "--size wants WIDTHxHEIGHT, each side 64 to 4096 pixels, not '-960x540'"},
    };
    for (const auto& c : cases) {
        // A fresh string for each case, so that a message left by the one before cannot pass for
        // this one's. The whole text is compared, so a change of wording must be made here too.
        std::string error;
        EXPECT_FALSE(app::ParseOptions(c.args, error));
        EXPECT_EQ(error, c.error);
    }
}

}  // namespace
