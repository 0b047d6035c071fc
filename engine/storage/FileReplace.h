#pragma once
// Files written whole: the new contents go to a fresh file beside the old one ("<name>.new"),
// which is synced and renamed over the old one, then the folder is synced. A crash or a full
// disk leaves the old file or the new one, never a torn mix. And files that cannot be read are
// moved aside ("<name>.unreadable", then ".unreadable.2", ...), never deleted.
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// False, with `error` set and the old file untouched, when the new one cannot be written.
bool ReplaceFileWhole(const std::filesystem::path& file, std::string_view bytes, std::string& error);

// The first free name beside `file` for a copy of it that could not be read.
std::filesystem::path AsideName(const std::filesystem::path& file);
// Renames `file` to AsideName(file); false, with `error` set, when it cannot.
bool MoveAside(const std::filesystem::path& file, std::filesystem::path& aside, std::string& error);

// The whole file; false, with `error` set, when it cannot be read or is longer than `limit`.
bool ReadWholeFile(const std::filesystem::path& file, std::size_t limit, std::string& bytes, std::string& error);

}  // namespace engine
