/*
 * Binds the fields of both tooltip structs to string keys, which is how content reaches them. Each
 * key repeats its member's name letter for letter, spellings such as "aligmentOption" and
 * "backgroudColor" included, so a key changed here no longer matches content written with the old
 * one.
 */
#include "game/inventory/ToolTipInfo.h"

namespace Kervan {

void TooltipText::Describe(engine::Fields& f) {
    f("text", text);
    f("alignOptions", alignOptions);
    f("fontStyles", fontStyles);
    f("font", font);
    f("fontSize", fontSize);
    f("color", color);
    f("aligmentOption", aligmentOption);
    f("pivot", pivot);
    f("pixelOrPercentage", pixelOrPercentage);
}

void ToolTipInfo::Describe(engine::Fields& f) {
    f("useTooltip", useTooltip);
    f("useTemplate", useTemplate);
    f("tooltipTemplate", tooltipTemplate);
    f("sprite", sprite);
    f("xAligmentOption", xAligmentOption);
    f("xAlign", xAlign);
    f("xPixelOrPercentage", xPixelOrPercentage);
    f("yAligmentOption", yAligmentOption);
    f("yAlign", yAlign);
    f("yPixelOrPercentage", yPixelOrPercentage);
    f("autoReAlign", autoReAlign);
    f("autoRealignOptions", autoRealignOptions);
    f("snapMargin", snapMargin);
    f("snapTo", snapTo);
    f("backgroudColor", backgroudColor);
    f("size", size);
    f("padding", padding);
    f("margin", margin);
    f("maxWidth", maxWidth);
    // The elements are TooltipText values, whose keys come from their own Describe above.
    f("texts", texts);
}

}  // namespace Kervan
