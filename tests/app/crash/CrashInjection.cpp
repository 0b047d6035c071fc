// Crash injection: runs the headless game in a child process, kills it with SIGKILL while it
// writes its data, and checks what the next start finds.
//
//   crash_injection --game PATH [--records] [--kills N] [--seed S] [--max-delay-ms M] [--folder DIR]
//
// Without --records the game pauses (and so saves) every few frames and is killed at a random
// moment. Before each run the harness marks the saved game with the run's number (its coins),
// so a kill can leave only two things: the file as the harness wrote it (the previous "Save")
// or one the game wrote from it (the new "Save"), both carrying that number. Anything else is
// a fault: no file, a torn or empty one, a "Save" that is not a whole document, a number from
// another run (a new game started over the progress), or a copy kept aside as unreadable. A
// kill that finds the game's temporary file beside the store came inside a flush. The last
// start must run and end normally.
//
// With --records the game is killed instead on the way into each step by which it writes its
// three record files (RecordKills.cpp); --max-delay-ms is not used then.
//
// Prints the figures; exits 1 on the first fault.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "Harness.h"
#include "RecordKills.h"

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;
using crash::EndsNormally;
using crash::Fail;
using crash::ReadFile;
using crash::Settings;
using crash::Start;

namespace {

// The members of a whole "Save" document, in order.
const char* const kSaveMembers[] = {"soft",
                                    "level",
                                    "picks",
                                    "savedSlots",
                                    "heroes",
                                    "obstacles",
                                    "inventory",
                                    "monsterSpawners",
                                    "showHandCastleButton",
                                    "firstUpgradeButton",
                                    "clickCastleButton",
                                    "clickUpgradeButton",
                                    "ShowMosterWinButton",
                                    "clickFightButton",
                                    "newItem",
                                    "pointItem",
                                    "itemClick"};

// Why the store is not what a start after run `run` may find; empty when it is.
std::string CheckStore(const fs::path& data, int run) {
    const fs::path file = data / "preferences.json";
    if (!fs::exists(file)) return "the preferences file is gone";
    const std::string text = ReadFile(file);
    if (text.empty()) return "the preferences file is empty";
    Json doc = Json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return "the preferences file is torn: " + text.substr(0, 200);
    if (doc.contains("Save.unreadable")) return "a \"Save\" was kept aside as unreadable";
    auto save = doc.find("Save");
    if (save == doc.end() || !save->is_string()) return "the preferences file has no \"Save\" text";
    Json state = Json::parse(save->get<std::string>(), nullptr, false);
    if (state.is_discarded() || !state.is_object()) return "the \"Save\" text is torn";
    std::size_t i = 0;
    for (auto it = state.begin(); it != state.end(); ++it, ++i)
        if (i >= std::size(kSaveMembers) || it.key() != kSaveMembers[i])
            return "the \"Save\" document is not whole at member " + std::to_string(i);
    if (i != std::size(kSaveMembers)) return "the \"Save\" document lacks members";
    if (state["soft"] != run)
        return "the \"Save\" holds " + state["soft"].dump() + " coins, not the " + std::to_string(run) +
               " of the progress it started from";
    for (const auto& entry : fs::directory_iterator(data))
        if (entry.path().filename().string().find("unreadable") != std::string::npos)
            return "the store kept " + entry.path().filename().string() + " aside";
    return {};
}

// Marks the saved game with `run` coins, written as the game writes its store (new file, rename).
bool MarkProgress(const fs::path& data, int run) {
    const fs::path file = data / "preferences.json";
    Json doc = Json::parse(ReadFile(file), nullptr, false);
    if (doc.is_discarded()) return false;
    Json state = Json::parse(doc["Save"].get<std::string>());
    state["soft"] = run;
    doc["Save"] = state.dump();
    const fs::path fresh = data / "harness.tmp";
    {
        std::ofstream out(fresh, std::ios::binary | std::ios::trunc);
        out << doc.dump();
        if (!out.flush()) return false;
    }
    fs::rename(fresh, file);
    return true;
}

bool ParseArgs(int argc, char** argv, Settings& s) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--records") {
            s.records = true;
            continue;
        }
        if (i + 1 >= argc) return false;
        std::string v = argv[++i];
        if (a == "--game")
            s.game = v;
        else if (a == "--kills")
            s.kills = std::atoi(v.c_str());
        else if (a == "--seed")
            s.seed = static_cast<unsigned>(std::strtoul(v.c_str(), nullptr, 10));
        else if (a == "--max-delay-ms")
            s.maxDelayMs = std::atoi(v.c_str());
        else if (a == "--folder")
            s.folder = v;
        else
            return false;
    }
    return !s.game.empty() && s.kills > 0 && s.maxDelayMs > 0;
}

