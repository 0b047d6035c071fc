/*
 * Converts a record's described fields to and from the bytes of a one-object document, and moves
 * those bytes between memory and disk. Both directions are field visitors run over the record's
 * description: WritePass builds a member for each visited field, and ReadPass looks the member up
 * by name and stores its value back. KindOf gives the two the same view of which field types are
 * held. They share one error channel, the caller's `problem` string: empty means success so far,
 * and the passes keep the first message put there. The load and save functions turn that string
 * into a log line.
 */
#include "engine/storage/RecordFile.h"

#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/core/Log.h"
#include "engine/storage/DateTime.h"
#include "engine/storage/FileReplace.h"
#include "engine/storage/Nrbf.h"

namespace engine {

namespace {

using nrbf::BinaryType;
using nrbf::ClassObject;
using nrbf::Member;
using nrbf::Primitive;
using nrbf::Value;

enum class Kind { Int32, Single, Text, Time, StringList, Other };

// Sorts a field by its layout, except DateTime, which is recognised by the address of its one type
// descriptor. An unsigned or 8-byte integer, a double, or a list of anything but texts comes out
// as Other, which both passes refuse.
Kind KindOf(const FieldType& t) {
    if (t.kind == FieldKind::Integer && t.bytes == 4 && t.isSigned) return Kind::Int32;
    if (t.kind == FieldKind::Float && t.bytes == 4) return Kind::Single;
    if (t.kind == FieldKind::Text) return Kind::Text;
    if (&t == &field::kType<DateTime>) return Kind::Time;
    if (t.kind == FieldKind::List && t.list->element->kind == FieldKind::Text) return Kind::StringList;
    return Kind::Other;
}

// The capacity a list reaches by adding `size` items one at a time to an empty one.
std::size_t CapacityFor(std::size_t size) {
    // Five items give 8 (0, 4, 8), four give 4, and none gives 0, so an empty list is written with
    // an empty array.
    std::size_t capacity = 0;
    while (capacity < size) capacity = capacity == 0 ? 4 : capacity * 2;
    return capacity;
}

bool IsStringList(std::string_view name) {
    // The assembly part after the element type differs between runtimes.
    constexpr std::string_view prefix = "System.Collections.Generic.List`1[[System.String,";
    // The comma that ends the prefix closes the element type's name, so a longer name that merely
    // starts with System.String does not match. substr clips at the end, so a shorter name
    // compares unequal instead of throwing.
    return name.substr(0, prefix.size()) == prefix;
}

// Adds one member to the root for each visited field, in visiting order. Texts and lists become
// separate objects in the document, and the member holds only a reference to their id.
class WritePass final : public FieldInspector {
   public:
    WritePass(nrbf::Document& doc, ClassObject& root, std::string& problem)
        : doc_(doc), root_(root), problem_(problem) {}

    void Visit(std::string_view name, void* value, const FieldType& type) override {
        Member m;
        m.name = std::string(name);
        switch (KindOf(type)) {
            case Kind::Int32:
                m.primitive = Primitive::Int32;
                m.value = Value::Int32(*static_cast<const std::int32_t*>(value));
                break;
            case Kind::Single:
                m.primitive = Primitive::Single;
                m.value = Value::Single(*static_cast<const float*>(value));
                break;
            case Kind::Time:
                m.primitive = Primitive::DateTime;
                m.value = Value::DateTime(static_cast<const DateTime*>(value)->ToBinaryRaw());
                break;
            case Kind::Text:
                m.type = BinaryType::String;
                m.value = String(*static_cast<const std::string*>(value));
                break;
            case Kind::StringList:
                m.type = BinaryType::SystemClass;
                // The same constant names the list object built in List, so the member's declared
                // class and the object it refers to agree.
                m.className = StringListClass;
                m.value = List(*static_cast<const std::vector<std::string>*>(value));
                break;
            case Kind::Other:
                // Only the first bad field is named. Visiting goes on after it, but
                // WriteRecordBytes drops the whole document once a problem is set.
                if (problem_.empty()) problem_ = "field " + m.name + " is of a kind a record file does not hold";
                return;
        }
        root_.members.push_back(std::move(m));
    }

