#pragma once
// The JSON side of the field descriptions: the passes that read described fields from a JSON
// object and write them as one. Only the code that handles JSON texts includes this.
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/FieldContext.h"
#include "engine/content/Fields.h"

namespace engine {

using Json = nlohmann::ordered_json;

// Reads each described field from the member of its name; fields without a member keep
// their values.
class FieldReader final : public Fields {
   public:
    FieldReader(const Json& object, ReadContext& ctx) : in_(object), ctx_(ctx) {}
    // Strict reads: every member of the object must have been a field (or one of `own`).
    void FinishRead(std::initializer_list<std::string_view> own = {});

   private:
    void Visit(std::string_view name, void* value, const FieldType& type) override;
    const Json& in_;
    ReadContext& ctx_;
    std::vector<std::string_view> seen_;
};

// Adds each described field to `out` as a member, in field order.
class FieldWriter final : public FieldInspector {
   public:
    FieldWriter(Json& out, WriteContext& ctx) : out_(out), ctx_(ctx) {}

   private:
    void Visit(std::string_view name, void* value, const FieldType& type) override;
    Json& out_;
    WriteContext& ctx_;
};

// One value as a field of type T reads and writes it, with the same checks and messages.
void ReadValue(const Json& j, void* value, const FieldType& type, ReadContext& ctx);
Json WriteValue(const void* value, const FieldType& type, WriteContext& ctx);
template <class T>
void ReadValue(const Json& j, T& value, ReadContext& ctx) {
    ReadValue(j, &value, field::kType<T>, ctx);
}
template <class T>
Json WriteValue(const T& value, WriteContext& ctx) {
    return WriteValue(&value, field::kType<T>, ctx);
}

// A whole described object from and to a JSON object.
template <class T>
void ReadFields(const Json& object, T& target, ReadContext& ctx) {
    FieldReader reader(object, ctx);
    target.Describe(reader);
    reader.FinishRead();
}
template <class T>
Json WriteFields(const T& source, WriteContext& ctx) {
    Json out = Json::object();
    FieldWriter writer(out, ctx);
    Inspect(source, writer);
    return out;
}

// "a whole number", "a text", ...: what a JSON value is, for messages.
const char* KindOf(const Json& j);
[[noreturn]] void Mistyped(ReadContext& ctx, const char* wanted, const Json& j);

}  // namespace engine
