#pragma once
// Field descriptions. Every component, asset and record lists its configured fields once:
//
//     void DamageTaker::Describe(Fields& f) { f("hitpoints", hitpoints); f("healthBar", healthBar); }
//
// and that one list serves every pass over the fields: reading them from a JSON object
// (content files, saved documents), writing them as one (saves, dumps), and copying one
// object's fields into another of its type (template copies, where references into the
// copied tree are pointed at the copy's own objects).
//
// Fields is a visitor. A pass sees each field as its name, its address and its FieldType, a
// constant table of what the field holds and how to handle a value of it. The passes live in
// .cpp files (FieldsJson.h is the JSON side), so this header pulls in no JSON.
//
// A copy lays the two lists side by side and checks that they line up, name and type at each
// position and the count: Describe must list the same fields in the same order every time,
// no conditions inside. One that does not gets an error line naming the field, not a corrupt
// copy.
//
// Field names are string literals: a pass keeps the views for as long as it runs.
//
// Value kinds: bool, whole numbers, floats, strings, enums (numbers, or names through
// EnumNames), Vec2, Vec3, Color, std::vector of any kind but bool, records with their own Describe,
// Ref<T> to objects, components or assets, and any type with a FieldCodec specialisation.
// Every number read is checked finite and in range for its field's type.
//
// References in JSON: "@Root/Child" names an object of the same file (a component reference
// takes the first component of its type on that object), "asset:items/Sword" a data asset,
// "template:units/Hero" a template, null nothing.
#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class Asset;
class Fields;
class FieldInspector;
class FieldValue;
class FieldOut;
class GameObject;
class Transform;
struct ReadContext;
struct WriteContext;
struct CopyContext;

// Specialise for a value type with its own text form (FieldValue and FieldOut below):
//   static void Read(const FieldValue& in, T& value);  static void Write(const T& value, FieldOut& out);
// Copies assign such a value whole, except a Ref, which is still pointed into the copy.
template <class T>
struct FieldCodec;

// Specialise to read and write an enum by name:
//   static constexpr std::pair<T, const char*> names[] = {...};
template <class T>
struct EnumNames;

enum class FieldKind : std::uint8_t {
    Bool,
    Integer,
    Float,
    Enum,
    Text,
    Vec2,
    Vec3,
    Color,
    Reference,
    Record,
    List,
    Custom,
};

// "a whole number", "a list", ...: for messages.
const char* KindName(FieldKind kind);

struct EnumName {
    long long value;
    const char* name;
};

struct FieldType;

struct ReferenceOps {
    // What an "@path" or "template:" text picks on the object it names.
    enum class Holds : std::uint8_t { GameObject, Transform, Component, Asset };
    Holds holds;
    bool acceptsAsset;                         // "asset:" texts are allowed
    const Object* (*target)(const void* ref);  // null when empty
    bool (*set)(void* ref, Object* target);    // false, and unchanged, when `target` is not of the held type
    void (*reset)(void* ref);
};

struct ListOps {
    const FieldType* element;
    std::size_t (*size)(const void* list);
    void (*resize)(void* list, std::size_t n);
    void* (*at)(void* list, std::size_t i);
    const void* (*atConst)(const void* list, std::size_t i);
};

struct FieldType {
    FieldKind kind;
    std::uint8_t bytes = 0;  // Integer, Float, Enum (its underlying type)
    bool isSigned = false;   // Integer, Enum
    const EnumName* names = nullptr;
    std::size_t nameCount = 0;
    const ReferenceOps* reference = nullptr;
    const ListOps* list = nullptr;
    void (*describe)(void* record, Fields& f) = nullptr;               // Record
    void (*inspect)(const void* record, FieldInspector& f) = nullptr;  // Record
    void (*read)(const FieldValue& in, void* value) = nullptr;         // a FieldCodec
    void (*write)(const void* value, FieldOut& out) = nullptr;         // a FieldCodec
    // Values made, assigned and dropped without knowing their type.
    void* (*clone)(const void* value) = nullptr;
    void (*assign)(void* to, const void* from) = nullptr;
    void (*moveAssign)(void* to, void* from) = nullptr;
    void (*drop)(void* value) = nullptr;
};

class Fields {
   public:
    template <class T>
    Fields& operator()(std::string_view name, T& value);

   protected:
    Fields() = default;
    Fields(const Fields&) = delete;
    Fields& operator=(const Fields&) = delete;
    virtual ~Fields() = default;
    virtual void Visit(std::string_view name, void* value, const FieldType& type) = 0;
};

// A pass that only looks at the fields (writing them out, capturing an original for a copy);
// it may be run over a const object through Inspect.
class FieldInspector : public Fields {};

// Runs the Describe of a const object for a pass that only looks. Describe takes a mutable
// object because reading fills the fields; this is the one place a const object is handed
// to it, and only an inspecting pass can be.
template <class T>
void Inspect(const T& object, FieldInspector& pass) {
    const_cast<T&>(object).Describe(pass);
}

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

