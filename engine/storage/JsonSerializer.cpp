#include "engine/storage/JsonSerializer.h"

#include "engine/content/JsonText.h"

namespace engine {

Json ParseJsonObject(std::string_view text, std::string& error) {
    Json doc = ParseJsonText<Json>(text, kSaveTextDepth, error);
    if (doc.is_discarded()) return doc;
    if (!doc.is_object()) {
        error = "not a JSON object";
        return Json(Json::value_t::discarded);
    }
    return doc;
}

std::string DumpCompact(const Json& value) { return value.dump(-1, ' ', false, Json::error_handler_t::replace); }

}  // namespace engine
