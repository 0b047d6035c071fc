/*
 * Checks how Log folds runs of identical lines on stderr while a LogCapture still receives each
 * line. A test opens the capture, points descriptor 2 at a temporary file through StderrCapture,
 * writes through Log, then reads the file back and compares. A run ends with a different line or a
 * call to FlushRepeats, so one of the two has to come before the file is read.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"

using engine::Log;
using engine::LogCapture;
using engine::LogLevel;

namespace {

// What the log writes to stderr while it lives (stderr is pointed at a file meanwhile).
class StderrCapture {
   public:
    StderrCapture() {
        // Text already buffered must reach the real stderr before the switch, or it would land in
        // the file.
        std::fflush(stderr);
        char pattern[] = "/tmp/hearthold-log-XXXXXX";
        fd_ = ::mkstemp(pattern);
        path_ = pattern;
        saved_ = ::dup(2);
        ::dup2(fd_, 2);
    }
    ~StderrCapture() {
        Restore();
        ::close(fd_);
        std::remove(path_.c_str());
    }
    std::vector<std::string> Lines() {
        // Restoring flushes stderr into the file before it is read. It also ends the capture, so
        // later output goes to the real stderr again.
        Restore();
        std::ifstream in(path_);
        std::vector<std::string> out;
        for (std::string line; std::getline(in, line);) out.push_back(line);
        return out;
    }

   private:
    void Restore() {
        // Lines() and the destructor both come here; the -1 set below makes the second call do
        // nothing.
        if (saved_ < 0) return;
        std::fflush(stderr);
        ::dup2(saved_, 2);
        ::close(saved_);
        saved_ = -1;
    }
    int fd_ = -1, saved_ = -1;
    std::string path_;
};

TEST(LogTest, ARunOfIdenticalLinesIsWrittenOnceWithItsCountWhileSinksSeeEveryLine) {
    struct Case {
        const char* what;
        std::vector<std::pair<LogLevel, std::string>> written;
        // A single repeat is printed in full. From two on, the line is followed by a count of the
        // writes after the first: three of "Dmg20" give "repeated 2 times".
        std::vector<std::string> onStderr;
    } cases[] = {
        {"a run then another line",
         {{LogLevel::Error, "Dmg20"}, {LogLevel::Error, "Dmg20"}, {LogLevel::Error, "Dmg20"}, {LogLevel::Info, "run"}},
         {"[error] Dmg20", "[error] \u2026 repeated 2 times", "[info] run"}},
        {"one repeat is written as it is",
         {{LogLevel::Info, "a"}, {LogLevel::Info, "a"}, {LogLevel::Info, "b"}},
         {"[info] a", "[info] a", "[info] b"}},
        {"alternating lines are no run",
         {{LogLevel::Info, "a"}, {LogLevel::Info, "b"}, {LogLevel::Info, "a"}},
         {"[info] a", "[info] b", "[info] a"}},
        {"the same text at another level is another line",
         {{LogLevel::Info, "x"}, {LogLevel::Warning, "x"}},
         {"[info] x", "[warning] x"}},
        {"a run still open at the end is counted by the flush",
         {{LogLevel::Warning, "w"}, {LogLevel::Warning, "w"}, {LogLevel::Warning, "w"}, {LogLevel::Warning, "w"}},
         {"[warning] w", "[warning] \u2026 repeated 3 times"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        LogCapture capture(false);
        StderrCapture err;
        for (const auto& [level, text] : c.written) Log::Write(level, text);
        // The last case ends inside a run, and its count of 3 would still be pending without this.
        Log::FlushRepeats();
        EXPECT_EQ(err.Lines(), c.onStderr);
        ASSERT_EQ(capture.Lines().size(), c.written.size());
        for (std::size_t i = 0; i < c.written.size(); ++i) EXPECT_EQ(capture.Lines()[i].text, c.written[i].second);
    }
}

TEST(LogTest, AMillionIdenticalLinesAreTwoLinesOnStderr) {
    LogCapture capture(false);
    StderrCapture err;
    for (int i = 0; i < 1000000; ++i) Log::Error("SpawnPoint: no hero template");
    // A different line closes the run, so no flush is needed here.
    Log::Info("done");
    EXPECT_EQ(err.Lines(), (std::vector<std::string>{"[error] SpawnPoint: no hero template",
                                                     "[error] \u2026 repeated 999999 times", "[info] done"}));
    EXPECT_EQ(capture.Count("SpawnPoint: no hero template"), 1000000);
}

}  // namespace