// Random kills while the game saves its store; the harness's exit code.
int RunStoreKills(const Settings& s) {
    const fs::path data = s.folder / "data";
    const std::vector<std::string> run = {"--headless", "--seconds",  "1000000",    "--pause-every",
                                          "0.02",       "--data-dir", data.string()};

    // A first save to start from.
    if (!EndsNormally(Start(s, {"--headless", "--seconds", "1", "--data-dir", data.string()})))
        return Fail("the first start did not end normally", 0, s);

    std::mt19937 random(s.seed);
    std::uniform_int_distribution<int> delayUs(0, s.maxDelayMs * 1000);
    int inFlush = 0, previous = 0, fresh = 0;
    const auto began = std::chrono::steady_clock::now();
    for (int kill = 1; kill <= s.kills; ++kill) {
        if (!MarkProgress(data, kill)) return Fail("the store could not be marked", kill, s);
        const std::string before = ReadFile(data / "preferences.json");
        pid_t pid = Start(s, run);
        std::this_thread::sleep_for(std::chrono::microseconds(delayUs(random)));
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        if (!WIFSIGNALED(status))
            return Fail("the game ended before it was killed: " + ReadFile(s.folder / "err"), kill, s);
        if (fs::exists(data / "preferences.json.new")) ++inFlush;
        if (std::string problem = CheckStore(data, kill); !problem.empty()) return Fail(problem, kill, s);
        if (ReadFile(data / "preferences.json") == before)
            ++previous;
        else
            ++fresh;
        const std::string err = ReadFile(s.folder / "err");
        if (err.find("unreadable") != std::string::npos)
            return Fail("the game found its store unreadable: " + err, kill, s);
    }

    // The next start after the last kill runs and ends as usual, with the progress in place.
    if (!EndsNormally(Start(s, {"--headless", "--seconds", "1", "--data-dir", data.string()})))
        return Fail("the start after the last kill failed", s.kills, s);
    if (std::string problem = CheckStore(data, s.kills); !problem.empty()) return Fail(problem, s.kills, s);

    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    std::printf(
        "crash_injection: %d kills survived in %.1f s: %d inside a flush, %d found the previous \"Save\", %d the new "
        "one\n",
        s.kills, seconds, inFlush, previous, fresh);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    Settings s;
    if (!ParseArgs(argc, argv, s)) {
        std::fprintf(stderr,
                     "Usage: crash_injection --game PATH [--records] [--kills N] [--seed S] [--max-delay-ms M] "
                     "[--folder DIR]\n");
        return 2;
    }
    const bool ownFolder = s.folder.empty();
    if (ownFolder) {
        std::string pattern = (fs::temp_directory_path() / "hearthold-crash-XXXXXX").string();
        s.folder = ::mkdtemp(pattern.data());
    }
    const fs::path data = s.folder / "data";
    fs::remove_all(data);
    fs::create_directories(data);
    const int result = s.records ? crash::RunRecordKills(s) : RunStoreKills(s);
    if (result == 0 && ownFolder) fs::remove_all(s.folder);
    return result;
}
