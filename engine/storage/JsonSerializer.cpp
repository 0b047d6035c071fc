/*
 * Connects an object's field description to JSON text: the caller passes a function that walks the
 * fields, and a writer or a reader over a JSON document is what it walks with.
 */
#include "engine/storage/JsonSerializer.h"

#include "engine/content/FieldsJson.h"
#include "engine/content/JsonText.h"

namespace engine {

std::string ToJsonText(const void* object, void (*inspect)(const void*, FieldInspector&)) {
    Json out = Json::object();
    WriteContext ctx;
    FieldWriter writer(out, ctx);
    inspect(object, writer);
    return out.dump(-1, ' ', false, Json::error_handler_t::replace);
}

OverlayResult OverlayJsonText(std::string_view text, void* object, void (*describe)(void*, Fields&)) {
    OverlayResult result;
    Json doc = ParseJsonText<Json>(text, kSaveTextDepth, result.error);
    // The object is untouched up to the describe call, so both early returns leave it as it was.
    if (doc.is_discarded()) return result;
    if (!doc.is_object()) {
        result.error = "not a JSON object";
        return result;
    }
    result.readable = true;
    ReadContext ctx;
    ctx.strict = false;
    FieldReader reader(doc, ctx);
    describe(object, reader);
    // Problems met on the way do not make the text unreadable; they are handed on here.
    result.skipped = std::move(ctx.problems);
    return result;
}

}  // namespace engine
