/*
 * Sets a process-wide path, so with two instances alive the latest built is in force, and
 * destroying either one resets the path to the default.
 */
#pragma once
// A fresh data folder per test, made the application's data folder while the test runs.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/storage/DataPath.h"
#include "engine/storage/Preferences.h"

namespace testing_support {

class TempDataFolder {
   public:
    TempDataFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "hearthold-test-XXXXXX").string();
        // mkdtemp replaces the six X characters in place, so it needs a writable string, not a
        // literal.
        path = mkdtemp(pattern.data());
        engine::SetPersistentDataPath(path);
    }
    ~TempDataFolder() {
        engine::SetPersistentDataPath({});
        // The error is dropped, because a throw from a destructor would end the test program.
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    std::filesystem::path PrefsFile() const { return path / engine::Preferences::FileName; }

    // A file that cannot be opened reads as an empty text.
    static std::string Read(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    static void Write(const std::filesystem::path& file, const std::string& text) {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out << text;
    }

    std::filesystem::path path;
};

}  // namespace testing_support
