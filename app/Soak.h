#pragma once
// A long headless run on the default content with random taps and pauses, to find crashes and
// memory that grows with play (`hearthold_soak`, see the README).
//
// Each step lets a random stretch of game time pass, then taps a random point of the screen,
// taps one of the named buttons or objects (or a monster) where it is on screen, or sends the
// application to the background for a while. A quit from the menu starts the game again. Everything random comes from
// the seed.
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct SoakOptions {
    double hours = 24;  // of game time
    std::uint64_t seed = 1;
    double frameSeconds = 1.0 / 60.0;
    std::string contentDir;  // empty: the built-in content folder
    std::string dataDir;     // empty: a fresh folder under the temporary folder
    double growth = 0.05;    // the most the peak memory may grow after the first hour, as a share
};

struct SoakResult {
    int exitCode = 0;
    double gameHours = 0;
    std::int64_t frames = 0, taps = 0, pauses = 0, restarts = 0;  // restarts: after a quit from the menu
    long peakKbAfterFirstHour = 0, peakKbAtEnd = 0;               // the process's peak resident memory
    long rssKbAfterFirstHour = 0, rssKbAtEnd = 0;                 // and its resident memory then
};

// Returns the options, or sets `error` to a one-line message.
std::optional<SoakOptions> ParseSoakOptions(const std::vector<std::string>& args, std::string& error);
const char* SoakUsage();

// Runs the soak; progress once a game hour goes to `out`, a failure to `err`. Exit code 0, 1
// when the peak memory grew too much, 2 for bad content.
SoakResult RunSoak(const SoakOptions& options, const std::string& builtInContent, std::ostream& out, std::ostream& err);

}  // namespace app
