/*
 * Writes a string into the label when there is one, and removes its whole object when the message
 * "Destroy" arrives.
 */
#include "game/combat/DamageText.h"

#include "engine/content/Fields.h"
#include "engine/core/GameObject.h"

namespace game {

void DamageText::Messages(engine::MessageTable& m) { m.On("Destroy", &DamageText::Destroy); }

void DamageText::Describe(engine::Fields& f) { f("_text", _text); }

void DamageText::Set(const std::string& s) {
    if (_text) _text->SetText(s);
}

void DamageText::Destroy() { engine::Destroy(gameObject()); }

}  // namespace game
