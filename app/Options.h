#pragma once
// Command line of the hearthold executable.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
    bool help = false;
    bool headless = false;  // forced headless
    bool window = false;    // forced window; with neither, a window when a display is present
    double seconds = 10;
    bool secondsGiven = false;  // a window runs until it is closed unless told
    std::uint64_t seed = 1;
    std::string dataDir;     // empty: the user's data folder
    std::string scene;       // empty: the default start scene
    std::string contentDir;  // empty: the built-in content folder
    double frameSeconds = 1.0 / 60.0;
    std::string screenshot;  // a PNG of the last frame, drawn off screen
    int width = 540;         // the screen (window or picture) in pixels
    int height = 960;
    std::string script;  // a script of timed actions played headless; empty: none
};

// Returns the options, or sets `error` to a one-line message.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error);
const char* Usage();

}  // namespace app
