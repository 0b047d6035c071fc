/*
 * Builds the texts of content errors and written references, and copies described fields from one
 * object to another of its type. A copy starts in CopyFields, which captures the original's field
 * list and then runs the copy's own description against it, one position at a time. CopyValue
 * handles each value and goes back into CopyRecord for nested records, so lists and records of any
 * depth take the same path. The caller's CopyContext is shared by the whole descent: its map must
 * be filled beforehand, since a reference whose target is not in it keeps pointing at the
 * original's target.
 */
#include "engine/content/Fields.h"

#include "engine/content/Asset.h"
#include "engine/content/FieldContext.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {

namespace {
std::string Compose(const std::string& file, const std::string& objectPath, const std::string& field,
                    const std::string& message) {
    // Empty parts drop out with their punctuation. File "a.json", object "Hero" and field
    // "Saver.slot" give "a.json: object 'Hero', field 'Saver.slot': ..."; without the object it is
    // "a.json: field 'Saver.slot': ...".
    std::string out = file.empty() ? std::string("content") : file;
    if (!objectPath.empty()) out += ": object '" + objectPath + "'";
    if (!field.empty()) out += (objectPath.empty() ? ": field '" : ", field '") + field + "'";
    out += ": " + message;
    return out;
}
}  // namespace

// The base class is initialised first, so Compose reads the parameters before the members move
// them away.
ContentError::ContentError(std::string file_, std::string objectPath_, std::string field_, std::string message_)
    : std::runtime_error(Compose(file_, objectPath_, field_, message_)),
      file(std::move(file_)),
      objectPath(std::move(objectPath_)),
      field(std::move(field_)),
      message(std::move(message_)) {}

// Component "Saver" with the stack "a", "b" gives "Saver.a.b". With an empty stack the dot after
// the component is taken off again, leaving "Saver"; with neither the result is empty.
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

std::string WriteContext::RefText(const Object* target) const {
    if (auto* asset = dynamic_cast<const Asset*>(target)) {
        return asset->contentPath().empty() ? "<asset " + asset->name() + ">" : "asset:" + asset->contentPath();
    }
    const GameObject* go = dynamic_cast<const GameObject*>(target);
    // A component is written as the path of its object, so the text does not tell which component
    // was meant.
    if (!go)
        if (auto* c = dynamic_cast<const Component*>(target)) go = &c->gameObject();
    if (!go) return "<unknown>";
    if (root && go->transform().IsChildOf(root->transform())) {
        std::string path = go->Path();
        // The extra 1 skips the separator. If the parent's path is "World/Units" (11 characters),
        // "World/Units/Hero" is cut at 12 and leaves "Hero". A root without a parent keeps the
        // full path.
        if (const Transform* base = root->transform().parent())
            path = path.substr(base->gameObject().Path().size() + 1);
        return "@" + path;
    }
    // Only the top object of a template scene can be named this way, by the scene's name; objects
    // deeper in it fall through to the "<outside" text.
    if (!go->scene().running() && go->transform().parent() == nullptr && go->scene().name().rfind("template:", 0) == 0)
        return go->scene().name();
    return "<outside " + go->Path() + ">";
}

const char* KindName(FieldKind kind) {
    switch (kind) {
        case FieldKind::Bool:
            return "true/false";
        case FieldKind::Integer:
            return "a whole number";
        case FieldKind::Float:
            return "a number";
        case FieldKind::Enum:
            return "an enum value";
        case FieldKind::Text:
            return "a text";
        case FieldKind::Vec2:
            return "[x, y]";
        case FieldKind::Vec3:
            return "[x, y, z]";
        case FieldKind::Color:
            return "a colour";
        case FieldKind::Reference:
            return "a reference";
        case FieldKind::Record:
            return "a record";
        case FieldKind::List:
            return "a list";
        case FieldKind::Custom:
            return "a value of its own form";
    }
    return "something else";
}

// ---------------------------------------------------------------- copies

namespace {

// Holds addresses into the original, which must stay alive and unchanged until the copy is done.
struct Captured {
    std::string_view name;  // field names are literals, so the view outlives the pass
    const FieldType* type;
    const void* value;
};

class Capture final : public FieldInspector {
   public:
    std::vector<Captured> fields;

   private:
    void Visit(std::string_view name, void* value, const FieldType& type) override {
        fields.push_back({name, &type, value});
    }
};

bool CopyValue(void* to, const void* from, const FieldType& type, CopyContext& ctx, std::string_view prefix,
               std::string_view name);

// "stats" and "armor" join to "stats.armor", but an index attaches without a dot: "waves" and
// "[2]" give "waves[2]".
std::string Joined(std::string_view prefix, std::string_view name) {
    std::string out(prefix);
    if (!prefix.empty() && !name.empty() && name.front() != '[') out += '.';
    out += name;
    return out;
}

std::string Described(const std::string& name, const FieldType& type, const char* note = "") {
    return "'" + name + "' (" + KindName(type.kind) + note + ")";
}

// Walks the copy's description against the original's, copying while the two line up.
class Copier final : public Fields {
   public:
    Copier(const std::vector<Captured>& original, CopyContext& ctx, std::string prefix)
        : original_(original), ctx_(ctx), prefix_(std::move(prefix)) {}

