// The script reader on any text, with the game's own events and save members. Rules:
//   - a bad script is refused with a message at a line of the text (line 0 only for a text
//     too long as a whole), never a crash, a hang or an exception;
//   - a script that reads gives actions in the order of their lines, with times, points and
//     names in their ranges, pauses and resumes taking turns and nothing after a quit;
//   - each action's line, read alone, gives the same action again.
// A broken rule aborts, which libFuzzer reports as a finding.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "app/Script.h"
#include "app/ScriptVocabulary.h"

namespace {

[[noreturn]] void Broken(const std::string& rule) {
    std::fprintf(stderr, "script rule broken: %s\n", rule.c_str());
    std::abort();
}

int LineCount(std::string_view text) {
    int lines = 0;
    for (std::size_t start = 0; start < text.size(); ++lines) {
        std::size_t end = text.find('\n', start);
        start = end == std::string_view::npos ? text.size() : end + 1;
    }
    return lines;
}

bool NeedsName(app::ScriptVerb verb) {
    using V = app::ScriptVerb;
    return verb == V::PressObject || verb == V::PressButton || verb == V::WaitEvent || verb == V::WaitObject ||
           verb == V::WaitSave;
}

void CheckAgainAlone(const app::ScriptAction& a, const app::ScriptVocabulary& vocabulary) {
    // A resume needs its pause before it; everything else reads on its own.
    const bool resume = a.verb == app::ScriptVerb::Resume;
    const std::string text = resume ? "pause\n" + a.source : a.source;
    app::ScriptError error;
    auto again = app::ParseScript(text, vocabulary, error);
    if (!again) Broken("the line '" + a.source + "' does not read alone: " + error.message);
    if (again->size() != (resume ? 2u : 1u)) Broken("the line '" + a.source + "' reads alone as another count");
    const app::ScriptAction& b = again->back();
    if (b.verb != a.verb || b.name != a.name || b.condition != a.condition || b.path != a.path ||
        b.compare != a.compare || b.value.text != a.value.text || b.value.kind != a.value.kind)
        Broken("the line '" + a.source + "' reads alone as another action");
    if (b.seconds != a.seconds || b.point.x != a.point.x || b.point.y != a.point.y)
        Broken("the line '" + a.source + "' reads alone with other numbers");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const app::ScriptVocabulary vocabulary = app::GameVocabulary();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const int lines = LineCount(text);
    app::ScriptError error;
    auto actions = app::ParseScript(text, vocabulary, error);
    if (!actions) {
        if (error.message.empty()) Broken("a refused script has no message");
        if (error.line < 1 || error.line > lines) Broken("a refusal names a line outside the script");
        return 0;
    }
    int last = 0;
    bool paused = false, quit = false;
    for (const app::ScriptAction& a : *actions) {
        if (quit) Broken("an action after quit");
        if (a.line <= last || a.line > lines) Broken("actions out of the order of their lines");
        last = a.line;
        if (a.source.empty() || a.source.find('#') != std::string::npos) Broken("an action's source line is wrong");
        if (!std::isfinite(a.seconds) || a.seconds < 0 || a.seconds > app::kScriptMaxSeconds)
            Broken("seconds out of range: " + a.source);
        if (!std::isfinite(a.point.x) || !std::isfinite(a.point.y) ||
            std::fabs(a.point.x) > app::kScriptMaxCoordinate || std::fabs(a.point.y) > app::kScriptMaxCoordinate)
            Broken("a point out of range: " + a.source);
        if (NeedsName(a.verb) && a.name.empty()) Broken("an action without its name: " + a.source);
        if (a.verb == app::ScriptVerb::WaitSave && a.path.empty()) Broken("a save wait without its path");
        if (a.verb == app::ScriptVerb::Pause) {
            if (paused) Broken("a pause while paused");
            paused = true;
        } else if (a.verb == app::ScriptVerb::Resume) {
            if (!paused) Broken("a resume without a pause");
            paused = false;
        } else if (a.verb == app::ScriptVerb::Quit) {
            quit = true;
        }
        CheckAgainAlone(a, vocabulary);
    }
    return 0;
}
