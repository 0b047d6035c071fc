#include "engine/content/Fields.h"

#include "engine/content/Content.h"
#include "engine/core/Scene.h"

namespace engine {

namespace {
std::string Compose(const std::string& file, const std::string& objectPath, const std::string& field,
                    const std::string& message) {
    std::string out = file.empty() ? std::string("content") : file;
    if (!objectPath.empty()) out += ": object '" + objectPath + "'";
    if (!field.empty()) out += (objectPath.empty() ? ": field '" : ", field '") + field + "'";
    out += ": " + message;
    return out;
}
}  // namespace

ContentError::ContentError(std::string file_, std::string objectPath_, std::string field_, std::string message_)
    : std::runtime_error(Compose(file_, objectPath_, field_, message_)),
      file(std::move(file_)),
      objectPath(std::move(objectPath_)),
      field(std::move(field_)),
      message(std::move(message_)) {}

std::string ReadContext::FieldPath() const {
    std::string out = component.empty() ? std::string{} : component + ".";
    for (std::size_t i = 0; i < fieldStack.size(); ++i) {
        if (i) out += ".";
        out += fieldStack[i];
    }
    if (fieldStack.empty() && !out.empty()) out.pop_back();
    return out;
}

void ReadContext::Fail(const std::string& message) const { throw ContentError(file, objectPath, FieldPath(), message); }

void Fields::FinishRead() {
    if (mode_ != Mode::Read || !read_->strict) return;
    for (auto it = in_->begin(); it != in_->end(); ++it) {
        bool known = false;
        for (auto& s : seen_)
            if (s == it.key()) {
                known = true;
                break;
            }
        if (!known) {
            read_->fieldStack.push_back(it.key());
            std::string path = read_->FieldPath();
            read_->fieldStack.pop_back();
            throw ContentError(read_->file, read_->objectPath, path, "unknown field");
        }
    }
}

std::string WriteContext::RefText(const Object* target) const {
    if (auto* asset = dynamic_cast<const Asset*>(target)) {
        return asset->contentPath().empty() ? "<asset " + asset->name() + ">" : "asset:" + asset->contentPath();
    }
    const GameObject* go = dynamic_cast<const GameObject*>(target);
    if (!go)
        if (auto* c = dynamic_cast<const Component*>(target)) go = &c->gameObject();
    if (!go) return "<unknown>";
    if (root && go->transform().IsChildOf(root->transform())) {
        std::string path = go->Path();
        if (const Transform* base = root->transform().parent())
            path = path.substr(base->gameObject().Path().size() + 1);
        return "@" + path;
    }
    if (!go->scene().running() && go->transform().parent() == nullptr && go->scene().name().rfind("template:", 0) == 0)
        return go->scene().name();
    return "<outside " + go->Path() + ">";
}

namespace field {

const char* KindOf(const Json& j) {
    switch (j.type()) {
        case Json::value_t::null:
            return "null";
        case Json::value_t::boolean:
            return "true/false";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
            return "a whole number";
        case Json::value_t::number_float:
            return "a number";
        case Json::value_t::string:
            return "a text";
        case Json::value_t::array:
            return "a list";
        case Json::value_t::object:
            return "an object";
        default:
            return "something else";
    }
}

void Mistyped(ReadContext& ctx, const char* wanted, const Json& j) {
    ctx.Fail(std::string("expected ") + wanted + ", got " + KindOf(j));
}

Asset* LoadAssetRef(const std::string& path, ReadContext& ctx) {
    if (!ctx.content) ctx.Fail("asset references need a content folder");
    return &ctx.content->LoadAsset(path);
}

GameObject* LoadTemplateRef(const std::string& path, ReadContext& ctx) {
    if (!ctx.content) ctx.Fail("template references need a content folder");
    return &ctx.content->LoadTemplate(path);
}

}  // namespace field
}  // namespace engine
