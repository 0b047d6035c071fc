#pragma once
// Field descriptions. Every component, asset and record lists its configured fields once:
//
//     void DamageTaker::Describe(Fields& f) { f("hitpoints", hitpoints); f("healthBar", healthBar); }
//
// and that one list serves four passes:
//   Read    fill the fields from a JSON object (content files, saved documents)
//   Write   turn the fields into a JSON object, members in field order (saves, dumps)
//   Capture / Copy   copy the fields of one object into another of the same type (template
//           copies): references into the copied tree are pointed at the copy's own objects.
// Describe must list the same fields in the same order every time; no conditions inside.
//
// Value kinds: bool, whole numbers, floats, strings, enums (numbers, or names through
// EnumNames), Vec2, Vec3, Color, std::vector of any kind, records with their own Describe,
// Ref<T> to objects, components or assets, and any type with a FieldCodec specialisation.
//
// References in JSON: "@Root/Child" names an object of the same file (a component reference
// takes the first component of its type on that object), "asset:items/Sword" a data asset,
// "template:units/Hero" a template, null nothing.
#include <functional>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/content/Asset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace engine {

using Json = nlohmann::ordered_json;

// A problem in content: which file, which object, which field, and what is wrong.
class ContentError : public std::runtime_error {
   public:
    ContentError(std::string file, std::string objectPath, std::string field, std::string message);
    std::string file, objectPath, field, message;
};

class Content;

struct ReadContext {
    std::string file;
    std::string objectPath;
    std::string component;
    // Strict (content): an unknown or mistyped member is an error. Lenient (saved documents):
    // unknown members are ignored and a mistyped one keeps its field's value; `problems` lists them.
    bool strict = true;
    Content* content = nullptr;
    std::vector<std::string> problems;

    struct PendingRef {
        std::string path;                         // object path inside the file
        std::function<bool(GameObject&)> assign;  // false: the object lacks the wanted component
        std::string wanted;                       // what the field wants, for the message
        std::string objectPath, field;
    };
    std::vector<PendingRef> pending;  // resolved once the whole file is built

    std::vector<std::string> fieldStack;
    std::string FieldPath() const;
    [[noreturn]] void Fail(const std::string& message) const;
};

struct WriteContext {
    // References to objects below `root` are written as paths relative to root's parent.
    const GameObject* root = nullptr;
    std::string RefText(const Object* target) const;
};

struct CopyContext {
    std::unordered_map<const Object*, Object*> map;  // original -> copy
    Object* Map(const Object* original) const {
        auto it = map.find(original);
        return it == map.end() ? nullptr : it->second;
    }
};

// Specialise for a value type with its own JSON form:
//   static void Read(const Json&, T&, ReadContext&);  static Json Write(const T&, WriteContext&);
template <class T>
struct FieldCodec;

// Specialise to read and write an enum by name:
//   static constexpr std::pair<T, const char*> names[] = {...};
template <class T>
struct EnumNames;

class Fields {
   public:
    enum class Mode { Read, Write, Capture, Copy };

    static Fields Reader(const Json& object, ReadContext& ctx) {
        return Fields(Mode::Read, &object, nullptr, &ctx, nullptr, nullptr);
    }
    static Fields Writer(Json& out, WriteContext& ctx) {
        return Fields(Mode::Write, nullptr, &out, nullptr, &ctx, nullptr);
    }
    static Fields Capturer() { return Fields(Mode::Capture, nullptr, nullptr, nullptr, nullptr, nullptr); }
    static Fields Copier(const Fields& captured, CopyContext& ctx) {
        Fields f(Mode::Copy, nullptr, nullptr, nullptr, nullptr, &ctx);
        f.captured_ = captured.captured_;
        return f;
    }

    Mode mode() const { return mode_; }

    template <class T>
    Fields& operator()(std::string_view name, T& value);

    // Read mode: every member of the object must have been a field (strict mode).
    void FinishRead();

   private:
    Fields(Mode m, const Json* in, Json* out, ReadContext* r, WriteContext* w, CopyContext* c)
        : mode_(m), in_(in), out_(out), read_(r), write_(w), copy_(c) {}

