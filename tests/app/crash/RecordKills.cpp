// The record files under crash: two headless runs of the game, one pressing the sound and music
// switches of the main menu's settings panel (each press rewrites "GameConfigs.dat"), one
// winning the first level twice over (each victory rewrites "GameProgress.dat"); both rewrite
// "DataVersion.dat" as they start. A traced run first counts the steps by which each run writes
// the files (SyscallTrace.h); every kill then plays one of the two runs and kills it on the way
// into a step dealt from a shuffled deck of them, so each step of each run is a kill point once
// per round of the deck.
//
// Before each run the harness marks every file there is with the run's number: it reads the
// record and writes it again with the game's writer, under a library name that carries the
// number (the game reads any library name and writes its own). After the kill each file must be
//   - absent, only when it was absent before the run (a new install, every fifth kill);
//   - byte for byte the file as marked (the previous one); or
//   - byte for byte what the game writes from the marked file by the run's own rules (the new
//     one): the data version as the game has it; the settings one of the states the presses
//     pass through from the marked ones; the progress with this level added, its save time
//     inside the run.
// Every third run finds long temporary files of an older crash beside the records. A file of
// another run, a torn, empty or unreadable one, a rewrite in a run that does not write that
// file and a copy kept aside are faults, and so is an error line about a data file from the
// game. After the last kill each run plays once more, untraced, to its end, and must leave the
// new files.
#include "RecordKills.h"

#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <random>

#include "SyscallTrace.h"
#include "engine/storage/DateTime.h"
#include "engine/storage/FileReplace.h"
#include "engine/storage/RecordFile.h"
#include "game/services/DataManager.h"
#include "game/services/DataRecords.h"

