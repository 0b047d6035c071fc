#include "Options.h"

#include <charconv>
#include <cmath>

namespace app {
namespace {

bool ParseNumber(const std::string& text, double& out) {
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && p == end && std::isfinite(out);
}

bool ParseWhole(const std::string& text, std::uint64_t& out) {
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && p == end;
}

}  // namespace

const char* Usage() {
    return "Usage: hearthold [--headless] [--seconds S] [--seed N] [--data-dir DIR] [--scene NAME] [--content DIR]\n"
           "                 [--frame S] [--pause-every S]\n"
           "\n"
           "  --headless       run without a window on a manual clock, as fast as possible\n"
           "  --seconds S      game seconds to run before quitting, 0 to 1000000 (default 10)\n"
           "  --seed N         seed of the random numbers (default 1)\n"
           "  --data-dir DIR   folder for preferences and saved files (default: the user's data folder)\n"
           "  --scene NAME     start in this content scene instead of the default one\n"
           "  --content DIR    content folder (default: the one the game was built with)\n"
           "  --frame S        frame length of the headless clock, 0.001 to 1 second (default 1/60)\n"
           "  --pause-every S  pause and resume the game every S game seconds (each pause saves), up to 1000000\n"
           "  --help           this text\n"
           "\n"
           "SIGTERM, SIGINT and SIGHUP ask the game to quit: it saves and exits.\n"
           "Exit codes: 0 done; 2 bad arguments or bad content; 3 the game state could not be saved.\n";
}

std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error) {
    Options o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](const char* what) -> const std::string* {
            if (i + 1 >= args.size()) {
                error = a + " needs " + what;
                return nullptr;
            }
            // An empty folder or scene would quietly fall back to the default one.
            if (args[i + 1].empty()) {
                error = a + " needs " + what + ", not an empty text";
                return nullptr;
            }
            return &args[++i];
        };
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--seconds") {
            const std::string* v = value("a number of seconds");
            if (!v) return std::nullopt;
            if (!ParseNumber(*v, o.seconds) || o.seconds < 0 || o.seconds > kMaxSeconds) {
                error = "--seconds wants a number of seconds from 0 to 1000000, not '" + *v + "'";
                return std::nullopt;
            }
        } else if (a == "--frame") {
            const std::string* v = value("a frame length in seconds");
            if (!v) return std::nullopt;
            // A frame far below a millisecond would make the run take practically forever.
            if (!ParseNumber(*v, o.frameSeconds) || o.frameSeconds < kMinFrame || o.frameSeconds > kMaxFrame) {
                error = "--frame wants a frame length from 0.001 to 1 second, not '" + *v + "'";
                return std::nullopt;
            }
        } else if (a == "--pause-every") {
            const std::string* v = value("a number of seconds");
            if (!v) return std::nullopt;
            if (!ParseNumber(*v, o.pauseEvery) || o.pauseEvery <= 0 || o.pauseEvery > kMaxSeconds) {
                error = "--pause-every wants a number of seconds above 0 and up to 1000000, not '" + *v + "'";
                return std::nullopt;
            }
        } else if (a == "--seed") {
            const std::string* v = value("a whole number");
            if (!v) return std::nullopt;
            if (!ParseWhole(*v, o.seed)) {
                error = "--seed wants a whole number, not '" + *v + "'";
                return std::nullopt;
            }
        } else if (a == "--data-dir") {
            const std::string* v = value("a folder");
            if (!v) return std::nullopt;
            o.dataDir = *v;
        } else if (a == "--scene") {
            const std::string* v = value("a scene name");
            if (!v) return std::nullopt;
            o.scene = *v;
        } else if (a == "--content") {
            const std::string* v = value("a folder");
            if (!v) return std::nullopt;
            o.contentDir = *v;
        } else {
            error = "unknown argument '" + a + "'";
            return std::nullopt;
        }
    }
    return o;
}

}  // namespace app