   private:
    // Each text gets an object and id of its own, so equal texts are stored twice rather than
    // shared.
    Value String(const std::string& text) {
        const std::int32_t id = next_++;
        doc_.objects.emplace(id, text);
        return Value::Ref(id);
    }
    // Takes the ids for the list and its array before those of the items. As the first field of a
    // record, {"a", "b"} gives list 3, array 4 and texts 5 and 6; the array has four slots, of
    // which the last two stay as default values, and _size is 2.
    Value List(const std::vector<std::string>& items) {
        const std::int32_t listId = next_++;
        const std::int32_t arrayId = next_++;
        nrbf::StringArray array;
        array.items.resize(CapacityFor(items.size()));
        for (std::size_t i = 0; i < items.size(); ++i) array.items[i] = String(items[i]);
        ClassObject list;
        list.name = StringListClass;
        list.members.push_back({"_items", BinaryType::StringArray, Primitive::Null, {}, 0, Value::Ref(arrayId)});
        list.members.push_back({"_size",
                                BinaryType::Primitive,
                                Primitive::Int32,
                                {},
                                0,
                                Value::Int32(static_cast<std::int32_t>(items.size()))});
        // As if each item had been added once to a new list.
        list.members.push_back({"_version",
                                BinaryType::Primitive,
                                Primitive::Int32,
                                {},
                                0,
                                Value::Int32(static_cast<std::int32_t>(items.size()))});
        doc_.objects.emplace(arrayId, std::move(array));
        doc_.objects.emplace(listId, std::move(list));
        return Value::Ref(listId);
    }

    nrbf::Document& doc_;
    ClassObject& root_;
    std::string& problem_;
    // Objects and the library draw on one run of numbers, so this must start past the ids
    // WriteRecordBytes hands out itself.
    std::int32_t next_ = 3;  // 1 is the record, 2 its library
};

// Fills one field per visit from the member of the same name. The first failure ends the work:
// later visits return at once, leaving earlier fields already overwritten and later ones as they
// were.
class ReadPass final : public Fields {
   public:
    ReadPass(const nrbf::Document& doc, const ClassObject& root, std::string& problem)
        : doc_(doc), root_(root), problem_(problem) {}

    void Visit(std::string_view name, void* value, const FieldType& type) override {
        if (!problem_.empty()) return;
        const Member* m = root_.Find(name);
        if (!m) {
            Fail("has no member " + std::string(name));
            return;
        }
        switch (KindOf(type)) {
            case Kind::Int32:
                if (IsPrimitive(*m, Primitive::Int32)) *static_cast<std::int32_t*>(value) = m->value.AsInt32();
                break;
            case Kind::Single:
                if (IsPrimitive(*m, Primitive::Single)) {
                    const float f = m->value.AsSingle();
                    // A NaN or infinity fails the whole read rather than just skipping the field,
                    // because setting a problem makes ReadRecordBytes return false.
                    if (!std::isfinite(f))
                        Fail("has a member " + m->name + " that is not a finite number");
                    else
                        *static_cast<float*>(value) = f;
                }
                break;
            case Kind::Time:
                // A member of the wrong type has already been reported by IsPrimitive, and the
                // short circuit then keeps the raw value from being read as a 64-bit integer.
                if (IsPrimitive(*m, Primitive::DateTime) &&
                    !DateTime::FromBinaryRaw(m->value.AsInt64(), *static_cast<DateTime*>(value)))
                    Fail("has a member " + m->name + " with a date after the year 9999");
                break;
            case Kind::Text:
                // A member declared as plain Object may refer to anything, so it is let through
                // here and Text checks what the value really is.
                if (m->type != BinaryType::String && m->type != BinaryType::Object)
                    Mistyped(*m);
                else
                    Text(*m, m->value, *static_cast<std::string*>(value));
                break;
            case Kind::StringList:
                List(*m, *static_cast<std::vector<std::string>*>(value));
                break;
            case Kind::Other:
                Fail("is read into a field " + m->name + " of a kind a record file does not hold");
                break;
        }
    }