    Mode mode_;
    const Json* in_;
    Json* out_;
    ReadContext* read_;
    WriteContext* write_;
    CopyContext* copy_;
    std::vector<std::string> seen_;
    std::vector<void*> captured_;
    std::size_t next_ = 0;
};

namespace field {

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {};
template <class T>
concept HasCodec = requires {
    sizeof(FieldCodec<T>);
};
template <class T>
concept HasEnumNames = requires {
    EnumNames<T>::names;
};
template <class T>
concept Record = requires(T& t, Fields& f) {
    t.Describe(f);
}
&&!std::is_base_of_v<Object, T>;

const char* KindOf(const Json& j);
[[noreturn]] void Mistyped(ReadContext& ctx, const char* wanted, const Json& j);

// Object and component references: deferred until the file is built.
template <class U>
void ReadObjectRef(const std::string& path, Ref<U>& ref, ReadContext& ctx) {
    ReadContext::PendingRef p;
    p.path = path;
    p.objectPath = ctx.objectPath;
    p.field = ctx.FieldPath();
    Ref<U>* target = &ref;
    if constexpr (std::is_same_v<U, GameObject>) {
        p.wanted = "object";
        p.assign = [target](GameObject& go) {
            *target = Ref<GameObject>(&go);
            return true;
        };
    } else if constexpr (std::is_same_v<U, Transform>) {
        p.wanted = "transform";
        p.assign = [target](GameObject& go) {
            *target = Ref<Transform>(&go.transform());
            return true;
        };
    } else {
        p.wanted = "component";
        p.assign = [target](GameObject& go) {
            for (auto& c : go.Components()) {
                if (auto* u = dynamic_cast<U*>(c.get())) {
                    if constexpr (std::is_base_of_v<Object, U>) {
                        *target = Ref<U>(u);
                    } else {
                        target->SetRaw(u, c->SlotIndex(), c->Generation());
                    }
                    return true;
                }
            }
            return false;
        };
    }
    ctx.pending.push_back(std::move(p));
}

Asset* LoadAssetRef(const std::string& path, ReadContext& ctx);
GameObject* LoadTemplateRef(const std::string& path, ReadContext& ctx);

template <class U>
void ReadRef(const Json& j, Ref<U>& ref, ReadContext& ctx) {
    if (j.is_null()) {
        ref.Reset();
        return;
    }
    if (!j.is_string()) Mistyped(ctx, "a reference text or null", j);
    const std::string& text = j.get_ref<const std::string&>();
    if (text.rfind("asset:", 0) == 0) {
        if constexpr (std::is_base_of_v<Asset, U> || std::is_same_v<U, Object>) {
            Asset* a = LoadAssetRef(text.substr(6), ctx);
            auto* u = dynamic_cast<U*>(a);
            if (!u) ctx.Fail("asset '" + text.substr(6) + "' is not of the type this field holds");
            ref = Ref<U>(u);
        } else {
            ctx.Fail("this field holds a scene reference, not an asset");
        }
    } else if (text.rfind("template:", 0) == 0) {
        GameObject* root = LoadTemplateRef(text.substr(9), ctx);
        if constexpr (std::is_same_v<U, GameObject>) {
            ref = Ref<GameObject>(root);
        } else if constexpr (std::is_same_v<U, Transform>) {
            ref = Ref<Transform>(&root->transform());
        } else if constexpr (std::is_base_of_v<Asset, U>) {
            ctx.Fail("this field holds an asset, not a template");
        } else {
            for (auto& c : root->Components()) {
                if (auto* u = dynamic_cast<U*>(c.get())) {
                    if constexpr (std::is_base_of_v<Object, U>)
                        ref = Ref<U>(u);
                    else
                        ref.SetRaw(u, c->SlotIndex(), c->Generation());
                    return;
                }
            }
            ctx.Fail("template '" + text.substr(9) + "' has no component of the type this field holds");
        }
    } else if (!text.empty() && text[0] == '@') {
        if constexpr (std::is_base_of_v<Asset, U>) {
            ctx.Fail("this field holds an asset (\"asset:...\"), not an object");
        } else {
            ReadObjectRef(text.substr(1), ref, ctx);
        }
    } else {
        ctx.Fail("a reference must start with '@', 'asset:' or 'template:', got \"" + text + "\"");
    }
}

template <class T>
void Read(const Json& j, T& v, ReadContext& ctx) {
    if constexpr (HasCodec<T>) {
        FieldCodec<T>::Read(j, v, ctx);
    } else if constexpr (std::is_same_v<T, bool>) {
        if (!j.is_boolean()) Mistyped(ctx, "true or false", j);
        v = j.get<bool>();
    } else if constexpr (std::is_integral_v<T>) {
        if (!j.is_number_integer()) Mistyped(ctx, "a whole number", j);
        auto wide = j.get<long long>();
        if (j.is_number_unsigned()) {
            if (j.get<unsigned long long>() > static_cast<unsigned long long>(std::numeric_limits<T>::max()))
                ctx.Fail("number out of range");
        } else if (wide < static_cast<long long>(std::numeric_limits<T>::min()) ||
                   (wide > 0 && static_cast<unsigned long long>(wide) >
                                    static_cast<unsigned long long>(std::numeric_limits<T>::max()))) {
            ctx.Fail("number out of range");
        }
        v = static_cast<T>(wide);
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!j.is_number()) Mistyped(ctx, "a number", j);
        v = j.get<T>();
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (j.is_null())
            v.clear();
        else if (!j.is_string())
            Mistyped(ctx, "a text", j);
        else
            v = j.get<std::string>();
    } else if constexpr (std::is_enum_v<T>) {
        if constexpr (HasEnumNames<T>) {
            if (j.is_string()) {
                for (auto& [value, name] : EnumNames<T>::names) {
                    if (j.get_ref<const std::string&>() == name) {
                        v = value;
                        return;
                    }
                }
                ctx.Fail("unknown value \"" + j.get<std::string>() + "\"");
            }
        }
        if (!j.is_number_integer()) Mistyped(ctx, "an enum value", j);
        v = static_cast<T>(j.get<long long>());
    } else if constexpr (std::is_same_v<T, Vec2>) {
        if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number()) Mistyped(ctx, "[x, y]", j);
        v = {j[0].get<float>(), j[1].get<float>()};
    } else if constexpr (std::is_same_v<T, Vec3>) {
        if (!j.is_array() || j.size() < 2 || j.size() > 3) Mistyped(ctx, "[x, y] or [x, y, z]", j);
        for (auto& e : j)
            if (!e.is_number()) Mistyped(ctx, "[x, y] or [x, y, z]", j);
        v = {j[0].get<float>(), j[1].get<float>(), j.size() == 3 ? j[2].get<float>() : 0.0f};
    } else if constexpr (std::is_same_v<T, Color>) {
        if (!j.is_array() || j.size() < 3 || j.size() > 4) Mistyped(ctx, "[r, g, b] or [r, g, b, a]", j);
        for (auto& e : j)
            if (!e.is_number()) Mistyped(ctx, "[r, g, b] or [r, g, b, a]", j);
        v = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j.size() == 4 ? j[3].get<float>() : 1.0f};
    } else if constexpr (IsVector<T>::value) {
        if (!j.is_array()) Mistyped(ctx, "a list", j);
        v.clear();
        v.resize(j.size());  // sized first: pending references point into the elements
        for (std::size_t i = 0; i < j.size(); ++i) {
            auto& name = ctx.fieldStack.back();
            name += '[';
            name += std::to_string(i);
            name += ']';
            Read(j[i], v[i], ctx);
            auto& top = ctx.fieldStack.back();
            top.erase(top.rfind('['));
        }
    } else if constexpr (IsRef<T>::value) {
        ReadRef(j, v, ctx);
    } else if constexpr (Record<T>) {
        if (!j.is_object()) Mistyped(ctx, "an object", j);
        Fields sub = Fields::Reader(j, ctx);
        v.Describe(sub);
        sub.FinishRead();
    } else {
        static_assert(sizeof(T) == 0, "this type cannot be a described field; give it a FieldCodec");
    }
}

