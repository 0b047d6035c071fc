#pragma once
// Small record files in the binary format of .NET's BinaryFormatter (Nrbf.h): one record, its
// described fields as the members of one class in field order. The field kinds a record file
// holds, and what they become:
//
//   std::int32_t                  Int32
//   float                         Single (read back only when finite)
//   std::string                   String (a null string reads as "")
//   DateTime                      DateTime, the 64-bit raw form with its kind bits
//   std::vector<std::string>      a reference to a List<string>: its own class record with
//                                 _items (a string array as long as the list's capacity, the
//                                 slots past its size null), _size and _version
//
// Reading matches members by name; a field without its member, or with a member of another
// type, makes the file unreadable. Members the record does not describe are passed over.
//
// Files are written whole (FileReplace.h). A file that exists but cannot be read is logged,
// moved aside and left out: the record keeps what it held (its defaults), and nothing is lost.
#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "engine/content/Fields.h"

namespace engine {

// The identity the record's class carries in the file: its name and its library's name.
struct RecordClass {
    std::string_view name;
    std::string_view library;
};

inline constexpr const char* StringListClass =
    "System.Collections.Generic.List`1[[System.String, mscorlib, Version=4.0.0.0, Culture=neutral, "
    "PublicKeyToken=b77a5c561934e089]]";
// A record file is a few hundred bytes; anything past this is refused before it is read.
inline constexpr std::size_t MaxRecordFileBytes = 1 << 20;

// The file's bytes; empty, with `problem` set, for a record with a field of another kind.
std::string WriteRecordBytes(const void* record, void (*inspect)(const void*, FieldInspector&), RecordClass cls,
                             std::string& problem);
// Fills the record's fields; on false some may have changed (the typed form below reads
// into a copy).
bool ReadRecordBytes(std::string_view bytes, void* record, void (*describe)(void*, Fields&), std::string_view className,
                     std::string& problem);

template <class T>
std::string WriteRecordBytes(const T& record, RecordClass cls, std::string& problem) {
    return WriteRecordBytes(&record, &field::InspectRecord<T>, cls, problem);
}
// `record` changes only when the whole file could be read.
template <class T>
bool ReadRecordBytes(std::string_view bytes, T& record, std::string_view className, std::string& problem) {
    T copy = record;
    if (!ReadRecordBytes(bytes, &copy, &field::DescribeRecord<T>, className, problem)) return false;
    record = std::move(copy);
    return true;
}

enum class RecordFileLoad { Missing, Loaded, Unreadable };

// Missing: says nothing. Unreadable: an error line naming the file and what is wrong, the
// file moved aside, the record untouched.
RecordFileLoad LoadRecordFile(const std::filesystem::path& file,
                              const std::function<bool(std::string_view, std::string&)>& read);
template <class T>
RecordFileLoad LoadRecordFile(const std::filesystem::path& file, std::string_view className, T& record) {
    return LoadRecordFile(file, [&](std::string_view bytes, std::string& problem) {
        return ReadRecordBytes(bytes, record, className, problem);
    });
}

// False, with an error line, when the file cannot be written; the old file is then untouched.
bool SaveRecordBytes(const std::filesystem::path& file, std::string_view bytes, const std::string& problem);
template <class T>
bool SaveRecordFile(const std::filesystem::path& file, RecordClass cls, const T& record) {
    std::string problem;
    const std::string bytes = WriteRecordBytes(record, cls, problem);
    return SaveRecordBytes(file, bytes, problem);
}

}  // namespace engine
