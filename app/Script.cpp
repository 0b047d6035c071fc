/*
 * Reads a script of timed actions into a list, and refuses the whole script at the first bad line.
 * ParseScript cuts the text into lines and feeds them in order to one Parser, which remembers
 * across lines whether the application is paused or has quit. Line picks a method by the first
 * word, and that method takes the further words and fills the action. Failures within a line end
 * in Fail, which records line and message and returns false, so checks can be chained. Event and
 * save names are checked against the caller's vocabulary.
 */
#include "Script.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace app {
namespace {

// Only for the error message; the verbs accepted are the ones compared in Line, so add a new one
// in both places.
constexpr const char* kActions = "wait, at, press, drag, pause, resume, quit";

bool IsSpace(char c) { return c == ' ' || c == '\t'; }

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
    return s;
}

// Reads a line word by word; the rest of it is there whole for names.
class Words {
   public:
    explicit Words(std::string_view line) : rest_(Trim(line)) {}
    // Takes the first word and trims what follows: 'object Big Door' gives 'object' and leaves
    // 'Big Door'. An empty result means the line is used up, which callers use as the test for a
    // missing word.
    std::string_view Next() {
        std::size_t end = 0;
        while (end < rest_.size() && !IsSpace(rest_[end])) ++end;
        std::string_view word = rest_.substr(0, end);
        rest_ = Trim(rest_.substr(end));
        return word;
    }
    std::string_view Rest() const { return rest_; }
    bool empty() const { return rest_.empty(); }
    void SetRest(std::string_view rest) { rest_ = Trim(rest); }

   private:
    std::string_view rest_;
};

bool ParseNumber(std::string_view text, double& out) {
    if (text.empty()) return false;
    // from_chars takes no leading '+', so '+1.5' is read as '1.5'. The test above keeps front()
    // off an empty text.
    if (text.front() == '+') text.remove_prefix(1);
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && p == end && std::isfinite(out);
}

// Holds state from line to line, so a script needs one Parser for its whole length and its lines
// in order. The vocabulary and the error are references and must outlive it.
class Parser {
   public:
    Parser(const ScriptVocabulary& vocabulary, ScriptError& error) : vocabulary_(vocabulary), error_(error) {}

    // An action is added to `out` only after its line has passed the checks; blank and comment
    // lines succeed and add nothing.
    bool Line(int number, std::string_view raw, std::vector<ScriptAction>& out) {
        line_ = number;
        if (raw.size() > kScriptMaxLine)
            return Fail("the line is longer than " + std::to_string(kScriptMaxLine) + " characters");
        // A '#' anywhere starts a comment, so names cannot hold one. The length above is measured
        // with the comment, the checks below without it.
        if (std::size_t hash = raw.find('#'); hash != std::string_view::npos) raw = raw.substr(0, hash);
        raw = Trim(raw);
        if (raw.empty()) return true;
        // Stands after the blank test, so comments and empty lines may still follow quit.
        if (quit_) return Fail("nothing can follow quit");
        // The cast keeps bytes of 0x80 and up, as in UTF-8 names, from looking negative and being
        // refused.
        for (char c : raw)
            if (static_cast<unsigned char>(c) < 0x20 && c != '\t') return Fail("the line holds a control character");

        ScriptAction a;
        a.line = number;
        a.source = std::string(raw);
        Words w(raw);
        std::string_view verb = w.Next();
        bool ok = false;
        if (verb == "wait") {
            // 'until' must be a whole word: 'wait until' alone goes to Until and gets its usage
            // message, while 'wait untilx' goes to Wait and fails as a number. The size test comes
            // first so that index 5 is read only when it exists.
            ok = w.Rest().substr(0, 5) == "until" && (w.Rest().size() == 5 || IsSpace(w.Rest()[5])) ? Until(w, a)
                                                                                                    : Wait(w, a);
        } else if (verb == "at") {
            ok = Seconds(w, a, "at wants the clock time in seconds: 'at 12'");
            a.verb = ScriptVerb::At;
        } else if (verb == "press") {
            ok = Press(w, a);
        } else if (verb == "drag") {
            ok = Drag(w, a);
        } else if (verb == "pause" || verb == "resume" || verb == "quit") {
            ok = Bare(w, a, verb);
        } else {
            return Fail("unknown action '" + std::string(verb) + "' (actions: " + kActions + ")");
        }
        if (!ok) return false;
        out.push_back(std::move(a));
        return true;
    }