template <class T>
void DescribeRecord(void* p, Fields& f) {
    static_cast<T*>(p)->Describe(f);
}
template <class T>
void InspectRecord(const void* p, FieldInspector& f) {
    Inspect(*static_cast<const T*>(p), f);
}

template <class T>
void* Clone(const void* p) {
    return new T(*static_cast<const T*>(p));
}
template <class T>
void Assign(void* to, const void* from) {
    *static_cast<T*>(to) = *static_cast<const T*>(from);
}
template <class T>
void MoveAssign(void* to, void* from) {
    *static_cast<T*>(to) = std::move(*static_cast<T*>(from));
}
template <class T>
void Drop(void* p) {
    delete static_cast<T*>(p);
}

template <class U>
constexpr ReferenceOps MakeReferenceOps() {
    ReferenceOps ops{};
    if constexpr (std::is_same_v<U, GameObject>)
        ops.holds = ReferenceOps::Holds::GameObject;
    else if constexpr (std::is_same_v<U, Transform>)
        ops.holds = ReferenceOps::Holds::Transform;
    else if constexpr (std::is_base_of_v<Asset, U>)
        ops.holds = ReferenceOps::Holds::Asset;
    else
        ops.holds = ReferenceOps::Holds::Component;
    ops.acceptsAsset = std::is_base_of_v<Asset, U> || std::is_same_v<U, Object>;
    ops.target = [](const void* p) -> const Object* {
        return static_cast<const Object*>(static_cast<const Ref<U>*>(p)->AsObjectAddress());
    };
    ops.set = [](void* p, Object* target) {
        U* u = target ? dynamic_cast<U*>(target) : nullptr;
        if (!u) return false;
        auto& ref = *static_cast<Ref<U>*>(p);
        if constexpr (std::is_base_of_v<Object, U>)
            ref = Ref<U>(u);
        else
            ref.SetRaw(u, target->SlotIndex(), target->Generation());
        return true;
    };
    ops.reset = [](void* p) { static_cast<Ref<U>*>(p)->Reset(); };
    return ops;
}
template <class U>
inline constexpr ReferenceOps kReferenceOps = MakeReferenceOps<U>();

template <class T>
struct EnumTable {
    static constexpr std::size_t count = std::extent_v<std::remove_cvref_t<decltype(EnumNames<T>::names)>>;
    static constexpr std::array<EnumName, count> names = [] {
        std::array<EnumName, count> out{};
        for (std::size_t i = 0; i < count; ++i)
            out[i] = {static_cast<long long>(EnumNames<T>::names[i].first), EnumNames<T>::names[i].second};
        return out;
    }();
};

template <class T, bool UseCodec = true>
constexpr FieldType MakeType();

// The type table of T; kPlainType ignores a FieldCodec of T (a codec that falls back on
// the standard form reads through it).
template <class T>
inline constexpr FieldType kType = MakeType<T, true>();
template <class T>
inline constexpr FieldType kPlainType = MakeType<T, false>();

template <class L>
constexpr ListOps MakeListOps() {
    using E = typename L::value_type;
    ListOps ops{};
    ops.element = &kType<E>;
    ops.size = [](const void* p) { return static_cast<const L*>(p)->size(); };
    ops.resize = [](void* p, std::size_t n) { static_cast<L*>(p)->resize(n); };
    ops.at = [](void* p, std::size_t i) -> void* { return &(*static_cast<L*>(p))[i]; };
    ops.atConst = [](const void* p, std::size_t i) -> const void* { return &(*static_cast<const L*>(p))[i]; };
    return ops;
}
template <class L>
inline constexpr ListOps kListOps = MakeListOps<L>();

template <class T, bool UseCodec>
constexpr FieldType MakeType() {
    static_assert(!std::is_const_v<T>, "a described field must be writable");
    FieldType t{};
    t.clone = &Clone<T>;
    t.assign = &Assign<T>;
    t.moveAssign = &MoveAssign<T>;
    t.drop = &Drop<T>;
    constexpr bool codec = UseCodec && HasCodec<T>;
    if constexpr (codec) {
        t.read = [](const FieldValue& in, void* v) { FieldCodec<T>::Read(in, *static_cast<T*>(v)); };
        t.write = [](const void* v, FieldOut& out) { FieldCodec<T>::Write(*static_cast<const T*>(v), out); };
    }
    if constexpr (IsRef<T>::value) {
        // Checked before the codec: a reference with its own text form is still remapped in copies.
        t.kind = FieldKind::Reference;
        t.reference = &kReferenceOps<std::remove_cvref_t<decltype(*std::declval<T>().Get())>>;
    } else if constexpr (codec) {
        t.kind = FieldKind::Custom;
    } else if constexpr (std::is_same_v<T, bool>) {
        t.kind = FieldKind::Bool;
    } else if constexpr (std::is_integral_v<T>) {
        t.kind = FieldKind::Integer;
        t.bytes = sizeof(T);
        t.isSigned = std::is_signed_v<T>;
    } else if constexpr (std::is_floating_point_v<T>) {
        static_assert(sizeof(T) == 4 || sizeof(T) == 8, "floats are float or double");
        t.kind = FieldKind::Float;
        t.bytes = sizeof(T);
    } else if constexpr (std::is_same_v<T, std::string>) {
        t.kind = FieldKind::Text;
    } else if constexpr (std::is_enum_v<T>) {
        using U = std::underlying_type_t<T>;
        t.kind = FieldKind::Enum;
        t.bytes = sizeof(U);
        t.isSigned = std::is_signed_v<U>;
        if constexpr (HasEnumNames<T>) {
            t.names = EnumTable<T>::names.data();
            t.nameCount = EnumTable<T>::count;
        }
    } else if constexpr (std::is_same_v<T, Vec2>) {
        t.kind = FieldKind::Vec2;
    } else if constexpr (std::is_same_v<T, Vec3>) {
        t.kind = FieldKind::Vec3;
    } else if constexpr (std::is_same_v<T, Color>) {
        t.kind = FieldKind::Color;
    } else if constexpr (IsVector<T>::value) {
        static_assert(!std::is_same_v<T, std::vector<bool>>, "std::vector<bool> has no element addresses");
        t.kind = FieldKind::List;
        t.list = &kListOps<T>;
    } else if constexpr (Record<T>) {
        t.kind = FieldKind::Record;
        t.describe = &DescribeRecord<T>;
        t.inspect = &InspectRecord<T>;
    } else {
        static_assert(sizeof(T) == 0, "this type cannot be a described field; give it a FieldCodec");
    }
    return t;
}

}  // namespace field