template <class T>
Json Write(const T& v, WriteContext& ctx) {
    if constexpr (HasCodec<T>) {
        return FieldCodec<T>::Write(v, ctx);
    } else if constexpr (std::is_same_v<T, bool> || std::is_arithmetic_v<T> || std::is_same_v<T, std::string>) {
        return Json(v);
    } else if constexpr (std::is_enum_v<T>) {
        if constexpr (HasEnumNames<T>) {
            for (auto& [value, name] : EnumNames<T>::names)
                if (value == v) return Json(name);
        }
        return Json(static_cast<long long>(v));
    } else if constexpr (std::is_same_v<T, Vec2>) {
        return Json::array({v.x, v.y});
    } else if constexpr (std::is_same_v<T, Vec3>) {
        return Json::array({v.x, v.y, v.z});
    } else if constexpr (std::is_same_v<T, Color>) {
        return Json::array({v.r, v.g, v.b, v.a});
    } else if constexpr (IsVector<T>::value) {
        Json out = Json::array();
        for (const auto& e : v) {
            if constexpr (std::is_same_v<T, std::vector<bool>>)
                out.push_back(static_cast<bool>(e));
            else
                out.push_back(Write(e, ctx));
        }
        return out;
    } else if constexpr (IsRef<T>::value) {
        if (!v) return Json(nullptr);
        return Json(ctx.RefText(static_cast<const Object*>(v.AsObjectAddress())));
    } else if constexpr (Record<T>) {
        Json out = Json::object();
        Fields sub = Fields::Writer(out, ctx);
        const_cast<T&>(v).Describe(sub);
        return out;
    } else {
        static_assert(sizeof(T) == 0, "this type cannot be a described field; give it a FieldCodec");
    }
}

