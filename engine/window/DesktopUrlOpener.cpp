/*
 * Checks a URL, starts the opener program with it and returns without waiting for the program to
 * end. The process ids of started openers are kept in children_ until Reap finds them finished.
 */
#include "engine/window/DesktopUrlOpener.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cstring>

#include "engine/core/Log.h"

extern char** environ;

namespace engine {

bool DesktopUrlOpener::Acceptable(const std::string& url) {
    const std::size_t colon = url.find(':');
    // The casts to unsigned char are needed because the character tests are undefined for negative
    // values. Since the first character must be a letter, "-a:b" is refused.
    if (colon == std::string::npos || colon == 0 || !std::isalpha(static_cast<unsigned char>(url[0]))) return false;
    for (std::size_t i = 1; i < colon; ++i) {
        const auto c = static_cast<unsigned char>(url[i]);
        if (!std::isalnum(c) && c != '+' && c != '-' && c != '.') return false;
    }
    return std::none_of(url.begin(), url.end(), [](char ch) {
        const auto c = static_cast<unsigned char>(ch);
        return c <= 0x20 || c == 0x7F;
    });
}

void DesktopUrlOpener::Open(const std::string& url) {
    Reap();
    if (!Acceptable(url)) {
        Log::Error("Not opening a URL that is not a plain URL with a scheme");
        return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The opener reads from /dev/null, so it cannot take input meant for this program.
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    // argv needs writable strings, hence the copies, which must live until the spawn call returns.
    std::string arg0 = program_;
    std::string arg1 = url;
    char* argv[] = {arg0.data(), arg1.data(), nullptr};
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, program_.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        // posix_spawnp returns the error number itself, so rc is used here and not errno.
        Log::Error("The URL opener " + program_ + " could not be started: " + std::strerror(rc));
        return;
    }
    children_.push_back(pid);
}

void DesktopUrlOpener::Reap() {
    std::erase_if(children_, [](pid_t pid) {
        int status = 0;
        // With WNOHANG the result is 0 while the opener still runs, and only then is its id kept;
        // a finished one or an error drops it.
        return ::waitpid(pid, &status, WNOHANG) != 0;
    });
}

// Openers still running are not waited for, so closing does not block.
DesktopUrlOpener::~DesktopUrlOpener() { Reap(); }

}  // namespace engine
