/*
 * Checks that UrlOpener::Open prints a URL to standard output, and that a living UrlRecorder
 * collects it instead.
 */
#include <gtest/gtest.h>

#include "engine/services/UrlOpener.h"

using engine::services::UrlOpener;

namespace {

TEST(UrlOpenerTest, HeadlessTheUrlIsPrintedWithControlCharactersShownAsMarks) {
    testing::internal::CaptureStdout();
    UrlOpener::Open("mailto:a@b.c?subject=Help");
    // The hex escape ends at "[", which is no hex digit, so the text holds the single control byte
    // 0x1B; only that byte turns into "?".
    UrlOpener::Open("mailto:x\x1b[2Jy");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "open URL: mailto:a@b.c?subject=Help\nopen URL: mailto:x?[2Jy\n");
}

TEST(UrlOpenerTest, ARecorderTakesTheUrlsWhileItLives) {
    {
        engine::services::UrlRecorder recorder;
        UrlOpener::Open("mailto:one");
        EXPECT_EQ(recorder.urls, (std::vector<std::string>{"mailto:one"}));
    }
    testing::internal::CaptureStdout();
    UrlOpener::Open("mailto:two");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "open URL: mailto:two\n");
}

}  // namespace
