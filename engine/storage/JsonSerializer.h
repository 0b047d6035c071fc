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

// Parses `text` as one JSON object; on failure returns a discarded value and sets `error`.
Json ParseJsonObject(std::string_view text, std::string& error);
// Compact text (no spaces or line breaks); a text field that is not valid UTF-8 cannot stop it.
std::string DumpCompact(const Json& value);

template <class T>
Json ToJsonObject(T& object) {
    Json out = Json::object();
    WriteContext ctx;
    Fields writer = Fields::Writer(out, ctx);
    object.Describe(writer);
    return out;
}

template <class T>
std::string ToJsonText(T& object) {
    return DumpCompact(ToJsonObject(object));
}

template <class T>
OverlayResult OverlayJsonObject(const Json& doc, T& object) {
    OverlayResult result;
    if (!doc.is_object()) {
        result.error = "not a JSON object";
        return result;
    }
    result.readable = true;
    ReadContext ctx;
    ctx.strict = false;
    Fields reader = Fields::Reader(doc, ctx);
    object.Describe(reader);
    result.skipped = std::move(ctx.problems);
    return result;
}

template <class T>
OverlayResult OverlayJsonText(std::string_view text, T& object) {
    OverlayResult result;
    Json doc = ParseJsonObject(text, result.error);
    if (doc.is_discarded()) return result;
    return OverlayJsonObject(doc, object);
}

}  // namespace engine