namespace crash {

namespace {

namespace fs = std::filesystem;
using engine::DateTime;

enum File { kVersion, kConfigs, kProgress, kFiles };
const std::vector<std::string> kNames = {"DataVersion.dat", "GameConfigs.dat", "GameProgress.dat"};
const char* const kClasses[kFiles] = {"DataVersion", "GameConfigurations", "GameProgressData"};

const char* const kSettingsScript =
    "press button Menu/OpenCredits\n"
    "wait until object Menu/Settings within 2\n"
    "press button Menu/Settings/Music\n"
    "press button Menu/Settings/Sound\n";
// The switches the settings script presses, in order: true for music. The presses never come
// back to the state they started from, so a file with those values is not a new one.
const bool kPressesMusic[] = {true, false};

// The progress is saved once the victory menu shows. The level is won with the towers of the
// shipped victory script, built again after the restart.
#define HEARTHOLD_LEVEL1_TOWERS                       \
    "wait 0.5\n"                                      \
    "press object Place1/Tower\n"                     \
    "press button Place1/Tower/Ring/Archers\n"        \
    "wait until object Place1/ArcherTower within 2\n" \
    "press object Place2/Tower\n"                     \
    "press button Place2/Tower/Ring/Barracks\n"       \
    "wait until object Place2/Barracks within 2\n"    \
    "press object Place3/Tower\n"                     \
    "press button Place3/Tower/Ring/Archers\n"        \
    "wait until object Place3/ArcherTower within 2\n"
const char* const kVictoriesScript = HEARTHOLD_LEVEL1_TOWERS
    "wait until event Victory within 300\n"
    "wait until object LevelUI/VictoryMenu within 30\n"
    "press button LevelUI/VictoryMenu/Restart\n" HEARTHOLD_LEVEL1_TOWERS
    "wait until event Victory within 300\n"
    "wait until object LevelUI/VictoryMenu within 30\n";
#undef HEARTHOLD_LEVEL1_TOWERS
const char* const kLevel = "Level1";

struct RunKind {
    std::string name;
    std::vector<std::string> args;
    File rewrites;  // beside the data version
    int steps = 0;  // write steps of a whole run
    std::vector<int> deck;
};

// What tells a temporary file written in this run from one left by an earlier kill.
struct Stamp {
    bool exists = false;
    ino_t inode = 0;
    off_t size = 0;
    std::int64_t modified = 0;
    bool operator==(const Stamp&) const = default;
};

Stamp StampOf(const fs::path& file) {
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0) return {};
    return {true, st.st_ino, st.st_size, st.st_mtim.tv_sec * 1'000'000'000LL + st.st_mtim.tv_nsec};
}

// A file as the run found it, after the harness marked it.
struct Before {
    bool exists = false;
    std::string bytes;
    game::DataVersion version;
    game::GameConfigurations configs;
    game::GameProgressData progress;
    Stamp temp;
};

enum class Found { Absent, Previous, New };

struct Figures {
    std::array<std::array<int, 7>, kFiles> steps{};  // kills on the way into each step of each file
    std::array<int, kFiles> inside{}, temp{};
    std::array<std::array<int, 3>, kFiles> found{};
};

fs::path PathOf(const fs::path& data, int file) { return data / kNames[file]; }
fs::path TempOf(const fs::path& data, int file) { return data / (kNames[file] + ".new"); }

std::string MarkLibrary(int run) {
    return "CrashRun" + std::to_string(run) + ", Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";
}

template <class T>
std::string GameBytes(const T& record, int file) {
    std::string problem;
    return engine::WriteRecordBytes(record, {kClasses[file], game::DataFilesLibrary}, problem);
}

// Reads the record of `file` and writes it again marked with `run`; false with `problem` set.
template <class T>
bool Mark(const fs::path& data, int file, int run, T& record, std::string& bytes, std::string& problem) {
    std::string read;
    if (!engine::ReadWholeFile(PathOf(data, file), engine::MaxRecordFileBytes, read, problem) ||
        !engine::ReadRecordBytes(read, record, kClasses[file], problem))
        return false;
    const std::string library = MarkLibrary(run);
    if (!engine::SaveRecordFile(PathOf(data, file), {kClasses[file], library}, record)) {
        problem = "cannot be written";
        return false;
    }
    bytes = ReadFile(PathOf(data, file));
    T back;
    if (!engine::ReadRecordBytes(bytes, back, kClasses[file], problem)) {
        problem = "cannot be read back after marking: it " + problem;
        return false;
    }
    return true;
}

bool MarkAll(const fs::path& data, int run, std::array<Before, kFiles>& before, std::string& problem) {
    for (int i = 0; i < kFiles; ++i) {
        Before& b = before[i];
        b = Before{};
        b.temp = StampOf(TempOf(data, i));
        if (!fs::exists(PathOf(data, i))) continue;
        b.exists = true;
        bool ok = i == kVersion   ? Mark(data, i, run, b.version, b.bytes, problem)
                  : i == kConfigs ? Mark(data, i, run, b.configs, b.bytes, problem)
                                  : Mark(data, i, run, b.progress, b.bytes, problem);
        if (!ok) {
            problem = kNames[i] + " could not be marked: it " + problem;
            return false;
        }
    }
    return true;
}

// The settings files the presses write from `start`, in order.
std::vector<std::string> SettingsWrites(game::GameConfigurations state) {
    std::vector<std::string> writes;
    for (bool music : kPressesMusic) {
        float& volume = music ? state.musicVolume : state.soundVolume;
        volume = volume == 1 ? 0.0f : 1.0f;
        writes.push_back(GameBytes(state, kConfigs));
    }
    return writes;
}

// Why `bytes` is not a file the run wrote from `b`; empty when it is. `whole`: the run played to
// its end, so only its last write will do.
std::string NotNew(int file, const std::string& bytes, const Before& b, DateTime from, DateTime to, bool whole) {
    if (file == kVersion) return bytes == GameBytes(game::DataVersion{}, kVersion) ? "" : "is not the game's version";
    if (file == kConfigs) {
        const std::vector<std::string> writes = SettingsWrites(b.configs);
        const bool found =
            whole ? bytes == writes.back() : std::find(writes.begin(), writes.end(), bytes) != writes.end();
        return found ? "" : "holds settings the presses do not make of the marked ones";
    }
    game::GameProgressData p;
    std::string problem;
    if (!engine::ReadRecordBytes(bytes, p, kClasses[kProgress], problem)) return problem;
    if (bytes != GameBytes(p, kProgress)) return "is not as the game writes its record";
    std::vector<std::string> opened = b.progress.openedLevels;
    if (std::find(opened.begin(), opened.end(), kLevel) == opened.end()) opened.push_back(kLevel);
    if (p.lastCompetedLevel != kLevel || p.openedLevels != opened)
        return "holds other levels than a victory makes of the marked ones";
    if (p.saveTime.kind != engine::DateTimeKind::Local || p.saveTime.ticks < from.ticks || p.saveTime.ticks > to.ticks)
        return "was saved outside this run";
    return {};
}

// Why `file` is not what a kill of a run that writes it (or not) may leave; empty when it is.
std::string Check(const fs::path& data, int file, const Before& b, bool written, DateTime from, DateTime to, bool whole,
                  Found& found) {
    const std::string& name = kNames[file];
    const fs::path path = PathOf(data, file);
    if (!fs::exists(path)) {
        found = Found::Absent;
        if (b.exists) return name + " is gone";
        if (whole && written) return name + " was not written by a whole run";
        return {};
    }
    const std::string bytes = ReadFile(path);
    if (bytes.empty()) return name + " is empty";
    std::string problem;
    bool readable = false;
    if (file == kVersion) {
        game::DataVersion r;
        readable = engine::ReadRecordBytes(bytes, r, kClasses[file], problem);
    } else if (file == kConfigs) {
        game::GameConfigurations r;
        readable = engine::ReadRecordBytes(bytes, r, kClasses[file], problem);
    } else {
        game::GameProgressData r;
        readable = engine::ReadRecordBytes(bytes, r, kClasses[file], problem);
    }
    if (!readable) return name + " cannot be read: it " + problem;
    if (b.exists && bytes == b.bytes && (!whole || !written)) {
        found = Found::Previous;
        return {};
    }
    if (!written) return name + (b.exists ? " changed" : " appeared") + " in a run that does not write it";
    found = Found::New;
    if (std::string why = NotNew(file, bytes, b, from, to, whole); !why.empty())
        return name + " is neither the file as marked for this run nor one the game wrote from it: it " + why;
    return {};
}

std::string CheckAll(const fs::path& data, const RunKind& kind, const std::array<Before, kFiles>& before, DateTime from,
                     DateTime to, bool whole, std::array<Found, kFiles>& found) {
    for (int i = 0; i < kFiles; ++i) {
        const bool written = i == kVersion || i == kind.rewrites;
        if (std::string problem = Check(data, i, before[i], written, from, to, whole, found[i]); !problem.empty())
            return problem;
    }
    for (const auto& entry : fs::directory_iterator(data))
        if (entry.path().filename().string().find("unreadable") != std::string::npos)
            return "the game kept " + entry.path().filename().string() + " aside";
    return {};
}

// Temporary files an older crash left beside the records, longer than any record: a write
// must not keep a byte of them.
void LeaveTemporaryFiles(const fs::path& data) {
    for (int i = 0; i < kFiles; ++i) std::ofstream(TempOf(data, i), std::ios::binary) << std::string(2048, '\x7f');
}

void Reset(const fs::path& data) {
    fs::remove_all(data);
    fs::create_directories(data);
}

int NextStep(RunKind& kind, std::mt19937& random) {
    if (kind.deck.empty()) {
        for (int step = 1; step <= kind.steps; ++step) kind.deck.push_back(step);
        std::shuffle(kind.deck.begin(), kind.deck.end(), random);
    }
    const int step = kind.deck.back();
    kind.deck.pop_back();
    return step;
}

std::string DataFileLines(const Settings& s) {
    const std::string err = ReadFile(s.folder / "err");
    return err.find("Data file") != std::string::npos ? err : std::string();
}

void Print(const Figures& f, const std::array<RunKind, 2>& kinds, int kills, double seconds) {
    std::printf(
        "crash_injection: %d kills on the record files' write steps survived in %.1f s (a %s run has %d steps, a "
        "%s run %d)\n",
        kills, seconds, kinds[0].name.c_str(), kinds[0].steps, kinds[1].name.c_str(), kinds[1].steps);
    for (int i = 0; i < kFiles; ++i) {
        std::string steps;
        int total = 0;
        for (int k = 0; k < 7; ++k) {
            if (f.steps[i][k] == 0) continue;
            steps += std::string(steps.empty() ? "" : ", ") + StepName(static_cast<Step>(k)) + " " +
                     std::to_string(f.steps[i][k]);
            total += f.steps[i][k];
        }
        std::printf(
            "  %s: %d kills on its steps (%s), %d inside its write, %d found its temporary file; after the kills "
            "it was absent %d times, as marked %d, new %d\n",
            kNames[i].c_str(), total, steps.c_str(), f.inside[i], f.temp[i], f.found[i][0], f.found[i][1],
            f.found[i][2]);
    }
}

}  // namespace

int RunRecordKills(const Settings& s) {
    const fs::path data = s.folder / "data";
    const fs::path settingsScript = s.folder / "settings.txt", victoriesScript = s.folder / "victories.txt";
    std::ofstream(settingsScript) << kSettingsScript;
    std::ofstream(victoriesScript) << kVictoriesScript;
    std::array<RunKind, 2> kinds{
        RunKind{"settings",
                {"--headless", "--scene", "MainMenu", "--script", settingsScript.string(), "--data-dir", data.string()},
                kConfigs,
                0,
                {}},
        RunKind{"victories",
                {"--headless", "--scene", kLevel, "--script", victoriesScript.string(), "--data-dir", data.string()},
                kProgress,
                0,
                {}}};

    // A whole traced run of each counts its steps, and shows it writes what it is meant to.
    for (RunKind& kind : kinds) {
        Reset(data);
        const TraceResult r = Trace(Start(s, kind.args, true), data, kNames, 0);
        if (!r.error.empty()) return Fail(r.error, 0, s);
        if (!WIFEXITED(r.status) || WEXITSTATUS(r.status) != 0)
            return Fail("a whole " + kind.name + " run did not end normally: " + ReadFile(s.folder / "err"), 0, s);
        for (int i = 0; i < kFiles; ++i) {
            const bool meant = i == kVersion || i == kind.rewrites;
            if ((r.stepsSeen[i] > 0) != meant)
                return Fail("a whole " + kind.name + " run " + (meant ? "did not write " : "wrote ") + kNames[i], 0, s);
        }
        kind.steps = r.steps;
    }

    std::mt19937 random(s.seed);
    Figures figures;
    const auto began = std::chrono::steady_clock::now();
    for (int kill = 1; kill <= s.kills; ++kill) {
        RunKind& kind = kinds[static_cast<std::size_t>(kill - 1) % kinds.size()];
        // Now and then a new install, so that kills come before and during each file's first write.
        if (kill % 5 == 1) Reset(data);
        if (kill % 3 == 0) LeaveTemporaryFiles(data);
        std::array<Before, kFiles> before;
        if (std::string problem; !MarkAll(data, kill, before, problem)) return Fail(problem, kill, s);
        const int at = NextStep(kind, random);
        const DateTime from = DateTime::Now();
        const TraceResult r = Trace(Start(s, kind.args, true), data, kNames, at);
        const DateTime to = DateTime::Now();
        if (!r.error.empty()) return Fail(r.error, kill, s);
        if (!r.killed)
            return Fail("the " + kind.name + " run ended after " + std::to_string(r.steps) + " write steps, before " +
                            "step " + std::to_string(at) + ": " + ReadFile(s.folder / "err"),
                        kill, s);
        const int file = r.at.file;
        ++figures.steps[file][static_cast<int>(r.at.step)];
        if (r.at.step != Step::Open) ++figures.inside[file];
        for (int i = 0; i < kFiles; ++i) {
            const Stamp temp = StampOf(TempOf(data, i));
            if (temp.exists && !(temp == before[i].temp)) ++figures.temp[i];
        }
        std::array<Found, kFiles> found{};
        if (std::string problem = CheckAll(data, kind, before, from, to, false, found); !problem.empty())
            return Fail(problem + " (the " + kind.name + " run killed at step " + std::to_string(at) + ", on the way " +
                            "into the " + StepName(r.at.step) + " of " + kNames[file] + ")",
                        kill, s);
        for (int i = 0; i < kFiles; ++i) ++figures.found[i][static_cast<int>(found[i])];
        if (std::string lines = DataFileLines(s); !lines.empty())
            return Fail("the game found a data file it could not read: " + lines, kill, s);
    }

    // The next start of each runs and ends as usual, and leaves its new files.
    for (RunKind& kind : kinds) {
        std::array<Before, kFiles> before;
        if (std::string problem; !MarkAll(data, s.kills + 1, before, problem)) return Fail(problem, s.kills, s);
        const DateTime from = DateTime::Now();
        if (!EndsNormally(Start(s, kind.args)))
            return Fail("the " + kind.name + " run after the last kill failed: " + ReadFile(s.folder / "err"), s.kills,
                        s);
        std::array<Found, kFiles> found{};
        if (std::string problem = CheckAll(data, kind, before, from, DateTime::Now(), true, found); !problem.empty())
            return Fail(problem + " (the " + kind.name + " run after the last kill)", s.kills, s);
        if (std::string lines = DataFileLines(s); !lines.empty())
            return Fail("the start after the last kill found a data file it could not read: " + lines, s.kills, s);
    }

    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    Print(figures, kinds, s.kills, seconds);
    return 0;
}

}  // namespace crash
