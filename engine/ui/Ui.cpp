/*
 * Holds the behaviour of the widgets and the field lists through which their settings pass. A
 * click or a slider change first sends the configured calls to their targets by method name and
 * then tells the code listeners. Slider values go through one limiting function both when set and
 * when read. RegisterUiTypes ties type names to these components.
 */
#include <algorithm>
#include <cmath>

#include "engine/content/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiTypes.h"

namespace engine {

void Image::SetFillAmount(float value) { fillAmount = std::clamp(value, 0.0f, 1.0f); }

void Image::Describe(Fields& f) {
    f("sprite", sprite);
    f("color", color);
    f("fillAmount", fillAmount);
}

template <>
struct EnumNames<TextAlignment> {
    static constexpr std::pair<TextAlignment, const char*> names[] = {
        {TextAlignment::Center, "Center"}, {TextAlignment::Left, "Left"}, {TextAlignment::Right, "Right"}};
};

void Label::Describe(Fields& f) {
    f("text", text);
    f("fontSize", fontSize);
    f("color", color);
    f("alignment", alignment);
}

void PersistentCall::Describe(Fields& f) {
    f("target", target);
    f("method", method);
    f("argument", argument);
}

// Configured calls run before the code listeners, in list order, and a call whose target is gone
// or unset is skipped. An empty argument text is sent as an empty std::any, meaning no argument,
// not as an empty string.
void Button::Click() {
    if (!interactable || !isActiveAndEnabled()) return;
    for (auto& call : calls)
        if (call.target)
            call.target->SendMessage(call.method, call.argument.empty() ? std::any{} : std::any(call.argument));
    onClick.Invoke();
}

void Button::Describe(Fields& f) {
    f("interactable", interactable);
    f("calls", calls);
}

// The bounds are ordered first because std::clamp requires lo <= hi: with minValue 10 and maxValue
// 0 the range is 0..10, and 12 becomes 10. A value that is not finite becomes the lower bound.
float Slider::Limit(float v) const {
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    if (!std::isfinite(v)) v = lo;
    v = std::clamp(v, lo, hi);
    return wholeNumbers ? std::round(v) : v;
}

void Slider::SetValue(float value) {
    if (!std::isfinite(value)) return;
    // Compared after limiting: if content gave 5 for a range 0..1, the slider already reads as 1,
    // so setting 1 stores it without running any call.
    float before = this->value();
    value_ = Limit(value);
    if (value_ == before) return;
    for (auto& call : calls)
        if (call.target) call.target->SendMessage(call.method, value_);
    // value_ is stored before the calls and listeners run, so a handler that reads value() gets
    // the new value.
    onValueChanged.Raise(value_);
}

void Slider::SetNormalizedValue(float share) {
    if (!std::isfinite(share)) return;
    // Follows the direction of the bounds: for 10..20 a share of 0.25 gives 12.5, and for minValue
    // 10 with maxValue 0 it gives 7.5.
    SetValue(minValue + (maxValue - minValue) * Clamp01(share));
}

void Slider::Describe(Fields& f) {
    f("minValue", minValue);
    f("maxValue", maxValue);
    f("wholeNumbers", wholeNumbers);
    f("interactable", interactable);
    // The stored number goes through unlimited; value() limits it at each read, so the order of
    // these fields does not matter.
    f("value", value_);
    f("calls", calls);
}

void RegisterUiTypes() {
    auto& registry = ComponentRegistry::Instance();
    registry.Register<Image>("Image");
    registry.Register<Label>("Label");
    registry.Register<Button>("Button");
    registry.Register<Slider>("Slider");
    registry.Register<Canvas>("Canvas");
    registry.Register<CanvasScaler>("CanvasScaler");
    registry.Register<RectTransform>("RectTransform");
}

}  // namespace engine