    // Catches a copy that lists fewer fields than the original; Visit catches one that lists more.
    // An earlier problem is left as it was.
    bool Finish() {
        if (ok_ && next_ != original_.size())
            Part("the original lists " + std::to_string(original_.size()) + " fields, the copy " +
                 std::to_string(next_));
        return ok_;
    }

   private:
    void Visit(std::string_view name, void* value, const FieldType& type) override {
        if (!ok_) return;
        const std::size_t i = next_++;
        if (i >= original_.size()) {
            Part("the copy lists " + Described(Joined(prefix_, name), type) + " past the original's " +
                 std::to_string(original_.size()) + " fields");
            return;
        }
        const Captured& o = original_[i];
        // Each C++ type has one kType table, so comparing addresses compares types. An int and a
        // long long are both "a whole number", which is why the message adds "of another type".
        if (o.name != name || o.type != &type) {
            const bool otherType = o.name == name && o.type->kind == type.kind;
            Part("field " + std::to_string(i + 1) + " is " + Described(Joined(prefix_, o.name), *o.type) +
                 " in the original, " + Described(Joined(prefix_, name), type, otherType ? " of another type" : "") +
                 " in the copy");
            return;
        }
        // A nested failure has already written ctx_.problem with its longer path, so only the flag
        // is set here.
        if (!CopyValue(value, o.value, type, ctx_, prefix_, o.name)) ok_ = false;
    }

    void Part(std::string problem) {
        ctx_.problem = std::move(problem);
        ok_ = false;
    }

    const std::vector<Captured>& original_;
    CopyContext& ctx_;
    std::string prefix_;
    std::size_t next_ = 0;
    bool ok_ = true;
};

// The original's list is captured in full before the copier starts, because the copier needs its
// final size and keeps a reference to it.
bool CopyRecord(const void* from, void (*inspect)(const void*, FieldInspector&), void* to,
                void (*describe)(void*, Fields&), CopyContext& ctx, std::string prefix) {
    Capture capture;
    inspect(from, capture);
    Copier copier(capture.fields, ctx, std::move(prefix));
    describe(to, copier);
    return copier.Finish();
}

bool Plain(const FieldType& type) {
    return type.kind != FieldKind::Reference && type.kind != FieldKind::Record && type.kind != FieldKind::List;
}

bool CopyValue(void* to, const void* from, const FieldType& type, CopyContext& ctx, std::string_view prefix,
               std::string_view name) {
    switch (type.kind) {
        case FieldKind::Reference: {
            const ReferenceOps& ref = *type.reference;
            const Object* original = ref.target(from);
            Object* copy = original ? ctx.Map(original) : nullptr;
            // An empty or unmapped reference is assigned as it is, which also clears an old target
            // in the copy. When set refuses the mapped object it leaves the field unchanged, so
            // reset removes what was there. Neither case fails the copy.
            if (!copy)
                type.assign(to, from);
            else if (!ref.set(to, copy))
                ref.reset(to);
            return true;
        }
        case FieldKind::List: {
            const ListOps& list = *type.list;
            // Elements without references or nested fields need no remapping, so the list is
            // assigned whole.
            if (Plain(*list.element)) {
                type.assign(to, from);
                return true;
            }
            const std::size_t n = list.size(from);
            // Sized before any element address is taken, as growing a vector can move its
            // elements. Surplus elements in the copy are dropped.
            list.resize(to, n);
            const std::string path = Joined(prefix, name);
            std::string index;
            for (std::size_t i = 0; i < n; ++i) {
                index.assign(1, '[').append(std::to_string(i)).push_back(']');
                if (!CopyValue(list.at(to, i), list.atConst(from, i), *list.element, ctx, path, index)) return false;
            }
            return true;
        }
        // Goes field by field, so members the record does not describe keep the copy's values.
        case FieldKind::Record:
            return CopyRecord(from, type.inspect, to, type.describe, ctx, Joined(prefix, name));
        default:
            type.assign(to, from);
            return true;
    }
}

}  // namespace

bool CopyFields(const void* from, void (*inspect)(const void*, FieldInspector&), void* to,
                void (*describe)(void*, Fields&), CopyContext& ctx) {
    // Cleared so that a text left by an earlier copy with the same context is not taken for this
    // one's.
    ctx.problem.clear();
    return CopyRecord(from, inspect, to, describe, ctx, std::string{});
}

}  // namespace engine
