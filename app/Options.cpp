/*
 * Turns the command line into an Options value or a one-line error. One pass walks the arguments,
 * checks each value as it is read and stores it, so a repeated option keeps its last value.
 * Conflicts between options are looked at after the pass, which makes the order of the arguments
 * irrelevant to them. The number readers accept a text only when it is a number from its first
 * character to its last.
 */
#include "Options.h"

#include <charconv>
#include <cmath>

namespace app {
namespace {

// from_chars skips no leading space and takes no '+', and the end check refuses a tail, so '10s'
// fails. It does read 'inf' and 'nan', which isfinite then turns away.
bool ParseNumber(const std::string& text, double& out) {
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && p == end && std::isfinite(out);
}

// An unsigned target takes no minus sign, and a number above 64 bits comes back as an error
// instead of wrapping: '-1' and '18446744073709551616' both fail.
bool ParseWhole(const std::string& text, std::uint64_t& out) {
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && p == end;
}

constexpr int kMinSide = 64, kMaxSide = 4096;

// "540x960", each side within kMinSide..kMaxSide.
bool ParseSize(const std::string& text, int& width, int& height) {
    std::size_t x = text.find('x');
    if (x == std::string::npos) return false;
    const char* begin = text.data();
    const char* mid = begin + x;
    const char* end = begin + text.size();
    // For '540x960' x is 3, so width reads '540' and height '960'. Each must use up its part:
    // '540x' leaves height nothing to read, and '540x960x2' stops short of the end. The outputs
    // may be written before a refusal, so they count only when the result is true.
    auto [p1, e1] = std::from_chars(begin, mid, width);
    auto [p2, e2] = std::from_chars(mid + 1, end, height);
    return e1 == std::errc() && p1 == mid && e2 == std::errc() && p2 == end && width >= kMinSide && width <= kMaxSide &&
           height >= kMinSide && height <= kMaxSide;
}

}  // namespace

// The defaults in this text are written by hand; keep them in step with the initial values in
// Options. A bad save command prints it too.
const char* Usage() {
    return "Usage: hearthold [--window | --headless] [--seconds S] [--seed N] [--data-dir DIR] [--scene NAME]\n"
           "                 [--content DIR] [--size WxH] [--screenshot FILE.png]\n"
           "                 [--script FILE]\n"
           "       hearthold save show [--data-dir DIR]\n"
           "       hearthold save reset [--data-dir DIR] [--yes]\n"
           "\n"
           "  --window         play in a window (the default when a display is present)\n"
           "  --headless       run without a window on a manual clock, as fast as possible\n"
           "  --seconds S      seconds to run before quitting (default 10 headless; a window runs until closed)\n"
           "  --seed N         seed of the random numbers (default 1)\n"
           "  --data-dir DIR   folder for preferences and saved files (default: the user's data folder)\n"
           "  --scene NAME     start in this content scene instead of the default one\n"
           "  --content DIR    content folder (default: the one the game was built with)\n"
           "  --frame S        frame length of the headless clock in seconds (default 1/60)\n"
           "  --size WxH       screen size in pixels, of the window or the screenshot (default 540x960)\n"
           "  --screenshot F   at the end, draw the last frame off screen into the PNG file F\n"
           "  --script FILE    plays the timed actions of FILE headless, then quits (--seconds is not used);\n"
           "                   the format is in the README\n"
           "  --help           this text\n"
           "\n"
           "  save show        prints the saved game of the data folder and lists the store's other keys\n"
           "  save reset       removes the saved game after asking (--yes: without asking); a copy of the\n"
           "                   store is kept beside it as preferences.json.before-reset\n";
}

std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error) {
    Options o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Steps i onto the value, so the loop goes on after it. `a` still refers to the option's
        // own text, which the message needs. A null result means `error` is set and the caller
        // must give up.
        auto value = [&](const char* what) -> const std::string* {
            if (i + 1 >= args.size()) {
                error = a + " needs " + what;
                return nullptr;
            }
            return &args[++i];
        };
        if (a == "--help" || a == "-h") {
            // Parsing goes on after --help, so a bad argument later in the line is still an error.
            o.help = true;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--window") {
            o.window = true;
        } else if (a == "--seconds") {
            const std::string* v = value("a number of seconds");
            if (!v) return std::nullopt;
            if (!ParseNumber(*v, o.seconds) || o.seconds < 0) {
                error = "--seconds wants a number of seconds, not '" + *v + "'";
                return std::nullopt;
            }
            // Tells a given 10 from the default 10, which decides whether a window stops by time.
            o.secondsGiven = true;
        } else if (a == "--frame") {
            const std::string* v = value("a frame length in seconds");
            if (!v) return std::nullopt;
            if (!ParseNumber(*v, o.frameSeconds) || o.frameSeconds <= 0 || o.frameSeconds > 1) {
                error = "--frame wants a frame length between 0 and 1 second, not '" + *v + "'";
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
        } else if (a == "--script") {
            const std::string* v = value("a script file");
            if (!v) return std::nullopt;
            o.script = *v;
        } else if (a == "--content") {
            const std::string* v = value("a folder");
            if (!v) return std::nullopt;
            o.contentDir = *v;
        } else if (a == "--size") {
            const std::string* v = value("a size such as 540x960");
            if (!v) return std::nullopt;
            if (!ParseSize(*v, o.width, o.height)) {
                error = "--size wants WIDTHxHEIGHT, each side " + std::to_string(kMinSide) + " to " +
                        std::to_string(kMaxSide) + " pixels, not '" + *v + "'";
                return std::nullopt;
            }
        } else if (a == "--screenshot") {
            const std::string* v = value("a PNG file name");
            if (!v) return std::nullopt;
            // Five characters are the least that put something before '.png'. The length test
            // comes first so that size() - 4 cannot wrap on a short name. The match is by exact
            // case, so 'a.PNG' is refused.
            if (v->size() < 5 || v->compare(v->size() - 4, 4, ".png") != 0) {
                error = "--screenshot wants a file name ending in .png, not '" + *v + "'";
                return std::nullopt;
            }
            o.screenshot = *v;
        } else {
            error = "unknown argument '" + a + "'";
            return std::nullopt;
        }
    }
    if (o.window && o.headless) {
        error = "--window and --headless cannot both be given";
        return std::nullopt;
    }
    // Without --window a script is accepted even when --headless is not given.
    if (o.window && !o.script.empty()) {
        error = "--script plays headless: it cannot be given with --window";
        return std::nullopt;
    }
    return o;
}

}  // namespace app
