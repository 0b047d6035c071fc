/*
 * Turns a Document, objects and libraries kept by id, into an NRBF byte stream and back. Writing
 * checks the whole document first, then starts at the root and follows references through a queue,
 * so an object the root does not lead to is not written. Reading takes the records in order,
 * descends into nested ones, and registers each object under its id; references are checked at the
 * end, since they may come before their object. Both directions keep the text of the first problem
 * and give up there.
 */
#include "engine/storage/Nrbf.h"

#include <bit>
#include <cstring>
#include <deque>
#include <set>

namespace engine::nrbf {

namespace {

// The byte that opens each record. The numbers belong to the format and must not change; a record
// type not listed here is refused on reading.
enum Record : std::uint8_t {
    SerializedStreamHeader = 0,
    ClassWithId = 1,
    SystemClassWithMembersAndTypes = 4,
    ClassWithMembersAndTypes = 5,
    BinaryObjectString = 6,
    MemberPrimitiveTyped = 8,
    MemberReference = 9,
    ObjectNull = 10,
    MessageEnd = 11,
    BinaryLibrary = 12,
    ObjectNullMultiple256 = 13,
    ObjectNullMultiple = 14,
    ArraySingleString = 17,
};

// Bytes of a primitive as it sits in a record; 0 for those we do not read or write (Char is
// variable-length UTF-8, Decimal a text, Null and String are no values).
std::size_t SizeOf(Primitive p) {
    switch (p) {
        case Primitive::Boolean:
        case Primitive::Byte:
        case Primitive::SByte:
            return 1;
        case Primitive::Int16:
        case Primitive::UInt16:
            return 2;
        case Primitive::Int32:
        case Primitive::UInt32:
        case Primitive::Single:
            return 4;
        case Primitive::Double:
        case Primitive::Int64:
        case Primitive::UInt64:
        case Primitive::TimeSpan:
        case Primitive::DateTime:
            return 8;
        // The 0 doubles as "unsupported": the writer's Check and the reader's PrimitiveValue both
        // refuse a type with no size.
        default:
            return 0;
    }
}

bool ValidUtf8(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        // The lead byte gives the length of the sequence. A stray continuation byte (0x80 to 0xBF)
        // or one from 0xF8 up gives 0 and is refused.
        std::size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        if (n == 0 || i + n > s.size()) return false;
        std::uint32_t cp = n == 1 ? c : n == 2 ? (c & 0x1F) : n == 3 ? (c & 0x0F) : (c & 0x07);
        for (std::size_t k = 1; k < n; ++k) {
            const auto d = static_cast<unsigned char>(s[i + k]);
            if ((d >> 6) != 0x2) return false;
            // Each continuation byte adds six bits: C3 A9 starts with 3 and becomes (3 << 6) |
            // 0x29 = 0xE9. C0 80 would come to 0 in two bytes, which the shortest-form test below
            // turns down.
            cp = (cp << 6) | (d & 0x3F);
        }
        // Shortest form only, no surrogates, nothing past U+10FFFF.
        if ((n == 2 && cp < 0x80) || (n == 3 && cp < 0x800) || (n == 4 && cp < 0x10000) || cp > 0x10FFFF ||
            (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += n;
    }
    return true;
}

// ---------------------------------------------------------------------------- writing

class Out {
   public:
    void U8(std::uint8_t v) { s.push_back(static_cast<char>(v)); }
    // Lowest byte first, whatever the machine's own order: 0x0102 in four bytes goes out as 02 01
    // 00 00.
    void Bytes(std::uint64_t bits, std::size_t n) {
        for (std::size_t i = 0; i < n; ++i) U8(static_cast<std::uint8_t>(bits >> (8 * i)));
    }
    void I32(std::int32_t v) { Bytes(static_cast<std::uint32_t>(v), 4); }
    void Text(std::string_view t) {
        // The length in bytes, not characters, goes first, seven bits at a time from the low end,
        // with the top bit set while more follow: 300 becomes AC 02. An empty text still needs its
        // single 0 byte, hence do-while.
        auto n = static_cast<std::uint32_t>(t.size());
        do {
            std::uint8_t b = n & 0x7F;
            n >>= 7;
            U8(n ? (b | 0x80) : b);
        } while (n);
        s.append(t);
    }
    std::string s;
};

class Writer {
   public:
    // Holds references only, so both must outlive the writer. `problem` has to be empty on entry,
    // because Run takes any text in it as a failure.
    Writer(const Document& doc, std::string& problem) : doc_(doc), problem_(problem) {}

    std::string Run() {
        // Everything is checked before the first byte goes out; the lookups with at() further down
        // rely on it and would throw on a missing id.
        if (!Check()) return {};
        out_.U8(SerializedStreamHeader);
        out_.I32(doc_.rootId);
        // The header id, then major version 1 and minor version 0, the only version the reader
        // accepts.
        out_.I32(-1);
        out_.I32(1);
        out_.I32(0);
        queue_.push_back(doc_.rootId);
        while (!queue_.empty() && problem_.empty()) {
            const std::int32_t id = queue_.front();
            queue_.pop_front();
            // An id can be queued several times before its turn; only the first goes through. It
            // is marked before its members are written, so an object that refers to itself gets a
            // plain reference and cycles come to an end.
            if (!written_.insert(id).second) continue;
            WriteObject(id, doc_.objects.at(id));
        }
        if (!problem_.empty()) return {};
        out_.U8(MessageEnd);
        return std::move(out_.s);
    }

   private:
    // The first problem is kept and later ones are dropped. Returning false lets a caller fail and
    // leave in one statement.
    bool Fail(std::string p) {
        if (problem_.empty()) problem_ = std::move(p);
        return false;
    }
    bool Exists(const Value& v) const { return v.kind != Value::Kind::Reference || doc_.objects.count(v.id); }
    bool Check() {
        if (!doc_.objects.count(doc_.rootId)) return Fail("has no root object");
        for (const auto& [id, object] : doc_.objects) {
            if (id == 0) return Fail("has an object with id 0");
            if (const auto* c = std::get_if<ClassObject>(&object)) {
                // Library 0 means a system class, which names no library.
                if (c->library != 0 && !doc_.libraries.count(c->library))
                    return Fail("refers to library " + std::to_string(c->library) + ", which it does not hold");
                for (const Member& m : c->members) {
                    if (!Exists(m.value))
                        return Fail("refers to object " + std::to_string(m.value.id) + ", which it does not hold");
                    if (m.type == BinaryType::Class && !doc_.libraries.count(m.classLibrary))
                        return Fail("refers to library " + std::to_string(m.classLibrary) + ", which it does not hold");
                    // A primitive member is written as bare bytes with no type beside them, so a
                    // value of another size would shift everything after it for the reader.
                    if (m.type == BinaryType::Primitive && (m.value.kind != Value::Kind::Primitive ||
                                                            m.value.primitive != m.primitive || !SizeOf(m.primitive)))
                        return Fail("has a member " + m.name + " whose value is not of its type");
                }
            } else if (const auto* a = std::get_if<StringArray>(&object)) {
                for (const Value& v : a->items)
                    if (v.kind == Value::Kind::Primitive || !Exists(v))
                        return Fail("has a string array element that is no string");
            }
        }
        return true;
    }

    // Writes each library once, ahead of the first class record that names it; id 0 writes
    // nothing.
    void Library(std::int32_t id) {
        if (id == 0 || !librariesWritten_.insert(id).second) return;
        out_.U8(BinaryLibrary);
        out_.I32(id);
        out_.Text(doc_.libraries.at(id));
    }

    // A value where a record stands: strings inline the first time, other objects later.
    void Slot(const Value& v) {
        switch (v.kind) {
            case Value::Kind::Null:
                out_.U8(ObjectNull);
                return;
            case Value::Kind::Primitive:
                out_.U8(MemberPrimitiveTyped);
                out_.U8(static_cast<std::uint8_t>(v.primitive));
                out_.Bytes(v.bits, SizeOf(v.primitive));
                return;
            case Value::Kind::Reference:
                break;
        }
        const Object& target = doc_.objects.at(v.id);
        // With two members that refer to string 5, the first gets the whole string record with id
        // 5 and the second a MemberReference to 5.
        if (const auto* s = std::get_if<std::string>(&target); s && !written_.count(v.id)) {
            written_.insert(v.id);
            out_.U8(BinaryObjectString);
            out_.I32(v.id);
            out_.Text(*s);
            return;
        }
        out_.U8(MemberReference);
        out_.I32(v.id);
        // The object follows later as a record of its own, when Run takes its id from the queue.
        if (!written_.count(v.id)) queue_.push_back(v.id);
    }

    // Picks the shortest record for a run of nulls: one byte for a single null, two bytes for 2 to
    // 255, five bytes from 256 up. A run of 0 writes nothing, so callers need not test for it.
    void Nulls(std::size_t n) {
        if (n == 1) {
            out_.U8(ObjectNull);
        } else if (n > 1 && n < 256) {
            out_.U8(ObjectNullMultiple256);
            out_.U8(static_cast<std::uint8_t>(n));
        } else if (n >= 256) {
            out_.U8(ObjectNullMultiple);
            out_.I32(static_cast<std::int32_t>(n));
        }
    }

    void WriteObject(std::int32_t id, const Object& object) {
        // Reached only when the root itself is a string; other strings are written inline by Slot
        // and never queued.
        if (const auto* s = std::get_if<std::string>(&object)) {
            out_.U8(BinaryObjectString);
            out_.I32(id);
            out_.Text(*s);
        } else if (const auto* a = std::get_if<StringArray>(&object)) {
            out_.U8(ArraySingleString);
            out_.I32(id);
            out_.I32(static_cast<std::int32_t>(a->items.size()));
            // Nulls are counted and written as one run when the next value comes. [null, null,
            // "a", null] goes out as a run of 2, the string and a single null, under a length of
            // 4.
            std::size_t nulls = 0;
            for (const Value& v : a->items) {
                if (v.kind == Value::Kind::Null) {
                    ++nulls;
                    continue;
                }
                Nulls(nulls);
                nulls = 0;
                Slot(v);
            }
            // The run at the end of the array has no value after it to write it out.
            Nulls(nulls);
        } else {
            const auto& c = std::get<ClassObject>(object);
            // Libraries are records of their own and cannot stand inside the class record, so all
            // that it names go out before it begins. The reader refuses a class whose library it
            // has not met yet.
            Library(c.library);
            for (const Member& m : c.members)
                if (m.type == BinaryType::Class) Library(m.classLibrary);
            // The record type tells the reader whether a library id follows the member types.
            out_.U8(c.library ? ClassWithMembersAndTypes : SystemClassWithMembersAndTypes);
            out_.I32(id);
            out_.Text(c.name);
            out_.I32(static_cast<std::int32_t>(c.members.size()));
            // Names, types and type details are three separate runs over the members, not one
            // group for each member. Reader::Class reads them in the same three passes, so the two
            // must change together.
            for (const Member& m : c.members) out_.Text(m.name);
            for (const Member& m : c.members) out_.U8(static_cast<std::uint8_t>(m.type));
            for (const Member& m : c.members) {
                switch (m.type) {
                    case BinaryType::Primitive:
                    case BinaryType::PrimitiveArray:
                        out_.U8(static_cast<std::uint8_t>(m.primitive));
                        break;
                    case BinaryType::SystemClass:
                        out_.Text(m.className);
                        break;
                    case BinaryType::Class:
                        out_.Text(m.className);
                        out_.I32(m.classLibrary);
                        break;
                    // The other member types carry no detail, and the reader expects no bytes for
                    // them.
                    default:
                        break;
                }
            }
            if (c.library) out_.I32(c.library);
            // The values follow in member order with no names; only that order ties a value to its
            // member.
            for (const Member& m : c.members) {
                if (m.type == BinaryType::Primitive)
                    out_.Bytes(m.value.bits, SizeOf(m.primitive));
                else
                    Slot(m.value);
            }
        }
    }

    const Document& doc_;
    std::string& problem_;
    Out out_;
    // Ids still to be written; it may hold the same id more than once.
    std::deque<std::int32_t> queue_;
    // Ids already written or being written, inline strings included.
    std::set<std::int32_t> written_;
    std::set<std::int32_t> librariesWritten_;
};

// ---------------------------------------------------------------------------- reading

class Reader {
   public:
    // `in` is a view and the others are references, so all three must outlive the reader. The
    // document and the problem text are expected empty; nrbf::Read sees to that.
    Reader(std::string_view in, Document& doc, std::string& problem) : in_(in), doc_(doc), problem_(problem) {}

    bool Run() {
        std::uint8_t type = 0;
        if (!U8(type)) return false;
        if (type != SerializedStreamHeader) return Fail("does not start with a serialization header");
        std::int32_t headerId = 0, major = 0, minor = 0;
        // The header id is read only to step over it; its value is not checked.
        if (!I32(doc_.rootId) || !I32(headerId) || !I32(major) || !I32(minor)) return false;
        if (major != 1 || minor != 0)
            return Fail("is of format version " + std::to_string(major) + "." + std::to_string(minor) + ", not 1.0");
        for (;;) {
            if (!U8(type)) return false;
            if (type == MessageEnd) break;
            std::int32_t id = 0;
            if (type == BinaryLibrary) {
                if (!Library()) return false;
            } else if (!ObjectRecord(type, 0, id)) {
                return false;
            }
        }
        if (pos_ != in_.size()) return Fail("has " + std::to_string(in_.size() - pos_) + " bytes after its end");
        if (!doc_.objects.count(doc_.rootId)) return Fail("has no root object");
        // Left until the end because the writer itself puts a reference ahead of the object it
        // names.
        for (std::int32_t id : references_)
            if (!doc_.objects.count(id))
                return Fail("refers to object " + std::to_string(id) + ", which it does not hold");
        return true;
    }

   private:
    bool Fail(std::string p) {
        if (problem_.empty()) problem_ = std::move(p);
        return false;
    }
    std::size_t Left() const { return in_.size() - pos_; }
    // Compares with what is left instead of adding to the position, so a huge count cannot
    // overflow the sum.
    bool Need(std::size_t n) { return n <= Left() || Fail("is truncated"); }
    bool U8(std::uint8_t& v) {
        if (!Need(1)) return false;
        v = static_cast<std::uint8_t>(in_[pos_++]);
        return true;
    }
    bool Bytes(std::size_t n, std::uint64_t& bits) {
        if (!Need(n)) return false;
        bits = 0;
        // Each byte is widened to 64 bits before the shift, which can be as far as 56.
        for (std::size_t i = 0; i < n; ++i) bits |= std::uint64_t{static_cast<std::uint8_t>(in_[pos_ + i])} << (8 * i);
        pos_ += n;
        return true;
    }
    bool I32(std::int32_t& v) {
        std::uint64_t bits = 0;
        if (!Bytes(4, bits)) return false;
        v = static_cast<std::int32_t>(static_cast<std::uint32_t>(bits));
        return true;
    }
    bool Count(std::size_t limit, const char* what, std::size_t& n) {
        std::int32_t v = 0;
        if (!I32(v)) return false;
        // Tested before the cast below, which would turn a negative number into a huge one.
        if (v < 0) return Fail(std::string("has a negative ") + what);
        if (static_cast<std::size_t>(v) > limit)
            return Fail(std::string(*what == 'a' ? "has an " : "has a ") + what + " of " + std::to_string(v) +
                        ", above the limit of " + std::to_string(limit));
        n = static_cast<std::size_t>(v);
        return true;
    }
    bool Text(std::string& t) {
        std::uint32_t n = 0;
        for (int i = 0;; ++i) {
            std::uint8_t b = 0;
            if (!U8(b)) return false;
            // Four bytes give 28 bits, so the fifth may add only three to reach 31. The mask also
            // covers the "more follow" bit, so the loop never reads a sixth byte.
            if (i == 4 && (b & 0xF8)) return Fail("has a text length that is not a 31-bit number");
            n |= std::uint32_t{b & 0x7Fu} << (7 * i);
            if (!(b & 0x80)) break;
        }
        // Tested before the copy, so a false length cannot make the reader allocate more than the
        // input holds.
        if (n > Left()) return Fail("has a text of " + std::to_string(n) + " bytes, longer than the rest of the file");
        t.assign(in_.substr(pos_, n));
        pos_ += n;
        if (!ValidUtf8(t)) return Fail("has a text that is not UTF-8");
        return true;
    }
    bool PrimitiveType(std::uint8_t b, Primitive& p) {
        // A type that SizeOf gives 0 for may still pass here, as the detail of a member; it is
        // refused in PrimitiveValue, once a value of it has to be read.
        if (b == 0 || b == 4 || b > 18) return Fail("has an unknown primitive type " + std::to_string(b));
        p = static_cast<Primitive>(b);
        return true;
    }
    bool PrimitiveValue(Primitive p, Value& v) {
        const std::size_t n = SizeOf(p);
        if (!n) return Fail("has a value of an unsupported primitive type " + std::to_string(static_cast<int>(p)));
        v.kind = Value::Kind::Primitive;
        v.primitive = p;
        // Bytes clears all 64 bits first, so the unused upper ones of a small primitive are 0.
        return Bytes(n, v.bits);
    }

    bool Library() {
        std::int32_t id = 0;
        std::string name;
        if (!I32(id) || !Text(name)) return false;
        // emplace does not overwrite, so a repeated id is noticed here and the first name stays.
        if (!doc_.libraries.emplace(id, std::move(name)).second)
            return Fail("has two libraries with id " + std::to_string(id));
        return true;
    }
    // Objects are registered once their values have been read, so a nested object enters the
    // document before the one that holds it.
    bool Register(std::int32_t id, Object object) {
        if (id == 0) return Fail("has an object with id 0");
        if (doc_.objects.size() >= MaxObjects) return Fail("has more than " + std::to_string(MaxObjects) + " objects");
        if (!doc_.objects.emplace(id, std::move(object)).second)
            return Fail("has two objects with id " + std::to_string(id));
        return true;
    }

    // A record that makes an object: a class, a string or a string array.
    bool ObjectRecord(std::uint8_t type, int depth, std::int32_t& id) {
        // The depth is 0 for a top-level record and grows by one for each object read inside
        // another; the limit keeps a deeply nested input from using up the stack.
        if (depth > MaxDepth) return Fail("nests deeper than " + std::to_string(MaxDepth) + " objects");
        switch (type) {
            case ClassWithMembersAndTypes:
            case SystemClassWithMembersAndTypes:
                return Class(type == ClassWithMembersAndTypes, depth, id);
            case ClassWithId:
                return LaterClass(depth, id);
            case BinaryObjectString: {
                std::string s;
                return I32(id) && Text(s) && Register(id, std::move(s));
            }
            case ArraySingleString:
                return Strings(depth, id);
            default:
                return Fail("has an unsupported record (type " + std::to_string(type) + ")");
        }
    }

    // One value where a record stands (a member that is not a primitive, an array element).
    bool Slot(int depth, Value& v) {
        std::uint8_t type = 0;
        if (!U8(type)) return false;
        // One library record may stand directly before a value, as a nested class may be the first
        // to need it. The value's own type byte is then read in its place.
        if (type == BinaryLibrary) {
            if (!Library() || !U8(type)) return false;
            if (type == BinaryLibrary) return Fail("has two libraries in a row before a value");
        }
        switch (type) {
            case ObjectNull:
                v = Value::Null();
                return true;
            case MemberReference:
                if (!I32(v.id)) return false;
                v.kind = Value::Kind::Reference;
                // Remembered for the check at the end of Run; the object may not have been read
                // yet.
                references_.push_back(v.id);
                return true;
            case MemberPrimitiveTyped: {
                std::uint8_t b = 0;
                Primitive p{};
                return U8(b) && PrimitiveType(b, p) && PrimitiveValue(p, v);
            }
            // A run stands for several values and this place takes one. In a string array, Strings
            // handles runs before it calls Slot.
            case ObjectNullMultiple:
            case ObjectNullMultiple256:
            case MessageEnd:
            case SerializedStreamHeader:
                return Fail("has a record of type " + std::to_string(type) + " where a value belongs");
            default: {
                std::int32_t id = 0;
                if (!ObjectRecord(type, depth + 1, id)) return false;
                v = Value::Ref(id);
                return true;
            }
        }
    }

    bool Values(ClassObject& c, int depth) {
        for (Member& m : c.members) {
            // A primitive member has no record byte in front; its type is known from the class
            // description.
            if (m.type == BinaryType::Primitive) {
                if (!PrimitiveValue(m.primitive, m.value)) return false;
            } else if (!Slot(depth, m.value)) {
                return false;
            }
        }
        return true;
    }

    bool Class(bool withLibrary, int depth, std::int32_t& id) {
        ClassObject c;
        std::size_t count = 0;
        if (!I32(id) || !Text(c.name) || !Count(MaxMembers, "member count", count)) return false;
        // Each member takes at least a name length and a type byte.
        if (count > Left() / 2)
            return Fail("has a member count of " + std::to_string(count) + ", longer than the file");
        c.members.resize(count);
        for (Member& m : c.members)
            if (!Text(m.name)) return false;
        // The second pass, over the type bytes; the third, below, reads the detail that some of
        // the types need.
        for (Member& m : c.members) {
            std::uint8_t b = 0;
            if (!U8(b)) return false;
            if (b > 7) return Fail("has an unknown member type " + std::to_string(b));
            m.type = static_cast<BinaryType>(b);
        }
        for (Member& m : c.members) {
            std::uint8_t b = 0;
            switch (m.type) {
                case BinaryType::Primitive:
                case BinaryType::PrimitiveArray:
                    if (!U8(b) || !PrimitiveType(b, m.primitive)) return false;
                    break;
                case BinaryType::SystemClass:
                    if (!Text(m.className)) return false;
                    break;
                case BinaryType::Class:
                    if (!Text(m.className) || !I32(m.classLibrary)) return false;
                    break;
                default:
                    break;
            }
        }
        if (withLibrary) {
            if (!I32(c.library)) return false;
            // The library record must have come earlier in the stream. Id 0 is refused too,
            // because in a ClassObject it marks a system class.
            if (c.library == 0 || !doc_.libraries.count(c.library))
                return Fail("refers to library " + std::to_string(c.library) + ", which it does not hold");
        }
        return Values(c, depth) && Register(id, std::move(c));
    }

    bool LaterClass(int depth, std::int32_t& id) {
        std::int32_t metadata = 0;
        if (!I32(id) || !I32(metadata)) return false;
        const ClassObject* earlier = doc_.Class(metadata);
        if (!earlier)
            return Fail("refers to the class of object " + std::to_string(metadata) + ", which it does not hold");
        // The record holds only an id and values; name, library and member types come from this
        // copy of an earlier object. The copied values are cleared so that none of that object's
        // data stays behind.
        ClassObject c = *earlier;
        for (Member& m : c.members) m.value = {};
        return Values(c, depth) && Register(id, std::move(c));
    }

    bool Strings(int depth, std::int32_t& id) {
        std::size_t length = 0;
        if (!I32(id) || !Count(MaxArrayLength, "array length", length)) return false;
        StringArray a;
        // A length above the bytes left is not an error, since one five-byte run can stand for
        // thousands of nulls. The space set aside is therefore bounded by the input and not by the
        // claimed length.
        a.items.reserve(std::min(length, Left() + 1));
        while (a.items.size() < length) {
            if (!Need(1)) return false;
            // Only looked at, not consumed: Slot has to read this byte itself when it does not
            // open a run.
            const auto type = static_cast<std::uint8_t>(in_[pos_]);
            std::size_t nulls = 0;
            if (type == ObjectNullMultiple256) {
                std::uint8_t n = 0;
                ++pos_;
                if (!U8(n)) return false;
                nulls = n;
            } else if (type == ObjectNullMultiple) {
                ++pos_;
                std::int32_t n = 0;
                if (!I32(n)) return false;
                if (n < 0) return Fail("has a negative run of nulls");
                nulls = static_cast<std::size_t>(n);
            }
            if (type == ObjectNullMultiple256 || type == ObjectNullMultiple) {
                // With a length of 5 and 3 items read, a run of 3 is refused and one of 2 fits. A
                // run of 0 would add nothing and is refused as well.
                if (nulls == 0 || nulls > length - a.items.size())
                    return Fail("has a run of " + std::to_string(nulls) + " nulls that does not fit its array");
                a.items.resize(a.items.size() + nulls);
                continue;
            }
            Value v;
            if (!Slot(depth, v)) return false;
            if (v.kind == Value::Kind::Primitive) return Fail("has a number in a string array");
            a.items.push_back(v);
        }
        return Register(id, std::move(a));
    }

    std::string_view in_;
    std::size_t pos_ = 0;
    Document& doc_;
    std::string& problem_;
    std::vector<std::int32_t> references_;
};

}  // namespace

// Going through the unsigned 32-bit type keeps the upper half 0: -1 is held as 0x00000000FFFFFFFF,
// the same bits the reader produces for it.
Value Value::Int32(std::int32_t v) { return {Kind::Primitive, Primitive::Int32, static_cast<std::uint32_t>(v), 0}; }
Value Value::Int64(std::int64_t v) { return {Kind::Primitive, Primitive::Int64, static_cast<std::uint64_t>(v), 0}; }
// The bit pattern is kept, not the rounded number: 1.0f is held as 0x3F800000 and comes back
// exactly.
Value Value::Single(float v) { return {Kind::Primitive, Primitive::Single, std::bit_cast<std::uint32_t>(v), 0}; }
Value Value::DateTime(std::int64_t raw) {
    return {Kind::Primitive, Primitive::DateTime, static_cast<std::uint64_t>(raw), 0};
}
// Takes the low 32 bits as they are; the caller must know that the value is a Single.
float Value::AsSingle() const { return std::bit_cast<float>(static_cast<std::uint32_t>(bits)); }

// The first member of that name, or null. The pointer leads into `members` and lasts only as long
// as that list is unchanged.
const Member* ClassObject::Find(std::string_view member) const {
    for (const Member& m : members)
        if (m.name == member) return &m;
    return nullptr;
}

// Null both for an id that is not there and for an object of another sort, so one test covers the
// two; String and Strings work the same way.
const ClassObject* Document::Class(std::int32_t id) const {
    auto it = objects.find(id);
    return it == objects.end() ? nullptr : std::get_if<ClassObject>(&it->second);
}
const std::string* Document::String(std::int32_t id) const {
    auto it = objects.find(id);
    return it == objects.end() ? nullptr : std::get_if<std::string>(&it->second);
}
const StringArray* Document::Strings(std::int32_t id) const {
    auto it = objects.find(id);
    return it == objects.end() ? nullptr : std::get_if<StringArray>(&it->second);
}

// An empty result means failure, with the reason in `problem`: a written stream has at least its
// header.
std::string Write(const Document& doc, std::string& problem) {
    problem.clear();
    return Writer(doc, problem).Run();
}

bool Read(std::string_view bytes, Document& doc, std::string& problem) {
    problem.clear();
    // Starts from an empty document, so nothing of an earlier read is mixed in. After a failure it
    // may hold the part read so far and should not be used.
    doc = {};
    return Reader(bytes, doc, problem).Run();
}

}  // namespace engine::nrbf
