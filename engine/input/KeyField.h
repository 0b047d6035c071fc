#pragma once
// A key as a configured field: its name ("Tab", "I", "Digit5"); "None" for no key.
#include "engine/content/Fields.h"
#include "engine/input/Input.h"

namespace engine {

template <>
struct FieldCodec<Key> {
    static void Read(const FieldValue& in, Key& v);
    static void Write(const Key& v, FieldOut& out);
};

}  // namespace engine
