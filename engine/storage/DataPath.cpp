/*
 * Keeps the process's one data folder: the path that was set, or else the default, worked out when
 * first asked for and then kept. Later changes to the environment have no effect until an empty
 * path is set.
 */
#include "engine/storage/DataPath.h"

#include <cstdlib>

#include "engine/storage/Preferences.h"

namespace engine {

namespace {
std::filesystem::path& Chosen() {
    static std::filesystem::path path;
    return path;
}
}  // namespace

std::filesystem::path DefaultPersistentDataPath() {
    // The XDG rules ignore a relative XDG_DATA_HOME.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/')
        return std::filesystem::path(xdg) / "hearthold";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local/share/hearthold";
    return std::filesystem::current_path() / "hearthold-data";
}

void SetPersistentDataPath(const std::filesystem::path& path) {
    // Made absolute at once, so a later change of working directory does not move the folder.
    Chosen() = path.empty() ? std::filesystem::path{} : std::filesystem::absolute(path);
    Preferences::Close();
}

const std::filesystem::path& PersistentDataPath() {
    if (Chosen().empty()) Chosen() = DefaultPersistentDataPath();
    return Chosen();
}

}  // namespace engine
