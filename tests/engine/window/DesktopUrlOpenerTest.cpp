/*
 * Checks which URLs are accepted for opening, how an accepted one reaches the opener program, and
 * what is logged when nothing can be opened. The middle test runs a real shell script as the
 * opener and reads back what it received through a file, so it needs a writable temporary folder
 * and `/bin/sh`.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "engine/core/Log.h"
#include "engine/window/DesktopUrlOpener.h"

namespace {

TEST(DesktopUrlOpenerTest, OnlyPlainUrlsWithASchemeArePassedOn) {
    struct Case {
        const char* url;
        bool ok;
    };
    // A leading letter, then a colon after scheme characters: "x-scheme+1.2:rest" passes,
    // "1mailto:x" does not. A leading dash is refused, so "--help" cannot arrive as an option.
    const Case cases[] = {
        {"mailto:help@example.org?subject=Help&body=Help", true},
        {"https://example.org/a%20b", true},
        {"x-scheme+1.2:rest", true},
        {"--help", false},
        {"-mailto:x", false},
        {"no scheme", false},
        {":nothing", false},
        {"1mailto:x", false},
        {"mailto:a b", false},
        {"mailto:a\nb", false},
        {"mailto:a\x7F", false},
        {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(engine::DesktopUrlOpener::Acceptable(c.url), c.ok) << c.url;
}

TEST(DesktopUrlOpenerTest, TheUrlReachesTheOpenerAsOneArgumentUntouchedByAShell) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("hearthold-opener-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::filesystem::path script = dir / "opener";
    const std::filesystem::path seen = dir / "seen";
    {
        std::ofstream out(script);
        // The script writes to "seen.tmp" and then renames it, so once "seen" exists its text is
        // complete and the wait below cannot read half a line.
        out << "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > \"" << (dir / "seen.tmp").string() << "\"\nmv \""
            << (dir / "seen.tmp").string() << "\" \"" << seen.string() << "\"\n";
    }
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    const std::string url = "mailto:a@b.c?subject=$(touch%20x);'\"`id`&body=*";
    {
        engine::DesktopUrlOpener opener(script.string());
        opener.Open(url);
        // The script runs in its own process, so the test polls for up to 500 x 10 ms, or five
        // seconds.
        for (int i = 0; i < 500 && !std::filesystem::exists(seen); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    std::ifstream in(seen);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), "1|" + url);
    std::filesystem::remove_all(dir);
}

TEST(DesktopUrlOpenerTest, ARefusedUrlOrAMissingOpenerIsAnErrorLine) {
    engine::LogCapture log;
    engine::DesktopUrlOpener refused;
    refused.Open("--version");
    engine::DesktopUrlOpener missing("/nonexistent/opener");
    missing.Open("mailto:x");
    const auto lines = log.Texts(engine::LogLevel::Error);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "Not opening a URL that is not a plain URL with a scheme");
    // Only the start is compared, because the reason after the colon depends on the system.
    EXPECT_EQ(lines[1].rfind("The URL opener /nonexistent/opener could not be started: ", 0), 0u);
}

}  // namespace
