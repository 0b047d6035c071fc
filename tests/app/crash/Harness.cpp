/*
 * Starts the game as a child process, waits for its end and reports failures for the crash checks.
 * The child's output goes to files in the settings' folder, which a later start overwrites, so
 * they must be read before that.
 */
#include "Harness.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "SyscallTrace.h"

extern char** environ;

namespace crash {

// A file that is missing or cannot be opened gives an empty string, the same as an empty file.
std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

pid_t Start(const Settings& s, const std::vector<std::string>& args, bool traced) {
    const std::string out = (s.folder / "out").string(), err = (s.folder / "err").string();
    std::vector<std::string> argv{s.game};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) env.emplace_back(*e);
    if (traced) {
        // The leak check at exit traces the process itself, which it cannot do under a tracer.
        bool found = false;
        for (auto& e : env)
            if (e.rfind("ASAN_OPTIONS=", 0) == 0) {
                // Added at the end because a later option overrides an earlier one.
                e += ":detect_leaks=0";
                found = true;
            }
        if (!found) env.emplace_back("ASAN_OPTIONS=detect_leaks=0");
    }
    pid_t pid = ::fork();
    if (pid == 0) {
        std::freopen(out.c_str(), "w", stdout);
        std::freopen(err.c_str(), "w", stderr);
        std::vector<char*> rawArgs, rawEnv;
        for (auto& a : argv) rawArgs.push_back(a.data());
        rawArgs.push_back(nullptr);
        for (auto& e : env) rawEnv.push_back(e.data());
        rawEnv.push_back(nullptr);
        // Must come before execve, so that the game is under the tracer from its first
        // instruction.
        if (traced && !BecomeTraced()) std::_Exit(126);
        ::execve(rawArgs[0], rawArgs.data(), rawEnv.data());
        // Reached when execve fails; the nonzero code makes EndsNormally return false.
        std::_Exit(127);
    }
    return pid;
}

bool EndsNormally(pid_t pid) {
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

int Fail(const std::string& what, int run, const Settings& s) {
    std::fprintf(stderr, "crash_injection: after kill %d: %s (data folder kept: %s)\n", run, what.c_str(),
                 (s.folder / "data").c_str());
    return 1;
}

}  // namespace crash
