#pragma once
// MS-NRBF, the binary format of .NET's BinaryFormatter: one object graph as a run of records.
// The part of it our record files use, read and written as a Document:
//
//   serialization header (root id, version 1.0)
//   library (id, name)                        before the first class of that library
//   class with members and types (record 5; 4 for a system class such as List<string>):
//     object id, class name, member names and their types in declaration order, the library,
//     then the member values: primitives inline, strings inline, other objects by reference
//   string (id, text), string array (id, length, elements), member reference (id),
//   null, runs of nulls (up to 255, or any count), a later object of a known class (by id)
//   message end
//
// Lengths are 7-bit variable integers; texts are UTF-8; numbers little-endian.
//
// What the reader assumes and why: the input is outside data. Every length and count is
// checked against what is left of the input and against fixed limits before anything is
// made, nesting is bounded, every reference must name an object in the file, and nothing may
// follow the message end. A problem is a short phrase for a log line, never a crash.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine::nrbf {

enum class Primitive : std::uint8_t {
    Boolean = 1,
    Byte = 2,
    Char = 3,
    Decimal = 5,
    Double = 6,
    Int16 = 7,
    Int32 = 8,
    Int64 = 9,
    SByte = 10,
    Single = 11,
    TimeSpan = 12,
    DateTime = 13,
    UInt16 = 14,
    UInt32 = 15,
    UInt64 = 16,
    Null = 17,
    String = 18,
};

enum class BinaryType : std::uint8_t {
    Primitive = 0,
    String = 1,
    Object = 2,
    SystemClass = 3,
    Class = 4,
    ObjectArray = 5,
    StringArray = 6,
    PrimitiveArray = 7,
};

// Limits of the reader: far above what a record file holds, far below what would hurt.
inline constexpr std::size_t MaxMembers = 1024;
inline constexpr std::size_t MaxArrayLength = 1 << 16;
inline constexpr std::size_t MaxObjects = 1 << 16;
inline constexpr int MaxDepth = 32;

struct Value {
    enum class Kind : std::uint8_t { Null, Primitive, Reference };
    Kind kind = Kind::Null;
    Primitive primitive = Primitive::Null;
    std::uint64_t bits = 0;  // the primitive's bytes, little-endian, zero-extended
    std::int32_t id = 0;     // the object referred to

    static Value Null() { return {}; }
    static Value Ref(std::int32_t id) { return {Kind::Reference, Primitive::Null, 0, id}; }
    static Value Int32(std::int32_t v);
    static Value Int64(std::int64_t v);
    static Value Single(float v);
    static Value DateTime(std::int64_t raw);

    std::int32_t AsInt32() const { return static_cast<std::int32_t>(static_cast<std::uint32_t>(bits)); }
    std::int64_t AsInt64() const { return static_cast<std::int64_t>(bits); }
    float AsSingle() const;
    bool operator==(const Value&) const = default;
};

struct Member {
    std::string name;
    BinaryType type = BinaryType::Primitive;
    Primitive primitive = Primitive::Null;  // of a Primitive or PrimitiveArray member
    std::string className;                  // of a SystemClass or Class member
    std::int32_t classLibrary = 0;          // of a Class member
    Value value;
    bool operator==(const Member&) const = default;
};

struct ClassObject {
    std::string name;
    std::int32_t library = 0;  // 0: a system class (no library record)
    std::vector<Member> members;
    const Member* Find(std::string_view member) const;
    bool operator==(const ClassObject&) const = default;
};

struct StringArray {
    std::vector<Value> items;  // each a reference to a string, or null
    bool operator==(const StringArray&) const = default;
};

using Object = std::variant<ClassObject, std::string, StringArray>;

struct Document {
    std::int32_t rootId = 1;
    std::map<std::int32_t, std::string> libraries;
    std::map<std::int32_t, Object> objects;

    const ClassObject* Class(std::int32_t id) const;
    const std::string* String(std::int32_t id) const;
    const StringArray* Strings(std::int32_t id) const;
    const ClassObject* root() const { return Class(rootId); }
    bool operator==(const Document&) const = default;
};

// The records of `doc`: the root first, then every object in the order it is first referred
// to; strings inline where first used. `problem` is set (and the text is empty) when the
// document refers to an object or library it does not hold.
std::string Write(const Document& doc, std::string& problem);

// Fills `doc`; false with `problem` set ("is truncated", "has 3 bytes after its end", ...).
bool Read(std::string_view bytes, Document& doc, std::string& problem);

}  // namespace engine::nrbf