template <class T>
Fields& Fields::operator()(std::string_view name, T& value) {
    Visit(name, &value, field::kType<T>);
    return *this;
}

// One value of a text being read, as a FieldCodec sees it. Errors go through Mistyped and
// Fail, which name the file, object and field being read.
class FieldValue {
   public:
    bool IsNull() const;
    bool IsText() const;
    bool IsWholeNumber() const;
    bool IsList() const;
    bool IsObject() const;
    std::string_view Text() const;               // empty unless IsText
    std::size_t Size() const;                    // elements of a list, members of an object, else 0
    FieldValue operator[](std::size_t i) const;  // element i of a list
    bool Has(std::string_view member) const;
    FieldValue Member(std::string_view member) const;  // a member that Has found

    // The value read as a field of type T would be, with its checks.
    template <class T>
    void Read(T& value) const {
        ReadAs(&value, field::kType<T>);
    }
    // The standard reference forms, past any codec of the reference type.
    template <class U>
    void ReadReference(Ref<U>& ref) const {
        ReadAs(&ref, field::kPlainType<Ref<U>>);
    }
    // An object's members into a record's fields; the members in `own` are the codec's own and
    // are skipped (strict reads reject any other member that is not a field).
    template <class T>
    void ReadFields(T& record, std::initializer_list<std::string_view> own) const {
        ReadFieldsAs(&record, &field::DescribeRecord<T>, own);
    }

    [[noreturn]] void Mistyped(const char* wanted) const;  // "expected <wanted>, got <what it is>"
    [[noreturn]] void Fail(const std::string& message) const;
    ReadContext& context() const { return *ctx_; }

   private:
    friend struct FieldTextAccess;
    FieldValue(const void* value, ReadContext& ctx) : value_(value), ctx_(&ctx) {}
    void ReadAs(void* value, const FieldType& type) const;
    void ReadFieldsAs(void* record, void (*describe)(void*, Fields&),
                      std::initializer_list<std::string_view> own) const;
    const void* value_;
    ReadContext* ctx_;
};

// Where a FieldCodec writes one value: null, a text, a value as a field of its type would be
// written, or an object of members.
class FieldOut {
   public:
    void Null();
    void Text(std::string_view text);
    template <class T>
    void Write(const T& value) {
        WriteAs(&value, field::kType<T>);
    }
    // Makes the value an object (if it is not one yet) and adds a text member.
    void Member(std::string_view name, std::string_view text);
    // Makes the value an object and adds the record's fields as members, after any already there.
    template <class T>
    void WriteFields(const T& record) {
        WriteFieldsAs(&record, &field::InspectRecord<T>);
    }
    WriteContext& context() const { return *ctx_; }

   private:
    friend struct FieldTextAccess;
    FieldOut(void* value, WriteContext& ctx) : value_(value), ctx_(&ctx) {}
    void WriteAs(const void* value, const FieldType& type);
    void WriteFieldsAs(const void* record, void (*inspect)(const void*, FieldInspector&));
    void* value_;
    WriteContext* ctx_;
};

// Copies the described fields of `from` into `to`, an object of the same type (template
// copies): references to objects in ctx.map are pointed at their copies. False when the two
// descriptions do not line up, with ctx.problem naming the field; the fields before it are
// copied and the rest keep their values.
bool CopyFields(const void* from, void (*inspect)(const void*, FieldInspector&), void* to,
                void (*describe)(void*, Fields&), CopyContext& ctx);
template <class T>
bool CopyFields(const T& from, T& to, CopyContext& ctx) {
    return CopyFields(&from, &field::InspectRecord<T>, &to, &field::DescribeRecord<T>, ctx);
}

}  // namespace engine
