#pragma once
// What both kinds of crash run share: the command line, starting the game in a child process,
// reading files and reporting a fault.
#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace crash {

struct Settings {
    std::string game;
    int kills = 50;
    unsigned seed = 1;
    int maxDelayMs = 80;
    std::filesystem::path folder;
    bool records = false;  // kill the game at the write steps of its record files instead
};

std::string ReadFile(const std::filesystem::path& file);

// Runs the game with `args` and returns its pid; its output goes to "out" and "err" in the
// harness folder. A traced child stops before it runs the game, for a tracer to take it up
// (SyscallTrace.h).
pid_t Start(const Settings& s, const std::vector<std::string>& args, bool traced = false);

// Waits for a child that should end by itself; true when it ended with exit code 0.
bool EndsNormally(pid_t pid);

// Prints the fault with the data folder kept for a look; returns the harness's exit code.
int Fail(const std::string& what, int run, const Settings& s);

}  // namespace crash
