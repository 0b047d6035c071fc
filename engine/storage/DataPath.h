#pragma once
// The application's data folder: the preferences file and the small record files live here.
// The executable sets it from --data-dir; otherwise it is the user's data directory,
// $XDG_DATA_HOME/hearthold, or ~/.local/share/hearthold when XDG_DATA_HOME is unset or relative.
#include <filesystem>

namespace engine {

// An empty path restores the default. Set it before the preferences store is first used;
// a store opened from another folder is closed (unflushed changes are dropped).
void SetPersistentDataPath(const std::filesystem::path& path);
const std::filesystem::path& PersistentDataPath();

// The default folder from the environment, ignoring any path set above.
std::filesystem::path DefaultPersistentDataPath();

}  // namespace engine