   private:
    void Fail(std::string p) {
        if (problem_.empty()) problem_ = std::move(p);
    }
    void Mistyped(const Member& m) { Fail("has a member " + m.name + " of another type"); }
    bool IsPrimitive(const Member& m, Primitive p) {
        if (m.type == BinaryType::Primitive && m.primitive == p) return true;
        Mistyped(m);
        return false;
    }
    // Serves both text members and the slots of a list, so a null slot within a list's size also
    // reads as an empty text. Errors name the member, not the slot.
    bool Text(const Member& m, const Value& v, std::string& out) {
        if (v.kind == Value::Kind::Null) {
            out.clear();
            return true;
        }
        const std::string* s = v.kind == Value::Kind::Reference ? doc_.String(v.id) : nullptr;
        if (!s) {
            Fail("has a member " + m.name + " that is not a text");
            return false;
        }
        out = *s;
        return true;
    }
    // Follows two references, from the member to the list object and from its _items to the string
    // array, checking each before use. `out` is assigned only on success or for a null list, which
    // reads as empty. _version is not looked at.
    void List(const Member& m, std::vector<std::string>& out) {
        if (m.type != BinaryType::SystemClass && m.type != BinaryType::Class && m.type != BinaryType::Object) {
            Mistyped(m);
            return;
        }
        if (m.value.kind == Value::Kind::Null) {
            out.clear();
            return;
        }
        const ClassObject* list = m.value.kind == Value::Kind::Reference ? doc_.Class(m.value.id) : nullptr;
        if (!list || !IsStringList(list->name)) {
            Fail("has a member " + m.name + " that is not a list of texts");
            return;
        }
        const Member* items = list->Find("_items");
        const Member* size = list->Find("_size");
        if (!items || !size || size->type != BinaryType::Primitive || size->primitive != Primitive::Int32 ||
            items->value.kind != Value::Kind::Reference) {
            Fail("has a list " + m.name + " without its items and size");
            return;
        }
        const nrbf::StringArray* array = doc_.Strings(items->value.id);
        const std::int32_t n = size->value.AsInt32();
        if (!array) {
            Fail("has a list " + m.name + " whose items are not a string array");
            return;
        }
        // _size may be smaller than the array, since the spare slots are capacity: size 3 with 4
        // slots reads three texts, while size 5 with 4 slots is refused. Checking before the
        // vector is made also keeps its length within the array's.
        if (n < 0 || static_cast<std::size_t>(n) > array->items.size()) {
            Fail("has a list " + m.name + " of size " + std::to_string(n) + " with room for " +
                 std::to_string(array->items.size()));
            return;
        }
        std::vector<std::string> read(static_cast<std::size_t>(n));
        for (std::size_t i = 0; i < read.size(); ++i)
            if (!Text(m, array->items[i], read[i])) return;
        out = std::move(read);
    }

    const nrbf::Document& doc_;
    const ClassObject& root_;
    std::string& problem_;
};

}  // namespace

std::string WriteRecordBytes(const void* record, void (*inspect)(const void*, FieldInspector&), RecordClass cls,
                             std::string& problem) {
    // Cleared first because an empty `problem` is what marks success after the pass.
    problem.clear();
    nrbf::Document doc;
    doc.rootId = 1;
    doc.libraries.emplace(2, std::string(cls.library));
    ClassObject root;
    root.name = std::string(cls.name);
    root.library = 2;
    WritePass pass(doc, root, problem);
    inspect(record, pass);
    if (!problem.empty()) return {};
    // The root can move into the document only now, since the pass fills it through a reference
    // while the record is inspected.
    doc.objects.emplace(1, std::move(root));
    return nrbf::Write(doc, problem);
}

bool ReadRecordBytes(std::string_view bytes, void* record, void (*describe)(void*, Fields&), std::string_view className,
                     std::string& problem) {
    nrbf::Document doc;
    if (!nrbf::Read(bytes, doc, problem)) return false;
    const ClassObject* root = doc.root();
    if (!root) {
        problem = "holds no record";
        return false;
    }
    // The class name must match exactly; the library name is not compared.
    if (root->name != className) {
        problem = "holds a " + root->name + " record, not " + std::string(className);
        return false;
    }
    ReadPass pass(doc, *root, problem);
    describe(record, pass);
    // The visits return nothing, so `problem` alone carries their result.
    return problem.empty();
}

RecordFileLoad LoadRecordFile(const std::filesystem::path& file,
                              const std::function<bool(std::string_view, std::string&)>& read) {
    std::error_code ec;
    // The error_code overload returns false instead of throwing, so a path whose status cannot be
    // found out counts as Missing.
    if (!std::filesystem::exists(file, ec)) return RecordFileLoad::Missing;
    std::string bytes, problem;
    // `read` runs only when the bytes were obtained, so `problem` describes whichever step failed
    // and completes the log line below.
    if (ReadWholeFile(file, MaxRecordFileBytes, bytes, problem) && read(bytes, problem)) return RecordFileLoad::Loaded;
    std::filesystem::path aside;
    std::string error;
    // Once the file is moved, its old path is free and the next load finds it Missing. The result
    // is Unreadable whether or not the move worked.
    if (MoveAside(file, aside, error))
        Log::Error("Data file " + file.string() + " " + problem + "; moved to " + aside.string() +
                   ", using the defaults");
    else
        Log::Error("Data file " + file.string() + " " + problem + "; it could not be moved aside (" + error +
                   "), using the defaults");
    return RecordFileLoad::Unreadable;
}

// `problem` is the outcome of building the bytes. When it is not empty the file is not touched,
// and the failure is logged through the same line as a failed replacement.
bool SaveRecordBytes(const std::filesystem::path& file, std::string_view bytes, const std::string& problem) {
    std::string error = problem;
    if (error.empty() && ReplaceFileWhole(file, bytes, error)) return true;
    Log::Error("Data file " + file.string() + " could not be written: " + error);
    return false;
}

}  // namespace engine
