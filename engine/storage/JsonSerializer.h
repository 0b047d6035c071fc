#pragma once
// The JSON object serialiser: turns any described object (an asset, a record) into compact
// JSON text with its members in field order, and overlays such a text onto an object.
//
// Overlay: a member present in the text replaces the field of the same name (lists as a
// whole); fields without a member keep their value; members without a field are ignored;
// a member of the wrong kind keeps its field's value and is reported in `skipped`.
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/Fields.h"

namespace engine {

struct OverlayResult {
    bool readable = false;             // the text is a JSON object; nothing was changed otherwise
    std::string error;                 // why it is not, when it is not
    std::vector<std::string> skipped;  // "field: problem" for each member that kept its value
    bool clean() const { return readable && skipped.empty(); }
};

// Compact text (no spaces or line breaks); a text field that is not valid UTF-8 cannot stop it.
std::string ToJsonText(const void* object, void (*inspect)(const void*, FieldInspector&));
OverlayResult OverlayJsonText(std::string_view text, void* object, void (*describe)(void*, Fields&));

template <class T>
std::string ToJsonText(const T& object) {
    return ToJsonText(&object, &field::InspectRecord<T>);
}

template <class T>
OverlayResult OverlayJsonText(std::string_view text, T& object) {
    return OverlayJsonText(text, &object, &field::DescribeRecord<T>);
}

}  // namespace engine
