/*
 * Splits a tagged string into runs in a single pass from left to right. Plain text takes the
 * current style, tags change that style or add a picture or line break, and neighbouring text of
 * equal style is joined into one run. Tags left open simply last to the end of the text.
 */
#include "engine/window/RichText.h"

#include <cctype>
#include <charconv>

namespace engine {
namespace {

bool HexColour(std::string_view s, Color& out) {
    if (s.size() != 7 && s.size() != 9) return false;
    if (s[0] != '#') return false;
    float parts[4] = {1, 1, 1, 1};
    // Reads two digits per round: three rounds for 7 characters, four for 9. Without the fourth,
    // alpha keeps its 1.
    for (std::size_t i = 0; i * 2 + 1 < s.size(); ++i) {
        unsigned value = 0;
        auto [p, ec] = std::from_chars(s.data() + 1 + i * 2, s.data() + 3 + i * 2, value, 16);
        // from_chars stops quietly at the first character that isn't a hex digit, so the end
        // position must be checked to refuse a pair such as "1g".
        if (ec != std::errc() || p != s.data() + 3 + i * 2) return false;
        parts[i] = static_cast<float>(value) / 255.0f;
    }
    out = {parts[0], parts[1], parts[2], parts[3]};
    return true;
}

}  // namespace

std::vector<TextRun> ParseRichText(std::string_view text) {
    std::vector<TextRun> runs;
    TextRun style;  // what the next characters are drawn with
    std::vector<Color> colours;
    int boldDepth = 0;
    auto append = [&](std::string_view chars) {
        if (chars.empty()) return;
        // A new run starts after a picture or a break, or when the style differs. Otherwise the
        // text joins the last run, so an unknown tag in the middle of a word doesn't split it.
        if (runs.empty() || runs.back().sprite >= 0 || runs.back().lineBreak || runs.back().bold != style.bold ||
            runs.back().hasColor != style.hasColor || !(runs.back().color == style.color)) {
            TextRun run = style;
            run.text.clear();
            runs.push_back(run);
        }
        runs.back().text.append(chars);
    };
    auto breakLine = [&] {
        TextRun run;
        run.lineBreak = true;
        runs.push_back(run);
    };
    std::size_t i = 0;
    while (i < text.size()) {
        char c = text[i];
        if (c == '\n') {
            breakLine();
            ++i;
            continue;
        }
        if (c != '<') {
            std::size_t next = text.find_first_of("<\n", i);
            if (next == std::string_view::npos) next = text.size();
            append(text.substr(i, next - i));
            i = next;
            continue;
        }
        std::size_t close = text.find('>', i);
        // No later ">" exists, so the rest is drawn literally, newlines included.
        if (close == std::string_view::npos) {
            append(text.substr(i));
            break;
        }
        std::string_view tag = text.substr(i + 1, close - i - 1);
        i = close + 1;
        if (tag.rfind("sprite=", 0) == 0) {
            int n = -1;
            std::string_view digits = tag.substr(7);
            auto [p, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
            // The number must fill the whole value and not be negative; "<sprite=2x>" adds
            // nothing.
            if (ec == std::errc() && p == digits.data() + digits.size() && n >= 0) {
                TextRun run = style;
                run.text.clear();
                run.sprite = n;
                runs.push_back(run);
            }
        } else if (tag.rfind("color=", 0) == 0) {
            Color colour;
            if (HexColour(tag.substr(6), colour)) {
                colours.push_back(colour);
                style.hasColor = true;
                style.color = colour;
            }
        } else if (tag == "/color") {
            // Colours form a stack, so closing an inner one brings back the colour around it. A
            // stray closing tag leaves the label's own colour.
            if (!colours.empty()) colours.pop_back();
            style.hasColor = !colours.empty();
            style.color = colours.empty() ? Color{} : colours.back();
        } else if (tag == "b") {
            // Bold is counted, so in "<b>a<b>b</b>c</b>" the c stays bold. A stray closing tag
            // can't take the count below zero.
            style.bold = ++boldDepth > 0;
        } else if (tag == "/b") {
            boldDepth = boldDepth > 0 ? boldDepth - 1 : 0;
            style.bold = boldDepth > 0;
        } else if (tag == "br") {
            breakLine();
        }
    }
    return runs;
}

}  // namespace engine