template <class T>
void Copy(T& dst, const T& src, CopyContext& ctx) {
    if constexpr (IsRef<T>::value) {
        const auto* original = static_cast<const Object*>(src.AsObjectAddress());
        Object* copy = original ? ctx.Map(original) : nullptr;
        if (!copy) {
            dst = src;
        } else {
            using U = std::remove_cvref_t<decltype(*src.Get())>;
            U* u = dynamic_cast<U*>(copy);
            if constexpr (std::is_base_of_v<Object, U>) {
                dst = Ref<U>(u);
            } else {
                dst.SetRaw(u, copy->SlotIndex(), copy->Generation());
            }
        }
    } else if constexpr (IsVector<T>::value && !std::is_same_v<T, std::vector<bool>>) {
        dst.resize(src.size());
        for (std::size_t i = 0; i < src.size(); ++i) Copy(dst[i], src[i], ctx);
    } else if constexpr (Record<T> && !HasCodec<T>) {
        Fields capture = Fields::Capturer();
        const_cast<T&>(src).Describe(capture);
        Fields copier = Fields::Copier(capture, ctx);
        dst.Describe(copier);
    } else {
        dst = src;
    }
}

}  // namespace field

template <class T>
Fields& Fields::operator()(std::string_view name, T& value) {
    switch (mode_) {
        case Mode::Read: {
            seen_.emplace_back(name);
            auto it = in_->find(name);
            if (it == in_->end()) break;
            read_->fieldStack.emplace_back(name);
            if (read_->strict) {
                field::Read(*it, value, *read_);
            } else {
                // A member of the wrong kind keeps the field as it was; the rest still loads.
                T candidate = value;
                try {
                    field::Read(*it, candidate, *read_);
                    value = std::move(candidate);
                } catch (const ContentError& e) {
                    read_->problems.push_back(e.field + ": " + e.message);
                }
            }
            read_->fieldStack.pop_back();
            break;
        }
        case Mode::Write:
            (*out_)[std::string(name)] = field::Write(value, *write_);
            break;
        case Mode::Capture:
            captured_.push_back(const_cast<std::remove_const_t<T>*>(&value));
            break;
        case Mode::Copy:
            if (next_ < captured_.size()) field::Copy(value, *static_cast<const T*>(captured_[next_++]), *copy_);
            break;
    }
    return *this;
}

}  // namespace engine
