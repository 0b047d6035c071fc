#pragma once
// The engine log: plain lines at three levels. Every line goes to stderr (unless muted)
// and to each installed sink, so tests can assert the exact lines the game writes.
//
// On stderr a run of identical lines is written once, then "… repeated N times" when the run
// ends (a different line, FlushRepeats, or the end of the process): a fault that logs every
// frame for hours does not write millions of lines. Sinks still get every line.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

const char* ToString(LogLevel level);

class Log {
   public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Info(std::string_view text) { Write(LogLevel::Info, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }
    static void Write(LogLevel level, std::string_view text);

    // Returns a token for RemoveSink.
    static int AddSink(Sink sink);
    static void RemoveSink(int token);
    static void SetStderr(bool on);
    static bool StderrEnabled();
    // Ends a run of repeated lines on stderr now, writing its count.
    static void FlushRepeats();
};

struct LogLine {
    LogLevel level;
    std::string text;
    bool operator==(const LogLine&) const = default;
};

// Collects every line written while it lives; mutes stderr meanwhile unless asked not to.
class LogCapture {
   public:
    explicit LogCapture(bool muteStderr = true);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogLine>& Lines() const { return lines_; }
    std::vector<std::string> Texts() const;
    std::vector<std::string> Texts(LogLevel level) const;
    bool Contains(std::string_view text) const;
    bool Contains(LogLevel level, std::string_view text) const;
    int Count(std::string_view text) const;
    void Clear() { lines_.clear(); }

   private:
    std::vector<LogLine> lines_;
    int token_;
    bool restoreStderr_;
};

}  // namespace engine