   private:
    bool Fail(std::string message) {
        error_.line = line_;
        error_.message = std::move(message);
        return false;
    }
    // Used by the actions that need a running application: press, drag and waiting for an event.
    // Plain waits, 'at' and waits for an object or the save are allowed during a pause.
    bool NotPaused(const char* what) {
        if (paused_) return Fail(std::string(what) + " while the application is paused: nothing runs until 'resume'");
        return true;
    }

    bool Number(std::string_view word, double& out, double lo, double hi, const std::string& usage) {
        if (!ParseNumber(word, out)) return Fail(usage + ", not '" + std::string(word) + "'");
        if (out < lo || out > hi) {
            char buf[64];
            std::snprintf(buf, sizeof buf, "%g and %g", lo, hi);
            return Fail("'" + std::string(word) + "' is out of range: between " + buf);
        }
        return true;
    }
    bool End(Words& w, const std::string& usage) {
        if (!w.empty()) return Fail("unexpected '" + std::string(w.Rest()) + "': " + usage);
        return true;
    }

    bool Seconds(Words& w, ScriptAction& a, const std::string& usage) {
        std::string_view word = w.Next();
        if (word.empty()) return Fail(usage);
        return Number(word, a.seconds, 0, kScriptMaxSeconds, usage) && End(w, usage);
    }

    bool Wait(Words& w, ScriptAction& a) {
        a.verb = ScriptVerb::Wait;
        return Seconds(w, a, "wait wants a number of seconds: 'wait 1.5'");
    }

    bool Press(Words& w, ScriptAction& a) {
        const std::string usage = "press wants a world point 'press X Y', 'press object NAME' or 'press button NAME'";
        if (!NotPaused("press")) return false;
        std::string_view first = w.Next();
        if (first == "object" || first == "button") {
            a.verb = first == "object" ? ScriptVerb::PressObject : ScriptVerb::PressButton;
            // The rest of the line, spaces included, is the name: 'press button Shop/Buy Now'
            // gives 'Shop/Buy Now'.
            a.name = std::string(w.Rest());
            if (a.name.empty()) return Fail("press " + std::string(first) + " wants the name or path of an object");
            return true;
        }
        if (first.empty()) return Fail(usage);
        a.verb = ScriptVerb::PressWorld;
        double x = 0, y = 0;
        std::string_view second = w.Next();
        if (second.empty()) return Fail(usage);
        if (!Number(first, x, -kScriptMaxCoordinate, kScriptMaxCoordinate, usage) ||
            !Number(second, y, -kScriptMaxCoordinate, kScriptMaxCoordinate, usage) || !End(w, usage))
            return false;
        a.point = {static_cast<float>(x), static_cast<float>(y)};
        return true;
    }

    // `point` holds shares of the screen here, not world units as in Press. 'drag 0.3 0 for 2'
    // gives (0.3, 0) and 2 seconds; without 'for' the action keeps its initial seconds.
    bool Drag(Words& w, ScriptAction& a) {
        const std::string usage = "drag wants the move in shares of the screen and the time held: 'drag 0.3 0 for 2'";
        if (!NotPaused("drag")) return false;
        a.verb = ScriptVerb::Drag;
        double dx = 0, dy = 0;
        std::string_view x = w.Next(), y = w.Next();
        if (x.empty() || y.empty()) return Fail(usage);
        if (!Number(x, dx, -1, 1, usage) || !Number(y, dy, -1, 1, usage)) return false;
        a.point = {static_cast<float>(dx), static_cast<float>(dy)};
        if (w.empty()) return true;
        if (w.Next() != "for") return Fail(usage);
        return Seconds(w, a, usage);
    }

