// The record-file reader on arbitrary bytes. Whatever it is given, it must answer without a
// crash, a hang or a sanitizer report; what it accepts must write back into bytes it accepts
// again and that write the same way a second time; and the record layer on top must either
// fill its record or leave it as it was.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "engine/storage/DateTime.h"
#include "engine/storage/Nrbf.h"
#include "engine/storage/RecordFile.h"

namespace {

struct Progress {
    engine::DateTime saveTime;
    std::string lastCompetedLevel = "unchanged";
    std::vector<std::string> openedLevels;
    void Describe(engine::Fields& f) {
        f("saveTime", saveTime);
        f("lastCompetedLevel", lastCompetedLevel);
        f("openedLevels", openedLevels);
    }
};

struct Settings {
    float soundVolume = 1;
    std::int32_t major = 1;
    void Describe(engine::Fields& f) {
        f("soundVolume", soundVolume);
        f("major", major);
    }
};

void Check(bool ok) {
    if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    engine::nrbf::Document doc;
    std::string problem;
    if (engine::nrbf::Read(bytes, doc, problem)) {
        Check(problem.empty());
        const std::string once = engine::nrbf::Write(doc, problem);
        Check(problem.empty() && !once.empty());
        engine::nrbf::Document again;
        Check(engine::nrbf::Read(once, again, problem));
        Check(engine::nrbf::Write(again, problem) == once);
    } else {
        Check(!problem.empty());
    }

    Progress progress;
    if (!engine::ReadRecordBytes(bytes, progress, "GameProgressData", problem)) {
        Check(progress.lastCompetedLevel == "unchanged" && progress.openedLevels.empty());
    }
    Settings settings;
    engine::ReadRecordBytes(bytes, settings, "GameConfigurations", problem);
    return 0;
}
