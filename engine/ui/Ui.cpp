#include <algorithm>

#include "engine/content/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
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
}

void Button::Click() {
    if (!interactable || !isActiveAndEnabled()) return;
    for (auto& call : calls)
        if (call.target) call.target->SendMessage(call.method);
    onClick.Invoke();
}

void Button::Describe(Fields& f) {
    f("interactable", interactable);
    f("calls", calls);
}

void RegisterUiTypes() {
    auto& registry = ComponentRegistry::Instance();
    registry.Register<Image>("Image");
    registry.Register<Label>("Label");
    registry.Register<Button>("Button");
    registry.Register<Canvas>("Canvas");
    registry.Register<CanvasScaler>("CanvasScaler");
    registry.Register<RectTransform>("RectTransform");
}

}  // namespace engine
