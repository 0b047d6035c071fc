/*
 * Copies the slider's value into the canvas scaler when SetScale is called; Messages ties that
 * name to the method, and both references must be set.
 */
#include "game/level/SetUiScaleFactor.h"

#include "engine/content/Fields.h"
#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"

namespace game {

void SetUiScaleFactor::SetScale() {
    if (scaler && slider) scaler->scaleFactor = slider->value();
}

void SetUiScaleFactor::Messages(engine::MessageTable& m) { m.On("SetScale", &SetUiScaleFactor::SetScale); }

void SetUiScaleFactor::Describe(engine::Fields& f) {
    f("scaler", scaler);
    f("slider", slider);
}

}  // namespace game
