/*
 * Checks the script parser alone, with no world or game running: text and a vocabulary go in, and
 * either a list of actions or an error with a line number and message comes out. One test reads a
 * script using the whole range of actions and checks the parsed fields. The others feed it faulty
 * or oversized text and compare the error. The vocabulary is a small fixed one, so the name lists
 * in the messages do not depend on the game's own events and save members.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Script.h"

using app::ParseScript;
using app::ScriptAction;
using app::ScriptCompare;
using app::ScriptError;
using app::ScriptValue;
using app::ScriptVerb;

namespace {

// Event names first, then the top-level members of the save. The error messages list them in this
// order, so changing it changes the expected texts below.
const app::ScriptVocabulary kWords{{"UserClick", "UnitKilled", "GamePaused"}, {"soft", "picks", "heroes", "inventory"}};

// Returns an empty list after a failed parse, having reported the error. A caller that indexes the
// result must therefore check its size first.
std::vector<ScriptAction> Parse(const std::string& text) {
    ScriptError error;
    auto actions = ParseScript(text, kWords, error);
    EXPECT_TRUE(actions) << "line " << error.line << ": " << error.message;
    return actions ? *actions : std::vector<ScriptAction>{};
}

// The text has 20 lines: 17 actions, two comment lines and a blank one.
TEST(ScriptTest, EveryActionReadsWithItsArguments) {
    auto a = Parse(
        "# a comment line\n"
        "\n"
        "wait 1.5\n"
        "at 12   # the clock\n"
        "press 2.5 -1\n"
        "press object Main Camera\n"
        "press button UI/Castle Button\r\n"
        "drag 0.3 -0.1 for 2\n"
        "drag -1 0\n"
        "pause\n"
        "resume\n"
        "wait until event UnitKilled\n"
        "wait until event UserClick within 5\n"
        "wait until object Hut1/Goblin within 0.5\n"
        "wait until save soft >= 50\n"
        "wait until save heroes.0.name == hero 12 within 3\n"
        "wait until save inventory has Sword2\n"
        "wait until save heroes.length != 0\n"
        "quit\n"
        "# only comments after quit\n");
    // Must be an ASSERT, since the lines below index up to a[16] and would read past the end of a
    // shorter list.
    ASSERT_EQ(a.size(), 17u);
    EXPECT_EQ(a[0].verb, ScriptVerb::Wait);
    EXPECT_EQ(a[0].seconds, 1.5);
    EXPECT_EQ(a[0].line, 3);
    EXPECT_EQ(a[1].verb, ScriptVerb::At);
    EXPECT_EQ(a[1].seconds, 12);
    // The source is kept for printing, without the trailing comment and the spaces before it.
    EXPECT_EQ(a[1].source, "at 12");
    EXPECT_EQ(a[2].verb, ScriptVerb::PressWorld);
    EXPECT_EQ(a[2].point, (engine::Vec2{2.5f, -1}));
    EXPECT_EQ(a[3].verb, ScriptVerb::PressObject);
    // An object name runs to the end of the line, so it may hold spaces.
    EXPECT_EQ(a[3].name, "Main Camera");
    EXPECT_EQ(a[4].verb, ScriptVerb::PressButton);
    // The script line ends in "\r\n"; the carriage return must not become part of the name, or the
    // button would not be found.
    EXPECT_EQ(a[4].name, "UI/Castle Button");
    EXPECT_EQ(a[5].verb, ScriptVerb::Drag);
    EXPECT_EQ(a[5].point, (engine::Vec2{0.3f, -0.1f}));
    EXPECT_EQ(a[5].seconds, 2);
    // A drag without "for" is valid and has a hold time of zero.
    EXPECT_EQ(a[6].seconds, 0);
    EXPECT_EQ(a[7].verb, ScriptVerb::Pause);
    EXPECT_EQ(a[8].verb, ScriptVerb::Resume);
    EXPECT_EQ(a[9].verb, ScriptVerb::WaitEvent);
    EXPECT_EQ(a[9].name, "UnitKilled");
    // For the waits on a condition, the seconds field is the time limit. Without "within" it takes
    // the default and is never left at zero.
    EXPECT_EQ(a[9].seconds, app::kScriptDefaultWithin);
    EXPECT_EQ(a[10].seconds, 5);
    EXPECT_EQ(a[11].verb, ScriptVerb::WaitObject);
    EXPECT_EQ(a[11].name, "Hut1/Goblin");
    EXPECT_EQ(a[11].seconds, 0.5);
    EXPECT_EQ(a[12].verb, ScriptVerb::WaitSave);
    EXPECT_EQ(a[12].path, (std::vector<std::string>{"soft"}));
    EXPECT_EQ(a[12].compare, ScriptCompare::GreaterEqual);
    EXPECT_EQ(a[12].value.kind, ScriptValue::Kind::Number);
    EXPECT_EQ(a[12].value.number, 50);
    // The path is split at the dots, and an index such as "0" stays text.
    EXPECT_EQ(a[13].path, (std::vector<std::string>{"heroes", "0", "name"}));
    EXPECT_EQ(a[13].value.kind, ScriptValue::Kind::Text);
    // The value is all the words up to "within", so a text with a space in it needs no quotes. One
    // that merely ends in digits is still text, unlike the plain 50 above.
    EXPECT_EQ(a[13].value.text, "hero 12");
    EXPECT_EQ(a[13].seconds, 3);
    EXPECT_EQ(a[14].compare, ScriptCompare::Has);
    EXPECT_EQ(a[14].value.text, "Sword2");
    EXPECT_EQ(a[15].compare, ScriptCompare::NotEqual);
    // A comment after quit is allowed; another action there is an error.
    EXPECT_EQ(a[16].verb, ScriptVerb::Quit);
}

// The parser stops at the first fault and returns no actions. Numbers fail in two ways: "1e400"
// does not fit a double and is refused as no number, while "2e6" reads well but exceeds the limit.
// "within 0" has a message of its own, because zero lies inside the general range yet would leave
// no time to wait. Pausing is followed from line to line, so a press after "pause" is refused
// before anything is played.
TEST(ScriptTest, ABadLineIsNamedByItsNumberWithWhatIsWrong) {
    struct Case {
        const char* text;
        int line;
        // Just the start of the expected message, so a case may leave out a long tail such as the
        // list of actions.
        const char* message;
    } cases[] = {
        {"jump 3", 1, "unknown action 'jump' (actions: wait, at, press, drag, pause, resume, quit)"},
        {"wait 1\n\n  Wait 2", 3, "unknown action 'Wait'"},
        {"wait", 1, "wait wants a number of seconds: 'wait 1.5'"},
        {"wait soon", 1, "wait wants a number of seconds: 'wait 1.5', not 'soon'"},
        {"wait 1 2", 1, "unexpected '2': wait wants a number of seconds: 'wait 1.5'"},
        {"wait -1", 1, "'-1' is out of range: between 0 and 1e+06"},
        {"wait nan", 1, "wait wants a number of seconds: 'wait 1.5', not 'nan'"},
        {"wait inf", 1, "wait wants a number of seconds: 'wait 1.5', not 'inf'"},
        {"wait 1e400", 1, "wait wants a number of seconds: 'wait 1.5', not '1e400'"},
        {"at 2e6", 1, "'2e6' is out of range: between 0 and 1e+06"},
        {"at", 1, "at wants the clock time in seconds: 'at 12'"},
        {"press", 1, "press wants a world point 'press X Y', 'press object NAME' or 'press button NAME'"},
        {"press 1", 1, "press wants a world point 'press X Y', 'press object NAME' or 'press button NAME'"},
        {"press 1 2 3", 1, "unexpected '3': press wants a world point"},
        {"press x 2", 1, "press wants a world point 'press X Y', 'press object NAME' or 'press button NAME', not 'x'"},
        {"press 1 1e7", 1, "'1e7' is out of range: between -1e+06 and 1e+06"},
        {"press object", 1, "press object wants the name or path of an object"},
        {"press button   # the castle", 1, "press button wants the name or path of an object"},
        {"drag 0.5", 1, "drag wants the move in shares of the screen and the time held: 'drag 0.3 0 for 2'"},
        {"drag 2 0", 1, "'2' is out of range: between -1 and 1"},
        {"drag 0.1 0 2", 1, "drag wants the move in shares of the screen and the time held"},
        {"drag 0.1 0 for", 1, "drag wants the move in shares of the screen and the time held"},
        {"pause now", 1, "unexpected 'now': 'pause' takes nothing more"},
        {"pause\npause", 2, "pause while the application is paused already"},
        {"resume", 1, "resume without a pause before it"},
        {"pause\npress 0 0", 2, "press while the application is paused: nothing runs until 'resume'"},
        {"pause\ndrag 0.1 0", 2, "drag while the application is paused"},
        {"pause\nwait until event UserClick", 2, "wait until event while the application is paused"},
        {"quit\nwait 1", 2, "nothing can follow quit"},
        {"wait until", 1, "wait until wants 'event NAME', 'object NAME' or 'save MEMBER OP VALUE'"},
        {"wait until tomorrow", 1, "wait until wants 'event NAME', 'object NAME' or 'save MEMBER OP VALUE'"},
        {"wait until event", 1, "wait until event wants an event name"},
        {"wait until event userclick", 1, "unknown event 'userclick' (events: UserClick, UnitKilled, GamePaused)"},
        {"wait until event UserClick twice", 1, "unexpected 'twice': an event name is one word"},
        {"wait until event UserClick within", 1, "within wants a number of seconds: '... within 30'"},
        {"wait until event UserClick within 0", 1, "within wants a number of seconds: '... within 30', more than 0"},
        {"wait until event UserClick within -3", 1, "'-3' is out of range: between 0 and 1e+06"},
        {"wait until event UserClick within ever", 1, "within wants a number of seconds: '... within 30', not 'ever'"},
        {"wait until object", 1, "wait until object wants the name or path of an object"},
        {"wait until object within 4", 1, "wait until object wants the name or path of an object"},
        {"wait until save soft", 1, "wait until save wants a member, a comparison and a value"},
        {"wait until save soft >=", 1, "wait until save wants a member, a comparison and a value"},
        {"wait until save coins >= 3", 1, "unknown save member 'coins' (members: soft, picks, heroes, inventory)"},
        {"wait until save heroes..level == 1", 1, "the save member 'heroes..level' has an empty part"},
        {"wait until save soft => 3", 1, "unknown comparison '=>' (comparisons: == != < <= > >= has)"},
        {"wait until save soft >= many", 1, "'>=' compares numbers, not 'many'"},
        {"wait until save soft < true", 1, "'<' compares numbers, not 'true'"},
        {"wait 1\npress 0 0\x01", 2, "the line holds a control character"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // New for each case, so a line or message left by the case before cannot pass for this
        // one's.
        ScriptError error;
        auto actions = ParseScript(c.text, kWords, error);
        EXPECT_FALSE(actions);
        EXPECT_EQ(error.line, c.line);
        // rfind with position 0 can match nowhere but at the start, which makes it a prefix test.
        EXPECT_EQ(error.message.rfind(c.message, 0), 0u) << error.message;
    }
}

TEST(ScriptTest, OverlongLinesAndScriptsAreRefused) {
    ScriptError error;
    // The name alone fills the limit and "press object " adds 13 more characters. The valid first
    // line shows that the error names the long line and not the start of the script.
    std::string longLine = "wait 1\npress object " + std::string(app::kScriptMaxLine, 'x') + "\n";
    EXPECT_FALSE(ParseScript(longLine, kWords, error));
    EXPECT_EQ(error.line, 2);
    EXPECT_EQ(error.message, "the line is longer than 1000 characters");

    // Built from valid lines of 11 bytes until it just passes the limit, so nothing but the total
    // size can be refused.
    std::string huge;
    while (huge.size() <= app::kScriptMaxText) huge += "wait 0.001\n";
    EXPECT_FALSE(ParseScript(huge, kWords, error));
    // Zero, as the fault belongs to the whole text and to no single line.
    EXPECT_EQ(error.line, 0);
    EXPECT_EQ(error.message, "the script is longer than 1048576 bytes");

    // An empty script, and one of comments only, are scripts without actions.
    EXPECT_TRUE(Parse("").empty());
    // Lines of spaces and tabs count as blank too.
    EXPECT_TRUE(Parse("# nothing\n\n   \t\n").empty());
}

}  // namespace
