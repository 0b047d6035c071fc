/*
 * Appends each service call to a file as one line of JSON stamped with UTC time. Record resolves
 * the path, builds the line and hands it to AppendLine, which opens, writes and closes the file
 * each time. A failure comes back as text, and Record decides whether to log it.
 */
#include "engine/services/EventFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "engine/core/Log.h"
#include "engine/storage/DataPath.h"

namespace engine::services {

namespace {

std::string UtcNowText() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    // strftime has no field below a second, so the milliseconds are split off here: 1500 ms since
    // the epoch leaves 500, printed as ".500Z".
    const auto millis = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm tm{};
    gmtime_r(&seconds, &tm);
    char text[40];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &tm);
    char out[48];
    std::snprintf(out, sizeof out, "%s.%03dZ", text, static_cast<int>(millis));
    return out;
}

// Appends one whole line; false with `error` set when it cannot.
bool AppendLine(const std::filesystem::path& file, const std::string& line, std::string& error) {
    std::error_code ec;
    // An error here is not reported itself: without the folder, the open below fails and gives the
    // reason.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    // One write call per line: appends of whole lines do not interleave.
    const char* p = line.data();
    std::size_t left = line.size();
    bool ok = true;
    while (left > 0) {
        // write may take fewer bytes than asked: if 60 of 100 go out, the next round sends the
        // other 40. After EINTR the same bytes are tried again.
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            error = std::strerror(errno);
            ok = false;
            break;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    if (::close(fd) != 0 && ok) {
        error = std::strerror(errno);
        ok = false;
    }
    return ok;
}

}  // namespace

std::filesystem::path EventFile::file() const { return file_.empty() ? PersistentDataPath() / FileName : file_; }

void EventFile::Record(const ServiceCall& call) {
    const std::filesystem::path path = file();
    std::string error;
    if (AppendLine(path, ToJsonLine(call, UtcNowText()) + "\n", error)) {
        // A success re-arms the log, so each unbroken run of failures yields one message.
        reported_ = false;
        return;
    }
    if (reported_) return;
    reported_ = true;
    Log::Error("Service calls could not be written to " + path.string() + ": " + error);
}

}  // namespace engine::services
