/*
 * Keeps at most one tooltip alive for a slot picture and decides every frame whether it should be
 * there. Update works out the wanted info, null for none; Hide destroys the old object, and Show
 * has Build make a new one and report its size, which Place needs to find the rectangle. shown_
 * and shownInfo_ are set and cleared together, and comparing the latter with the wanted info
 * avoids a rebuild each frame. Coordinates are canvas units with y growing upwards, and a
 * rectangle's min is its lower left corner.
 */
#include "game/inventory/Tooltip.h"

#include <fmt/format.h>

#include <algorithm>
#include <optional>

#include "engine/content/Content.h"
#include "engine/content/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiPlacement.h"
#include "game/inventory/InventoryUI.h"

namespace Kervan {

namespace {

constexpr float DefaultWidth = 240;  // canvas units, when the info names neither size nor maximum
constexpr float DefaultFontSize = 18;
constexpr float LineSpacing = 1.3f;  // a line's height over its font size

// Shift along one axis in canvas units. With a slot size of 80, 25 percent gives 20; 30 pixels at
// 2 pixels per unit give 15.
float Offset(AligmentOption option, float value, float slotSize, float pixelsPerUnit) {
    switch (option) {
        case AligmentOption::percentage:
            return slotSize * value / 100;
        case AligmentOption::pixel:
            return value / pixelsPerUnit;
        case AligmentOption::preDefined:
            break;
    }
    return 0;
}

// Returns the tooltip's left edge. For a slot from x 100 to 164, width 240 and margin 8: left
// gives 100 - 240 - 8 = -148, center 132 - 120 = 12, right 164 + 8 = 172.
float SideX(XAligment align, const engine::UiRect& slot, float width, float margin) {
    switch (align) {
        case XAligment::left:
            return slot.min.x - width - margin;
        case XAligment::center:
            return slot.center().x - width / 2;
        case XAligment::right:
            break;
    }
    return slot.max().x + margin;
}

// Returns the tooltip's lower edge, which is why down subtracts the whole height and up only adds
// the margin.
float SideY(YAligment align, const engine::UiRect& slot, float height, float margin) {
    switch (align) {
        case YAligment::down:
            return slot.min.y - height - margin;
        case YAligment::center:
            return slot.center().y - height / 2;
        case YAligment::up:
            break;
    }
    return slot.max().y + margin;
}

engine::TextAlignment AlignmentOf(std::int32_t options) {
    switch (options) {
        case 1:
            return engine::TextAlignment::Center;
        case 2:
            return engine::TextAlignment::Right;
        default:
            return engine::TextAlignment::Left;
    }
}

}  // namespace

void Tooltip::Describe(engine::Fields& f) {
    f("canvas", canvas);
    f("invUI", invUI);
    f("slot", slot);
}

engine::UiRect Tooltip::Place(const ToolTipInfo& info, const engine::UiRect& slotRect, engine::Vec2 size,
                              engine::Vec2 canvasSize, float pixelsPerUnit) {
    // Offset divides by this, so zero or a negative scale becomes 1.
    const float ppu = pixelsPerUnit > 0 ? pixelsPerUnit : 1;
    const float dx = Offset(info.xAligmentOption, info.xPixelOrPercentage, slotRect.size.x, ppu);
    const float dy = Offset(info.yAligmentOption, info.yPixelOrPercentage, slotRect.size.y, ppu);
    XAligment xAlign = info.xAlign;
    YAligment yAlign = info.yAlign;
    float x = SideX(xAlign, slotRect, size.x, info.margin.x) + dx;
    float y = SideY(yAlign, slotRect, size.y, info.margin.y) + dy;
    if (info.autoReAlign && info.autoRealignOptions == AutoRealignOptions::switchSide) {
        // Only the edge on the chosen side is tested, and center never switches. The offset
        // changes sign with the side, so it still points the same way relative to the slot: left
        // at -148 with dx -20 is -168, off the canvas, and becomes right at 172 + 20 = 192.
        if ((x < 0 && xAlign == XAligment::left) || (x + size.x > canvasSize.x && xAlign == XAligment::right)) {
            xAlign = xAlign == XAligment::left ? XAligment::right : XAligment::left;
            x = SideX(xAlign, slotRect, size.x, info.margin.x) - dx;
        }
        if ((y < 0 && yAlign == YAligment::down) || (y + size.y > canvasSize.y && yAlign == YAligment::up)) {
            yAlign = yAlign == YAligment::up ? YAligment::down : YAligment::up;
            y = SideY(yAlign, slotRect, size.y, info.margin.y) - dy;
        }
    } else if (info.autoReAlign) {
        const engine::Vec2 m = info.snapMargin;
        // With canvas width 800, tooltip width 240 and margin 10, an x of 700 is pulled back to
        // 550. The max is applied last, so a tooltip too large for the canvas keeps its left and
        // lower margins.
        x = std::max(m.x, std::min(x, canvasSize.x - size.x - m.x));
        y = std::max(m.y, std::min(y, canvasSize.y - size.y - m.y));
    }
    return engine::UiRect{{x, y}, size};
}

// Creates the object under the canvas and reports its size through `size`; placing it is left to
// Show. The canvas must be set.
engine::GameObject& Tooltip::Build(const ToolTipInfo& info, engine::Vec2& size) {
    engine::Scene& scene = canvas->gameObject().scene();
    if (info.useTemplate && info.tooltipTemplate) {
        engine::GameObject& copy = engine::Instantiate(*info.tooltipTemplate, scene, &canvas->transform());
        auto rt = copy.GetComponent<engine::RectTransform>();
        // The info's size counts only when both components are positive; next comes the template's
        // own rectangle, then 240 by 60.
        size = info.size.x > 0 && info.size.y > 0 ? info.size : rt ? rt->sizeDelta : engine::Vec2{DefaultWidth, 60};
        return copy;
    }
    engine::GameObject& panel = scene.CreateObject("Tooltip", &canvas->transform());
    panel.AddComponent<engine::RectTransform>();
    auto& background = panel.AddComponent<engine::Image>();
    background.sprite = info.sprite;
    background.color = info.backgroudColor;

    const engine::Vec2 pad = info.padding;
    const float width = info.size.x > 0 ? info.size.x : info.maxWidth > 0 ? info.maxWidth : DefaultWidth;
    float textWidth = width - 2 * pad.x;
    // With padding 8 and maxWidth 200 in place of a set size, the width is 200 and the text gets
    // min(200 - 16, 200 - 80) = 120.
    if (info.maxWidth > 0) textWidth = std::min(textWidth, info.maxWidth - 10 * pad.x);
    textWidth = std::max(textWidth, 1.0f);
    float y = pad.y;
    for (std::size_t i = 0; i < info.texts.size(); ++i) {
        const TooltipText& t = info.texts[i];
        const float fontSize = t.fontSize > 0 ? t.fontSize : DefaultFontSize;
        const float line = fontSize * LineSpacing;
        engine::GameObject& text = scene.CreateObject(fmt::format("text {0}", i), &panel.transform());
        auto& rt = text.AddComponent<engine::RectTransform>();
        // Anchored to the panel's top left corner, so going down the panel means a negative y.
        rt.anchorMin = rt.anchorMax = rt.pivot = {0, 1};
        rt.anchoredPosition = {pad.x, -y};
        rt.sizeDelta = {textWidth, line};
        auto& label = text.AddComponent<engine::Label>();
        label.text = t.text;
        label.fontSize = fontSize;
        label.color = t.color;
        label.alignment = AlignmentOf(t.alignOptions);
        y += line;
    }
    // y already holds the top padding and all lines: two texts at size 18 with padding 8 give 8 +
    // 2 * 23.4 + 8 = 62.8.
    size = {width, info.size.y > 0 ? info.size.y : y + pad.y};
    return panel;
}

void Tooltip::Show(const ToolTipInfo& info, const engine::UiRect& slotRect, float pixelsPerUnit) {
    engine::Vec2 size{};
    engine::GameObject& tip = Build(info, size);
    const engine::Vec2 canvasSize = canvas->size();
    engine::PlaceOverlay(tip, *canvas, Place(info, slotRect, size, canvasSize, pixelsPerUnit));
    shown_ = &tip;
    // The cast only lets the Ref hold the info for comparison in Update; nothing is written
    // through it.
    shownInfo_ = const_cast<ToolTipInfo*>(&info);
}

void Tooltip::Hide() {
    if (shown_) engine::Destroy(shown_);
    shown_ = nullptr;
    shownInfo_ = nullptr;
}

// Removes the tooltip here because Update, which otherwise hides it, does not run while the
// component is disabled.
void Tooltip::OnDisable() { Hide(); }

void Tooltip::Update() {
    const InventoryUI* view = invUI.Get();
    const ToolTipInfo* info = nullptr;
    std::optional<engine::UiPlacement> placed;
    // The range check must come before the slot is indexed below.
    if (view && view->inv && !view->isDraging && canvas && slot >= 0 && slot < view->inv->SlotAmount()) {
        const Slot& s = (*view->inv)[slot];
        if (s.item && s.item->tooltip && s.item->tooltip->useTooltip) {
            placed = engine::FindUiPlacement(gameObject());
            if (placed && placed->ContainsScreen(engine::Input::mousePosition().xy())) info = s.item->tooltip.Get();
        }
    }
    if (!info) {
        Hide();
        return;
    }
    // A tooltip already up stays where it was placed, even if the slot now holds another item that
    // shares the same info.
    if (shown_ && shownInfo_.Get() == info) return;
    Hide();
    // info is set only after a placement was found, so `placed` has a value here.
    Show(*info, placed->rect, placed->pixelsPerUnit);
}

}  // namespace Kervan
