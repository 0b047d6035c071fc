/*
 * Converts JSON values to typed fields in memory and back, steered at run time by FieldType
 * descriptions. On a read, a description calls FieldReader::Visit for a field, which finds the
 * member of that name and hands it to ReadValue; ReadValue converts by kind and makes a new
 * FieldReader for a nested record. WriteValue and FieldWriter mirror this path. The ReadContext
 * travels along and carries the path of the current field, the strict switch, the problems found
 * and the object references left for later. FinishRead has to run after the description, because
 * it compares the object's members with the names visited.
 */
#include "engine/content/FieldsJson.h"

#include <cmath>
#include <cstring>
#include <limits>

#include "engine/content/Content.h"
#include "engine/core/GameObject.h"

namespace engine {

// FieldValue and FieldOut keep their JSON value as an untyped pointer, and the casts back to Json
// are gathered here. They hold only because In and Out store the address of a Json, which has to
// outlive the view made from it.
struct FieldTextAccess {
    static FieldValue In(const Json& j, ReadContext& ctx) { return FieldValue(&j, ctx); }
    static FieldOut Out(Json& j, WriteContext& ctx) { return FieldOut(&j, ctx); }
    static const Json& Of(const FieldValue& v) { return *static_cast<const Json*>(v.value_); }
    static Json& Of(FieldOut& o) { return *static_cast<Json*>(o.value_); }
};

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

// Declared [[noreturn]]: it ends in ctx.Fail, which leaves by exception. Callers count on that and
// go straight on to use the value as the kind they checked for.
void Mistyped(ReadContext& ctx, const char* wanted, const Json& j) {
    ctx.Fail(std::string("expected ") + wanted + ", got " + KindOf(j));
}

namespace {

// ---------------------------------------------------------------- numbers

// Stores the low `bytes` bytes of a two's complement number into a field of that width.
void StoreWhole(void* out, unsigned long long bits, std::uint8_t bytes) {
    switch (bytes) {
        case 1: {
            auto n = static_cast<std::uint8_t>(bits);
            std::memcpy(out, &n, 1);
            break;
        }
        case 2: {
            auto n = static_cast<std::uint16_t>(bits);
            std::memcpy(out, &n, 2);
            break;
        }
        case 4: {
            auto n = static_cast<std::uint32_t>(bits);
            std::memcpy(out, &n, 4);
            break;
        }
        default:
            std::memcpy(out, &bits, 8);
    }
}

// A whole number that fits `bytes` bytes of the given signedness.
void ReadWhole(const Json& j, void* out, std::uint8_t bytes, bool isSigned, ReadContext& ctx, const char* wanted) {
    // True for the library's signed and unsigned whole kinds alike. A literal such as 3.0 is a
    // float to the parser and is refused, even though its value is whole.
    if (!j.is_number_integer()) Mistyped(ctx, wanted, j);
    const unsigned bits = 8u * bytes;
    // The unsigned kind is ruled out first, because a value above the long long range would
    // otherwise wrap in the conversion and look negative.
    const bool negative = !j.is_number_unsigned() && j.get<long long>() < 0;
    if (negative) {
        // The negation is done in unsigned arithmetic, where it cannot overflow. One byte gives
        // -128; eight bytes give 2^63 again, which converts to the smallest long long.
        const long long min = isSigned ? static_cast<long long>(-(1ull << (bits - 1))) : 0;
        const long long v = j.get<long long>();
        if (!isSigned || v < min) ctx.Fail("number out of range");
        StoreWhole(out, static_cast<unsigned long long>(v), bytes);
    } else {
        // Shifting a 64-bit one by 64 is undefined, so the unsigned 8-byte limit is written as all
        // bits set. One byte gives 127 when signed and 255 when not, so 200 fits only the unsigned
        // field.
        const unsigned long long max = isSigned ? (1ull << (bits - 1)) - 1 : bits == 64 ? ~0ull : (1ull << bits) - 1;
        const unsigned long long v = j.get<unsigned long long>();
        if (v > max) ctx.Fail("number out of range");
        StoreWhole(out, v, bytes);
    }
}

// Reads through the field's own signedness so that widening extends the sign correctly: the byte
// 0xFF becomes -1 or 255. Eight bytes come back as raw bits whatever isSigned says.
long long LoadWhole(const void* in, std::uint8_t bytes, bool isSigned) {
    switch (bytes) {
        case 1:
            return isSigned ? static_cast<long long>(*static_cast<const std::int8_t*>(in))
                            : static_cast<long long>(*static_cast<const std::uint8_t*>(in));
        case 2:
            return isSigned ? static_cast<long long>(*static_cast<const std::int16_t*>(in))
                            : static_cast<long long>(*static_cast<const std::uint16_t*>(in));
        case 4:
            return isSigned ? static_cast<long long>(*static_cast<const std::int32_t*>(in))
                            : static_cast<long long>(*static_cast<const std::uint32_t*>(in));
        default: {
            long long v;
            std::memcpy(&v, in, 8);
            return v;
        }
    }
}

Json WriteWhole(const void* in, std::uint8_t bytes, bool isSigned) {
    // Handled apart because LoadWhole returns a long long, in which values from 2^63 up would turn
    // negative.
    if (!isSigned && bytes == 8) {
        unsigned long long v;
        std::memcpy(&v, in, 8);
        return Json(v);
    }
    const long long v = LoadWhole(in, bytes, isSigned);
    if (isSigned) return Json(v);
    // Unsigned fields that get here have at most four bytes, so v is not negative; the cast only
    // keeps the JSON number in the unsigned kind.
    return Json(static_cast<unsigned long long>(v));
}

// A finite number that a float (bytes 4) or a double holds without turning into infinity.
double ReadReal(const Json& j, std::uint8_t bytes, ReadContext& ctx, const char* wanted, const Json& whole) {
    // Whole numbers are welcome too, so 1 works where 1.0 is meant. The message describes `whole`
    // instead of j: for a vector that is the complete list, which matches the form named in
    // `wanted`.
    if (!j.is_number()) Mistyped(ctx, wanted, whole);
    const double v = j.get<double>();
    if (!std::isfinite(v)) ctx.Fail("number out of range");
    // Checked while still a double, since narrowing comes later in ReadFloat. 1e39 is a fine
    // double but lies beyond the largest float, about 3.4e38, and fails here.
    if (bytes == 4 && std::fabs(v) > static_cast<double>(std::numeric_limits<float>::max()))
        ctx.Fail("number out of range");
    return v;
}

float ReadFloat(const Json& j, ReadContext& ctx, const char* wanted, const Json& whole) {
    return static_cast<float>(ReadReal(j, 4, ctx, wanted, whole));
}

// ---------------------------------------------------------------- references

Asset* LoadAssetRef(const std::string& path, ReadContext& ctx) {
    if (!ctx.content) ctx.Fail("asset references need a content folder");
    return &ctx.content->LoadAsset(path);
}

GameObject* LoadTemplateRef(const std::string& path, ReadContext& ctx) {
    if (!ctx.content) ctx.Fail("template references need a content folder");
    return &ctx.content->TemplateReference(path);
}

// Points the reference at what `go` holds of the field's type; false when it holds none.
bool AssignFromObject(void* ref, const ReferenceOps& ops, GameObject& go) {
    switch (ops.holds) {
        case ReferenceOps::Holds::GameObject:
            return ops.set(ref, &go);
        case ReferenceOps::Holds::Transform:
            return ops.set(ref, &go.transform());
        case ReferenceOps::Holds::Component:
            // The first component that `set` accepts wins, so with two of a fitting type the order
            // of Components() decides.
            for (auto& c : go.Components())
                if (ops.set(ref, c.get())) return true;
            return false;
        case ReferenceOps::Holds::Asset:
            break;
    }
    return false;
}

const char* Wanted(const ReferenceOps& ops) {
    switch (ops.holds) {
        case ReferenceOps::Holds::GameObject:
            return "object";
        case ReferenceOps::Holds::Transform:
            return "transform";
        // Asset fields would land here as well, but ReadReference refuses them before it asks for
        // this word.
        default:
            return "component";
    }
}

void ReadReference(const Json& j, void* ref, const ReferenceOps& ops, ReadContext& ctx) {
    if (j.is_null()) {
        ops.reset(ref);
        return;
    }
    if (!j.is_string()) Mistyped(ctx, "a reference text or null", j);
    const std::string& text = j.get_ref<const std::string&>();
    // With a start position of 0, rfind can match only at the front, which makes this a prefix
    // test. The prefix has 6 characters, so "asset:a/b" loads "a/b"; "template:" below has 9.
    if (text.rfind("asset:", 0) == 0) {
        if (!ops.acceptsAsset) ctx.Fail("this field holds a scene reference, not an asset");
        Asset* a = LoadAssetRef(text.substr(6), ctx);
        if (!ops.set(ref, a)) ctx.Fail("asset '" + text.substr(6) + "' is not of the type this field holds");
    } else if (text.rfind("template:", 0) == 0) {
        GameObject* root = LoadTemplateRef(text.substr(9), ctx);
        if (ops.holds == ReferenceOps::Holds::Asset) ctx.Fail("this field holds an asset, not a template");
        if (!AssignFromObject(ref, ops, *root))
            ctx.Fail("template '" + text.substr(9) + "' has no component of the type this field holds");
    } else if (!text.empty() && text[0] == '@') {
        if (ops.holds == ReferenceOps::Holds::Asset)
            ctx.Fail("this field holds an asset (\"asset:...\"), not an object");
        // Object and component references wait until the file is built.
        ReadContext::PendingRef p;
        p.path = text.substr(1);
        // The object path and field path are copied now, because the context has moved on to other
        // fields by the time the reference is resolved.
        p.objectPath = ctx.objectPath;
        p.field = ctx.FieldPath();
        p.wanted = Wanted(ops);
        const ReferenceOps* o = &ops;
        // Runs after this read has returned, so it keeps plain addresses of the reference and its
        // ops. Both have to be valid still when it is called.
        p.assign = [ref, o](GameObject& go) { return AssignFromObject(ref, *o, go); };
        ctx.pending.push_back(std::move(p));
    } else {
        ctx.Fail("a reference must start with '@', 'asset:' or 'template:', got \"" + text + "\"");
    }
}

void ReadEnum(const Json& j, void* v, const FieldType& type, ReadContext& ctx) {
    // A text is looked up only when the type has names; without them it falls through to ReadWhole
    // and is reported as mistyped. Numbers take that path too and are checked for width alone, so
    // a number that no name stands for is accepted.
    if (type.nameCount > 0 && j.is_string()) {
        const std::string& text = j.get_ref<const std::string&>();
        for (std::size_t i = 0; i < type.nameCount; ++i) {
            if (text == type.names[i].name) {
                StoreWhole(v, static_cast<unsigned long long>(type.names[i].value), type.bytes);
                return;
            }
        }
        ctx.Fail("unknown value \"" + text + "\"");
    }
    ReadWhole(j, v, type.bytes, type.isSigned, ctx, "an enum value");
}

// Lists are read into the field itself, so that pending references point at its elements.
void ReadList(const Json& j, void* v, const ListOps& list, ReadContext& ctx) {
    if (!j.is_array()) Mistyped(ctx, "a list", j);
    // Emptied first so that no old element survives. A record element keeps the fields its JSON
    // leaves out, and would otherwise mix in values from whatever stood at that index before.
    list.resize(v, 0);
    list.resize(v, j.size());  // sized first: pending references point into the elements
    for (std::size_t i = 0; i < j.size(); ++i) {
        // The index is added to the name on top of the stack, so an error in the third element of
        // `points` is reported at points[2]. The stack must therefore hold a name already when a
        // list is read.
        auto& name = ctx.fieldStack.back();
        name += '[';
        name += std::to_string(i);
        name += ']';
        ReadValue(j[i], list.at(v, i), *list.element, ctx);
        // Looked up afresh, because the nested read may have pushed names and invalidated the
        // earlier reference. Cutting at the last '[' takes off this level only: "grid[2][0]" goes
        // back to "grid[2]".
        auto& top = ctx.fieldStack.back();
        top.erase(top.rfind('['));
    }
}

// Whether a lenient read needs a spare to fall back on: the other kinds either fail before
// they change anything or catch the failures of their own fields.
bool PartialOnFailure(const FieldType& type) { return type.read != nullptr || type.kind == FieldKind::List; }

}  // namespace

void ReadValue(const Json& j, void* v, const FieldType& type, ReadContext& ctx) {
    // A type's own read function takes precedence over its kind, just as its write function does
    // in WriteValue.
    if (type.read) {
        type.read(FieldTextAccess::In(j, ctx), v);
        return;
    }
    switch (type.kind) {
        case FieldKind::Bool:
            if (!j.is_boolean()) Mistyped(ctx, "true or false", j);
            *static_cast<bool*>(v) = j.get<bool>();
            return;
        case FieldKind::Integer:
            ReadWhole(j, v, type.bytes, type.isSigned, ctx, "a whole number");
            return;
        case FieldKind::Float:
            if (type.bytes == 4)
                *static_cast<float*>(v) = ReadFloat(j, ctx, "a number", j);
            else
                *static_cast<double*>(v) = ReadReal(j, 8, ctx, "a number", j);
            return;
        case FieldKind::Text:
            // Null counts as an empty text here, while other kinds such as numbers and lists
            // refuse it.
            if (j.is_null())
                static_cast<std::string*>(v)->clear();
            else if (!j.is_string())
                Mistyped(ctx, "a text", j);
            else
                *static_cast<std::string*>(v) = j.get_ref<const std::string&>();
            return;
        case FieldKind::Enum:
            ReadEnum(j, v, type, ctx);
            return;
        case FieldKind::Vec2: {
            const char* wanted = "[x, y]";
            if (!j.is_array() || j.size() != 2) Mistyped(ctx, wanted, j);
            // Built completely before it is stored, so a bad second number leaves the field as it
            // was. [1, "a"] is reported as "expected [x, y], got a list".
            const Vec2 out{ReadFloat(j[0], ctx, wanted, j), ReadFloat(j[1], ctx, wanted, j)};
            *static_cast<Vec2*>(v) = out;
            return;
        }
        case FieldKind::Vec3: {
            const char* wanted = "[x, y] or [x, y, z]";
            if (!j.is_array() || j.size() < 2 || j.size() > 3) Mistyped(ctx, wanted, j);
            // A missing z becomes 0 and does not keep the field's old value: [1, 2] gives (1, 2,
            // 0).
            const Vec3 out{ReadFloat(j[0], ctx, wanted, j), ReadFloat(j[1], ctx, wanted, j),
                           j.size() == 3 ? ReadFloat(j[2], ctx, wanted, j) : 0.0f};
            *static_cast<Vec3*>(v) = out;
            return;
        }
        case FieldKind::Color: {
            const char* wanted = "[r, g, b] or [r, g, b, a]";
            if (!j.is_array() || j.size() < 3 || j.size() > 4) Mistyped(ctx, wanted, j);
            // A missing alpha becomes 1, so [1, 0, 0] gives (1, 0, 0, 1).
            const Color out{ReadFloat(j[0], ctx, wanted, j), ReadFloat(j[1], ctx, wanted, j),
                            ReadFloat(j[2], ctx, wanted, j), j.size() == 4 ? ReadFloat(j[3], ctx, wanted, j) : 1.0f};
            *static_cast<Color*>(v) = out;
            return;
        }
        case FieldKind::List:
            ReadList(j, v, *type.list, ctx);
            return;
        case FieldKind::Reference:
            ReadReference(j, v, *type.reference, ctx);
            return;
        case FieldKind::Record: {
            if (!j.is_object()) Mistyped(ctx, "an object", j);
            // The nested reader shares ctx, so its names stack up below the record's own and
            // strictness carries over. In a lenient read each nested field catches its own
            // failure, and one bad member does not cost the whole record.
            FieldReader sub(j, ctx);
            type.describe(v, sub);
            sub.FinishRead();
            return;
        }
        case FieldKind::Custom:
            break;
    }
    // Reached by a Custom type that has no read function. Writing such a type without a write
    // function gives null instead of failing.
    ctx.Fail("this field has no text form");
}

Json WriteValue(const void* v, const FieldType& type, WriteContext& ctx) {
    if (type.write) {
        // Starts as null and stays so if the type's write function puts nothing into the sink. The
        // sink points at this local, so it must not be kept after the call.
        Json out;
        FieldOut sink = FieldTextAccess::Out(out, ctx);
        type.write(v, sink);
        return out;
    }
    switch (type.kind) {
        case FieldKind::Bool:
            return Json(*static_cast<const bool*>(v));
        case FieldKind::Integer:
            return WriteWhole(v, type.bytes, type.isSigned);
        case FieldKind::Float:
            // The library stores numbers as doubles, so 0.1f appears as 0.10000000149011612 in the
            // text. ReadFloat narrows that back to the same float.
            return type.bytes == 4 ? Json(*static_cast<const float*>(v)) : Json(*static_cast<const double*>(v));
        case FieldKind::Text:
            return Json(*static_cast<const std::string*>(v));
        case FieldKind::Enum: {
            const long long n = LoadWhole(v, type.bytes, type.isSigned);
            // When several names share a value, the first in the table is written. A value without
            // a name is written as a number, which ReadEnum takes as well.
            for (std::size_t i = 0; i < type.nameCount; ++i)
                if (type.names[i].value == n) return Json(type.names[i].name);
            return Json(n);
        }
        case FieldKind::Vec2: {
            const auto& p = *static_cast<const Vec2*>(v);
            return Json::array({p.x, p.y});
        }
        case FieldKind::Vec3: {
            const auto& p = *static_cast<const Vec3*>(v);
            return Json::array({p.x, p.y, p.z});
        }
        case FieldKind::Color: {
            const auto& c = *static_cast<const Color*>(v);
            return Json::array({c.r, c.g, c.b, c.a});
        }
        case FieldKind::List: {
            const ListOps& list = *type.list;
            Json out = Json::array();
            const std::size_t n = list.size(v);
            for (std::size_t i = 0; i < n; ++i) out.push_back(WriteValue(list.atConst(v, i), *list.element, ctx));
            return out;
        }
        case FieldKind::Reference: {
            const Object* target = type.reference->target(v);
            // Matches ReadReference, which resets the reference on null.
            if (!target) return Json(nullptr);
            return Json(ctx.RefText(target));
        }
        case FieldKind::Record: {
            Json out = Json::object();
            FieldWriter sub(out, ctx);
            type.inspect(v, sub);
            return out;
        }
        case FieldKind::Custom:
            break;
    }
    return Json(nullptr);
}

// ---------------------------------------------------------------- the passes

void FieldReader::Visit(std::string_view name, void* value, const FieldType& type) {
    // Recorded even if the member is absent. Only a view is kept, so the characters of the name
    // must stay alive until FinishRead has run.
    seen_.emplace_back(name);
    auto it = in_.find(name);
    if (it == in_.end()) return;
    ctx_.fieldStack.emplace_back(name);
    if (ctx_.strict) {
        ReadValue(*it, value, type, ctx_);
    } else {
        // A member of the wrong kind keeps the field as it was; the rest still loads.
        struct Spare {
            const FieldType& type;
            void* value;
            // Drops the clone on success and failure alike, since it runs both at the end of the
            // block and after a caught exception.
            ~Spare() {
                if (value) type.drop(value);
            }
        } spare{type, PartialOnFailure(type) ? type.clone(value) : nullptr};
        try {
            // Types that can fail halfway are read into the clone, and the field is replaced only
            // once the read has succeeded. The others are read in place.
            ReadValue(*it, spare.value ? spare.value : value, type, ctx_);
            if (spare.value) type.moveAssign(value, spare.value);
        } catch (const ContentError& e) {
            // The error carries the field path it was raised with, so the problem names the exact
            // spot, down to a list index.
            ctx_.problems.push_back(e.field + ": " + e.message);
        }
    }
    // After a caught list failure the top name still has its index, as in "points[2]". Removing
    // the whole entry clears that too.
    ctx_.fieldStack.pop_back();
}

void FieldReader::FinishRead(std::initializer_list<std::string_view> own) {
    // Lenient reads ignore members that no field asked for.
    if (!ctx_.strict) return;
    for (auto it = in_.begin(); it != in_.end(); ++it) {
        bool known = false;
        for (auto& s : seen_) known = known || s == it.key();
        // `own` holds the names a caller deals with itself, outside the description, so they do
        // not count as unknown.
        for (auto s : own) known = known || s == it.key();
        if (!known) {
            // The key goes on the stack just long enough for FieldPath to give the full nested
            // path, and is gone again before the throw.
            ctx_.fieldStack.push_back(it.key());
            std::string path = ctx_.FieldPath();
            ctx_.fieldStack.pop_back();
            throw ContentError(ctx_.file, ctx_.objectPath, path, "unknown field");
        }
    }
}

void FieldWriter::Visit(std::string_view name, void* value, const FieldType& type) {
    // The ordered object appends new names at the end, but a name visited twice keeps its first
    // place and takes the later value.
    out_[std::string(name)] = WriteValue(value, type, ctx_);
}

// ---------------------------------------------------------------- the codecs' view

bool FieldValue::IsNull() const { return FieldTextAccess::Of(*this).is_null(); }
bool FieldValue::IsText() const { return FieldTextAccess::Of(*this).is_string(); }
bool FieldValue::IsWholeNumber() const { return FieldTextAccess::Of(*this).is_number_integer(); }
bool FieldValue::IsList() const { return FieldTextAccess::Of(*this).is_array(); }
bool FieldValue::IsObject() const { return FieldTextAccess::Of(*this).is_object(); }

// The view points into the JSON value and lasts only as long as that does. An empty result may
// mean an empty text or another kind; IsText tells them apart.
std::string_view FieldValue::Text() const {
    const Json& j = FieldTextAccess::Of(*this);
    return j.is_string() ? std::string_view(j.get_ref<const std::string&>()) : std::string_view{};
}

// Other kinds count as 0; the library's own size() would say 1 for a text or a number.
std::size_t FieldValue::Size() const {
    const Json& j = FieldTextAccess::Of(*this);
    return j.is_array() || j.is_object() ? j.size() : 0;
}

// No checks are made: the value must be a list and i must be below Size().
FieldValue FieldValue::operator[](std::size_t i) const { return FieldValue(&FieldTextAccess::Of(*this)[i], *ctx_); }

bool FieldValue::Has(std::string_view member) const {
    const Json& j = FieldTextAccess::Of(*this);
    return j.is_object() && j.find(member) != j.end();
}

// Call Has first; for an absent member, find returns the end iterator, which must not be
// dereferenced.
FieldValue FieldValue::Member(std::string_view member) const {
    return FieldValue(&*FieldTextAccess::Of(*this).find(member), *ctx_);
}

// The engine:: prefix is needed, because inside the class the plain name finds this one-argument
// method.
void FieldValue::Mistyped(const char* wanted) const { engine::Mistyped(*ctx_, wanted, FieldTextAccess::Of(*this)); }
void FieldValue::Fail(const std::string& message) const { ctx_->Fail(message); }

void FieldValue::ReadAs(void* value, const FieldType& type) const {
    // Goes through type.read when there is one, so a read function that passes its own type and
    // the same value here would recurse without end. FieldOut::WriteAs has the same rule for write
    // functions.
    ReadValue(FieldTextAccess::Of(*this), value, type, *ctx_);
}

void FieldValue::ReadFieldsAs(void* record, void (*describe)(void*, Fields&),
                              std::initializer_list<std::string_view> own) const {
    const Json& j = FieldTextAccess::Of(*this);
    if (!j.is_object()) Mistyped("an object");
    FieldReader reader(j, *ctx_);
    describe(record, reader);
    // Members that the codec reads by itself have to be listed in `own`, or a strict read refuses
    // them as unknown fields.
    reader.FinishRead(own);
}

void FieldOut::Null() { FieldTextAccess::Of(*this) = nullptr; }
void FieldOut::Text(std::string_view text) { FieldTextAccess::Of(*this) = std::string(text); }

void FieldOut::WriteAs(const void* value, const FieldType& type) {
    FieldTextAccess::Of(*this) = WriteValue(value, type, *ctx_);
}

void FieldOut::Member(std::string_view name, std::string_view text) {
    Json& j = FieldTextAccess::Of(*this);
    // Anything other than an object is replaced, so a text set earlier through Text is lost.
    // Members already added stay.
    if (!j.is_object()) j = Json::object();
    j[std::string(name)] = std::string(text);
}

void FieldOut::WriteFieldsAs(const void* record, void (*inspect)(const void*, FieldInspector&)) {
    Json& j = FieldTextAccess::Of(*this);
    // An existing object is extended, so a name written through Member first comes before the
    // record's fields in the output.
    if (!j.is_object()) j = Json::object();
    FieldWriter writer(j, *ctx_);
    inspect(record, writer);
}

}  // namespace engine
