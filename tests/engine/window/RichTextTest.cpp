#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/window/RichText.h"

using namespace engine;

namespace {

// A run as a short text: "t:12 " for text, "s:0" for a picture, "|" for a line break, with
// "b" and the red channel's byte when set.
std::string Describe(const TextRun& r) {
    std::string out = r.lineBreak ? "|" : r.sprite >= 0 ? "s:" + std::to_string(r.sprite) : "t:" + r.text;
    if (r.bold) out += " b";
    if (r.hasColor) out += " c" + std::to_string(static_cast<int>(r.color.r * 255 + 0.5f));
    return out;
}

TEST(RichTextTest, TagsBecomeRuns) {
    struct Case {
        const char* text;
        std::vector<std::string> runs;
    } cases[] = {
        {"12 <sprite=0>", {"t:12 ", "s:0"}},
        {"<sprite=2> +3", {"s:2", "t: +3"}},
        {"-5 <sprite=3>s", {"t:-5 ", "s:3", "t:s"}},
        {"XP: 3/10", {"t:XP: 3/10"}},
        {"a\nb<br>c", {"t:a", "|", "t:b", "|", "t:c"}},
        {"<b>Fight</b> now", {"t:Fight b", "t: now"}},
        {"<color=#ff0000>red<color=#800000>dark</color>red</color>plain",
         {"t:red c255", "t:dark c128", "t:red c255", "t:plain"}},
        {"<i>slanted</i> <size=40>big</size>", {"t:slanted big"}},  // unknown tags are left out
        {"<sprite=x>bad <sprite=-1>", {"t:bad "}},
        {"<color=red>x</color>", {"t:x"}},
        {"1 < 2", {"t:1 < 2"}},  // a "<" that never closes is text
        {"", {}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> got;
        for (const TextRun& r : ParseRichText(c.text)) got.push_back(Describe(r));
        EXPECT_EQ(got, c.runs) << c.text;
    }
}

}  // namespace
