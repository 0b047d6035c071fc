/*
 * Holds data only: Tooltip::Place reads the alignment, margin and snapping fields, and
 * Tooltip::Build reads the template, size, colours and texts. Each axis combines a side with an
 * offset mode and a value. The EnumNames tables at the end pair the enum values with text names,
 * so a new enumerator needs an entry there too.
 */
#pragma once
// The tooltip an item shows while the pointer rests on its slot: layout options and the
// texts. A data asset shared by the items that name it; the inventory view lays it out.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/content/Asset.h"
#include "engine/content/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace Kervan {

enum class XAligment : std::int32_t { left = 0, center = 1, right = 2 };
enum class YAligment : std::int32_t { up = 0, center = 1, down = 2 };
// How the offset value of an axis is read: preDefined ignores it, and percentage takes a share of
// the slot's size, so 50 on a slot 64 wide moves the tooltip by 32.
enum class AligmentOption : std::int32_t { preDefined = 0, percentage = 1, pixel = 2 };
enum class AutoRealignOptions : std::int32_t { snapToSide = 0, switchSide = 1 };

struct TooltipText {
    std::string text;
    // 1 centres, 2 aligns right, and other values align left.
    std::int32_t alignOptions = 0;  // text alignment flags of the label
    std::int32_t fontStyles = 0;    // style flags of the label
    std::string font;
    // 0 or less falls back to the default of 18.
    float fontSize = 0;
    engine::Color color{};
    AligmentOption aligmentOption = AligmentOption::preDefined;
    engine::Vec2 pivot{};
    engine::Vec2 pixelOrPercentage{};

    void Describe(engine::Fields& f);
};

class ToolTipInfo : public engine::Asset {
   public:
    bool useTooltip = false;
    // Counts only while tooltipTemplate is set; otherwise the panel is built from the fields
    // below.
    bool useTemplate = false;
    engine::Ref<engine::GameObject> tooltipTemplate;
    std::string sprite;
    AligmentOption xAligmentOption = AligmentOption::preDefined;
    XAligment xAlign = XAligment::left;
    float xPixelOrPercentage = 0;
    AligmentOption yAligmentOption = AligmentOption::preDefined;
    YAligment yAlign = YAligment::up;
    float yPixelOrPercentage = 0;
    bool autoReAlign = false;
    AutoRealignOptions autoRealignOptions = AutoRealignOptions::snapToSide;
    engine::Vec2 snapMargin{};
    engine::Vec2 snapTo{};
    engine::Color backgroudColor{};
    // A component of 0 or less means unset: a built panel then takes its width from maxWidth or
    // the default, and its height from the texts.
    engine::Vec2 size{};
    engine::Vec2 padding{};
    // Gap between slot and tooltip; a centred axis ignores it.
    engine::Vec2 margin{};
    // 0 or less means no limit.
    float maxWidth = 0;
    std::vector<TooltipText> texts;

    void Describe(engine::Fields& f) override;
};

}  // namespace Kervan

namespace engine {
template <>
struct EnumNames<Kervan::XAligment> {
    static constexpr std::pair<Kervan::XAligment, const char*> names[] = {
        {Kervan::XAligment::left, "left"}, {Kervan::XAligment::center, "center"}, {Kervan::XAligment::right, "right"}};
};
template <>
struct EnumNames<Kervan::YAligment> {
    static constexpr std::pair<Kervan::YAligment, const char*> names[] = {
        {Kervan::YAligment::up, "up"}, {Kervan::YAligment::center, "center"}, {Kervan::YAligment::down, "down"}};
};
template <>
struct EnumNames<Kervan::AligmentOption> {
    static constexpr std::pair<Kervan::AligmentOption, const char*> names[] = {
        {Kervan::AligmentOption::preDefined, "preDefined"},
        {Kervan::AligmentOption::percentage, "percentage"},
        {Kervan::AligmentOption::pixel, "pixel"}};
};
template <>
struct EnumNames<Kervan::AutoRealignOptions> {
    static constexpr std::pair<Kervan::AutoRealignOptions, const char*> names[] = {
        {Kervan::AutoRealignOptions::snapToSide, "snapToSide"}, {Kervan::AutoRealignOptions::switchSide, "switchSide"}};
};
}  // namespace engine
