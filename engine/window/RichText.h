#pragma once
// Rich-text label texts as runs to draw. Understood tags: "<sprite=N>" (picture N of the
// label's sprite sheet), "<color=#rrggbb>" or "<color=#rrggbbaa>" ... "</color>", "<b>" ...
// "</b>"; a line break is "\n" or "<br>". Any other tag is left out of the drawing, and so is
// a "<" that never closes (it is drawn as it stands).
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct TextRun {
    std::string text;  // empty for a picture or a line break
    int sprite = -1;   // the picture's number, or -1
    bool lineBreak = false;
    bool bold = false;
    bool hasColor = false;  // a colour tag is open: `color` replaces the label's
    Color color{};
};

std::vector<TextRun> ParseRichText(std::string_view text);

}  // namespace engine
