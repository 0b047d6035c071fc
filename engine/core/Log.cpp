/*
 * Sends each log line to stderr and to the installed sinks, with all state in one function-local
 * static made on first use. The stderr side folds runs: the first line of a run is written at
 * once, equal ones after it only raise a counter, and whatever ends the run writes that count.
 * Sinks are called for each line, even when stderr is muted or folding. LogCapture is itself a
 * sink: its constructor registers it and its destructor takes it out and puts the stderr switch
 * back.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>

namespace engine {
namespace {

struct SinkEntry {
    int token;
    Log::Sink sink;
};

void WriteLine(LogLevel level, std::string_view text);

struct LogState {
    std::vector<SinkEntry> sinks;
    int nextToken = 1;
    bool toStderr = true;
    // The last line written to stderr, and how many times it came again since.
    LogLevel lastLevel = LogLevel::Info;
    std::string last;
    long long repeats = 0;
    // Five equal lines in a row print the first and leave repeats at 4, so this writes "… repeated
    // 4 times". It keeps last, so the same line coming after a flush is counted again, not
    // printed.
    void EndRun() {
        if (repeats == 1) {
            WriteLine(lastLevel, last);  // a count would be no shorter
        } else if (repeats > 1) {
            const std::string count = "\u2026 repeated " + std::to_string(repeats) + " times";
            WriteLine(lastLevel, count);
        }
        repeats = 0;
    }
    ~LogState() { EndRun(); }
};

LogState& State() {
    static LogState state;
    return state;
}

void WriteLine(LogLevel level, std::string_view text) {
    // A string_view need not end in a zero byte, so its length goes in as the precision.
    std::fprintf(stderr, "[%s] %.*s\n", ToString(level), static_cast<int>(text.size()), text.data());
}

}  // namespace

const char* ToString(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "?";
}

void Log::Write(LogLevel level, std::string_view text) {
    auto& state = State();
    if (state.toStderr) {
        // An empty last means there is no line to compare with, so empty lines are written each
        // time and never counted.
        if (!state.last.empty() && level == state.lastLevel && text == state.last) {
            ++state.repeats;
        } else {
            state.EndRun();
            WriteLine(level, text);
            state.lastLevel = level;
            state.last.assign(text);
        }
    }
    // A sink may add or remove sinks; walk a copy.
    auto sinks = state.sinks;
    // Because of the copy, a sink removed during this loop still gets the current line, and one
    // added starts with the next.
    for (auto& entry : sinks) entry.sink(level, text);
}

int Log::AddSink(Sink sink) {
    auto& state = State();
    state.sinks.push_back({state.nextToken, std::move(sink)});
    return state.nextToken++;
}

void Log::RemoveSink(int token) {
    auto& sinks = State().sinks;
    std::erase_if(sinks, [token](const SinkEntry& e) { return e.token == token; });
}

void Log::SetStderr(bool on) {
    auto& state = State();
    // The run must end before last is cleared below, since EndRun may still print that text.
    if (!on) state.EndRun();
    state.toStderr = on;
    state.last.clear();
}

void Log::FlushRepeats() { State().EndRun(); }
bool Log::StderrEnabled() { return State().toStderr; }

// The switch is read in the initializer, before the body can mute it, so the destructor restores
// the earlier setting.
LogCapture::LogCapture(bool muteStderr) : restoreStderr_(Log::StderrEnabled()) {
    if (muteStderr) Log::SetStderr(false);
    token_ = Log::AddSink([this](LogLevel level, std::string_view text) {
        lines_.push_back({level, std::string(text)});
    });
}

LogCapture::~LogCapture() {
    Log::RemoveSink(token_);
    Log::SetStderr(restoreStderr_);
}

std::vector<std::string> LogCapture::Texts() const {
    std::vector<std::string> out;
    for (auto& line : lines_) out.push_back(line.text);
    return out;
}

std::vector<std::string> LogCapture::Texts(LogLevel level) const {
    std::vector<std::string> out;
    for (auto& line : lines_)
        if (line.level == level) out.push_back(line.text);
    return out;
}

bool LogCapture::Contains(std::string_view text) const { return Count(text) > 0; }

bool LogCapture::Contains(LogLevel level, std::string_view text) const {
    return std::any_of(lines_.begin(), lines_.end(),
                       [&](const LogLine& l) { return l.level == level && l.text == text; });
}

// Matches whole lines at any level, not parts of lines.
int LogCapture::Count(std::string_view text) const {
    return static_cast<int>(
        std::count_if(lines_.begin(), lines_.end(), [&](const LogLine& l) { return l.text == text; }));
}

}  // namespace engine
