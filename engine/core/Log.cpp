#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>

namespace engine {
namespace {

struct SinkEntry {
    int token;
    Log::Sink sink;
};

struct LogState {
    std::vector<SinkEntry> sinks;
    int nextToken = 1;
    bool toStderr = true;
};

LogState& State() {
    static LogState state;
    return state;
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
        std::fprintf(stderr, "[%s] %.*s\n", ToString(level), static_cast<int>(text.size()), text.data());
    }
    // A sink may add or remove sinks; walk a copy.
    auto sinks = state.sinks;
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

void Log::SetStderr(bool on) { State().toStderr = on; }
bool Log::StderrEnabled() { return State().toStderr; }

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

int LogCapture::Count(std::string_view text) const {
    return static_cast<int>(
        std::count_if(lines_.begin(), lines_.end(), [&](const LogLine& l) { return l.text == text; }));
}

}  // namespace engine
