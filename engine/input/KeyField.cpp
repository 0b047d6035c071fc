/*
 * Converts a Key field to and from its name; KeyFromName answers None for unknown text too, so
 * only the literal "None" passes as no key.
 */
#include "engine/input/KeyField.h"

#include <string>

namespace engine {

void FieldCodec<Key>::Read(const FieldValue& in, Key& v) {
    if (!in.IsText()) in.Mistyped("a key name");
    const std::string_view name = in.Text();
    const Key key = KeyFromName(name);
    if (key == Key::None && name != "None") in.Fail("unknown key \"" + std::string(name) + "\"");
    v = key;
}

void FieldCodec<Key>::Write(const Key& v, FieldOut& out) { out.Text(KeyName(v)); }

}  // namespace engine