    // Follows the pause state as the lines stand in the script; a second pause, or a resume with
    // nothing paused, is an error. The flags set here only affect the checks on later lines.
    bool Bare(Words& w, ScriptAction& a, std::string_view verb) {
        if (!End(w, "'" + std::string(verb) + "' takes nothing more")) return false;
        if (verb == "pause") {
            if (paused_) return Fail("pause while the application is paused already");
            a.verb = ScriptVerb::Pause;
            paused_ = true;
        } else if (verb == "resume") {
            if (!paused_) return Fail("resume without a pause before it");
            a.verb = ScriptVerb::Resume;
            paused_ = false;
        } else {
            a.verb = ScriptVerb::Quit;
            quit_ = true;
        }
        return true;
    }

    // "... within S" at the end of a wait until.
    bool Within(Words& w, ScriptAction& a) {
        a.seconds = kScriptDefaultWithin;
        auto lastWord = [](std::string_view s, std::string_view& before) {
            std::size_t cut = s.find_last_of(" \t");
            before = cut == std::string_view::npos ? std::string_view() : Trim(s.substr(0, cut));
            return cut == std::string_view::npos ? s : s.substr(cut + 1);
        };
        const std::string usage = "within wants a number of seconds: '... within 30'";
        std::string_view before, rest;
        // Read from the end because names may hold spaces. For 'Big Door within 30' the first cut
        // gives '30', the second 'within' with 'Big Door' left in `rest`. For plain 'Big Door' the
        // second word is 'Big', so the default limit stays.
        std::string_view last = lastWord(w.Rest(), before);
        if (last == "within") return Fail(usage);
        std::string_view keyword = lastWord(before, rest);
        if (keyword != "within") return true;
        if (!Number(last, a.seconds, 0, kScriptMaxSeconds, usage)) return false;
        // Number lets 0 through, so it is refused here.
        if (a.seconds <= 0) return Fail(usage + ", more than 0");
        w.SetRest(rest);
        return true;
    }

    bool Until(Words& w, ScriptAction& a) {
        const std::string usage = "wait until wants 'event NAME', 'object NAME' or 'save MEMBER OP VALUE'";
        w.Next();  // "until"
        std::string_view kind = w.Next();
        // Must run before the name is read, or 'within 30' would become part of it; `condition` is
        // likewise built from what is left.
        if (!Within(w, a)) return false;
        a.condition = std::string(kind) + " " + std::string(w.Rest());
        if (kind == "event") {
            if (!NotPaused("wait until event")) return false;
            a.verb = ScriptVerb::WaitEvent;
            std::string_view name = w.Next();
            if (name.empty()) return Fail("wait until event wants an event name");
            if (!End(w, "an event name is one word")) return false;
            const auto& known = vocabulary_.events;
            if (std::find(known.begin(), known.end(), name) == known.end())
                return Fail("unknown event '" + std::string(name) + "' (events: " + Join(known) + ")");
            a.name = std::string(name);
            return true;
        }
        if (kind == "object") {
            a.verb = ScriptVerb::WaitObject;
            a.name = std::string(w.Rest());
            if (a.name.empty()) return Fail("wait until object wants the name or path of an object");
            return true;
        }
        if (kind == "save") return Save(w, a);
        return Fail(usage);
    }

