#include "engine/storage/JsonSerializer.h"

namespace engine {

Json ParseJsonObject(std::string_view text, std::string& error) {
    Json doc = Json::parse(text.begin(), text.end(), nullptr, false);
    if (doc.is_discarded()) {
        error = "not JSON";
        return doc;
    }
    if (!doc.is_object()) {
        error = "not a JSON object";
        return Json(Json::value_t::discarded);
    }
    return doc;
}

std::string DumpCompact(const Json& value) { return value.dump(-1, ' ', false, Json::error_handler_t::replace); }

}  // namespace engine
