// The preferences file as the game finds it at start: any bytes in preferences.json, opened by
// the store. After each open:
//   - at most one error line;
//   - nothing of the file is lost: either it was moved aside unchanged (and the store is
//     empty), or it is still there unchanged, and any member the store could not take was
//     copied aside;
//   - what the store would write is a JSON object of strings, whole numbers and finite
//     floats; it flushes, and a second open of the flushed file reads the same values with no
//     error and writes the same text.
// A broken rule aborts, which libFuzzer reports as a finding; a crash or a hang is one too.
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/storage/Preferences.h"

namespace fs = std::filesystem;

namespace {

[[noreturn]] void Broken(const char* rule) {
    std::fprintf(stderr, "preferences rule broken: %s\n", rule);
    std::abort();
}

std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

struct Setup {
    Setup() {
        std::string pattern = (fs::temp_directory_path() / "hearthold-prefsfuzz-XXXXXX").string();
        folder = ::mkdtemp(pattern.data());
        engine::Log::SetStderr(false);
    }
    ~Setup() {
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
    fs::path folder;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Setup setup;
    const fs::path dir = setup.folder / "data";
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path file = dir / engine::Preferences::FileName;
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::ofstream(file, std::ios::binary) << text;

    engine::LogCapture log;
    engine::PreferencesStore store(file);
    const std::size_t errors = log.Texts(engine::LogLevel::Error).size();
    if (errors > 1) Broken("more than one error line for one file");

    fs::path aside = file;
    aside += ".unreadable";
    if (!fs::exists(file)) {
        if (Read(aside) != text) Broken("the file moved aside is not the file");
        if (!store.Keys().empty()) Broken("a store started from a file moved aside is not empty");
    } else {
        if (Read(file) != text) Broken("opening changed the file");
        if ((errors == 1) != fs::exists(aside)) Broken("an error without a copy aside, or the other way round");
    }

    const std::string written = store.ToText();
    nlohmann::json doc = nlohmann::json::parse(written, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) Broken("the store would write something that is not an object");
    for (auto& [key, value] : doc.items()) {
        if (value.is_string() || value.is_number_integer()) continue;
        if (!value.is_number_float() || !std::isfinite(value.get<double>()))
            Broken("the store would write a value that is not a text, a whole number or a finite float");
    }
    for (const std::string& key : store.Keys())
        if (nlohmann::json::parse(store.ValueText(key), nullptr, false).is_discarded())
            Broken("a value's text is not JSON");

    if (!store.Flush()) Broken("the store could not be flushed");
    log.Clear();
    engine::PreferencesStore reopened(file);
    if (!log.Lines().empty()) Broken("the flushed file does not read back without errors");
    if (reopened.ToText() != store.ToText()) Broken("the flushed file reads back as other values");
    return 0;
}