    bool Save(Words& w, ScriptAction& a) {
        const std::string usage =
            "wait until save wants a member, a comparison and a value: 'wait until save soft >= 50'";
        a.verb = ScriptVerb::WaitSave;
        std::string_view member = w.Next();
        std::string_view op = w.Next();
        std::string_view value = w.Rest();
        if (member.empty() || op.empty() || value.empty()) return Fail(usage);
        a.name = std::string(member);
        std::size_t start = 0;
        // 'a.b' gives 'a' and 'b'. The loop still runs at start == size, so the empty part after a
        // closing dot, as in 'a.', is seen and refused.
        while (start <= member.size()) {
            std::size_t dot = member.find('.', start);
            if (dot == std::string_view::npos) dot = member.size();
            std::string_view part = member.substr(start, dot - start);
            if (part.empty()) return Fail("the save member '" + std::string(member) + "' has an empty part");
            a.path.emplace_back(part);
            start = dot + 1;
        }
        const auto& members = vocabulary_.saveMembers;
        // Only the first part is checked against the vocabulary; deeper parts are taken as
        // written.
        if (std::find(members.begin(), members.end(), a.path.front()) == members.end())
            return Fail("unknown save member '" + a.path.front() + "' (members: " + Join(members) + ")");

        struct Op {
            const char* text;
            ScriptCompare compare;
        } ops[] = {{"==", ScriptCompare::Equal},  {"!=", ScriptCompare::NotEqual},
                   {"<", ScriptCompare::Less},    {"<=", ScriptCompare::LessEqual},
                   {">", ScriptCompare::Greater}, {">=", ScriptCompare::GreaterEqual},
                   {"has", ScriptCompare::Has}};
        const Op* found = nullptr;
        for (const Op& o : ops)
            if (op == o.text) found = &o;
        if (!found) return Fail("unknown comparison '" + std::string(op) + "' (comparisons: == != < <= > >= has)");
        a.compare = found->compare;

        // The text is kept for each kind. A value such as '12abc' is Text even though the failed
        // reading may leave 12 in `number`, so look at `kind` before using it.
        a.value.text = std::string(value);
        if (value == "true" || value == "false") {
            a.value.kind = ScriptValue::Kind::Bool;
            a.value.flag = value == "true";
        } else if (ParseNumber(value, a.value.number)) {
            a.value.kind = ScriptValue::Kind::Number;
        } else {
            a.value.kind = ScriptValue::Kind::Text;
        }
        // The other three, ==, != and has, take a value of any kind.
        const bool ordered = a.compare == ScriptCompare::Less || a.compare == ScriptCompare::LessEqual ||
                             a.compare == ScriptCompare::Greater || a.compare == ScriptCompare::GreaterEqual;
        if (ordered && a.value.kind != ScriptValue::Kind::Number)
            return Fail("'" + std::string(op) + "' compares numbers, not '" + a.value.text + "'");
        return true;
    }

    static std::string Join(const std::vector<std::string>& names) {
        std::string out;
        for (const std::string& n : names) out += (out.empty() ? "" : ", ") + n;
        return out;
    }

    const ScriptVocabulary& vocabulary_;
    ScriptError& error_;
    int line_ = 0;
    bool paused_ = false;
    bool quit_ = false;
};

}  // namespace

// An empty text gives an empty list, which is a success and not nullopt. On success `error` is
// left in its initial state.
std::optional<std::vector<ScriptAction>> ParseScript(std::string_view text, const ScriptVocabulary& vocabulary,
                                                     ScriptError& error) {
    error = {};
    if (text.size() > kScriptMaxText) {
        error.message = "the script is longer than " + std::to_string(kScriptMaxText) + " bytes";
        return std::nullopt;
    }
    std::vector<ScriptAction> actions;
    Parser parser(vocabulary, error);
    int number = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        // A carriage return left at the end would fail the line as a control character.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        // Blank and comment lines are counted too, so the number in an error matches the script.
        if (!parser.Line(++number, line, actions)) return std::nullopt;
        // Steps over the newline. When the last line has none, end is the size and start becomes
        // size + 1, which ends the loop; a closing newline adds no empty line.
        start = end + 1;
    }
    return actions;
}

}  // namespace app
