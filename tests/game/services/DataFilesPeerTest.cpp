// The record files against a real .NET peer: a small C# program (peer/NrbfPeer.cs) built with
// mono into an assembly of the game's library name, reading the files we write with
// BinaryFormatter and writing files for us to read. Skipped only where mono is not installed.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "../../engine/storage/TempDataFolder.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/storage/DataPath.h"
#include "engine/storage/RecordFile.h"
#include "game/services/DataManager.h"

// POSIX leaves this declaration to the program; it hands the child this process's environment.
extern char** environ;

using game::DataManager;
using testing_support::TempDataFolder;

namespace {

// Runs `argv` without a shell; its standard output, or nullopt when it could not run or failed.
std::optional<std::string> RunProgram(std::vector<std::string> argv) {
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) return std::nullopt;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child writes its standard output into the pipe and has no use for the read end.
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 1);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    // The spawn call wants mutable pointers with a null at the end. They point into argv's own
    // strings, which is why argv is taken by value and must not change until the call is done.
    std::vector<char*> args;
    for (auto& a : argv) args.push_back(a.data());
    args.push_back(nullptr);
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    // The parent's write end is closed right after this: while it stayed open, the read loop would
    // never see the end of the output.
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeFds[1]);
    std::string out;
    char buffer[4096];
    // Reads to the end before waiting for the child; the other way round, a child that filled the
    // pipe would block while we waited for it to exit.
    for (ssize_t n; rc == 0 && (n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0;) out.append(buffer, n);
    ::close(pipeFds[0]);
    // No child exists after a failed spawn, so there is nothing to wait for.
    if (rc != 0) return std::nullopt;
    int status = 0;
    ::waitpid(pid, &status, 0);
    // Output alone is not success: a child killed by a signal or ending with a nonzero code counts
    // as failed.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
    return out;
}

bool OnPath(const char* program) {
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/bin:/bin";
    // For "/usr/bin:/bin", start is 0 and end 8, then start is 9 and end 13; start becomes 14,
    // past the size of 13, and the loop ends.
    for (std::size_t start = 0; start <= dirs.size();) {
        std::size_t end = dirs.find(':', start);
        if (end == std::string::npos) end = dirs.size();
        if (::access((dirs.substr(start, end - start) + "/" + program).c_str(), X_OK) == 0) return true;
        start = end + 1;
    }
    return false;
}

// "Name, Version=1.2.3.4, ..." -> the assembly's file name and version.
std::pair<std::string, std::string> LibraryParts(const std::string& library) {
    const std::string name = library.substr(0, library.find(','));
    // The name must contain "Version=", as the arithmetic below builds on its position.
    const std::size_t v = library.find("Version=");
    const std::string version = library.substr(v + 8, library.find(',', v) - v - 8);
    return {name, version};
}

class DataFilesPeerTest : public ::testing::Test {
   protected:
    // Runs once for the whole suite, so the peer is compiled one time and shared by the tests.
    static void SetUpTestSuite() {
        // An empty buildDir is the sign by which SetUp skips the tests.
        if (!OnPath("mono") || !OnPath("mcs")) return;
        std::string pattern = (std::filesystem::temp_directory_path() / "hearthold-peer-XXXXXX").string();
        // mkdtemp writes the final name over the X's in place, hence the mutable string.
        buildDir() = mkdtemp(pattern.data());
        const auto [name, version] = LibraryParts(game::DataFilesLibrary);
        // BinaryFormatter finds types by assembly name and version, so the peer has to carry the
        // version that our files name.
        TempDataFolder::Write(buildDir() / "Version.cs",
                              "[assembly: System.Reflection.AssemblyVersion(\"" + version + "\")]\n");
        // The compiler takes the assembly's name from the output file, so this must be the
        // library's name.
        peer() = (buildDir() / (name + ".exe")).string();
        built() = RunProgram(
                      {"mcs", "-nologo", "-out:" + peer(), HEARTHOLD_PEER_SOURCE, (buildDir() / "Version.cs").string()})
                      .has_value();
    }
    static void TearDownTestSuite() {
        // With an error code the removal reports a failure without throwing out of the teardown.
        std::error_code ec;
        if (!buildDir().empty()) std::filesystem::remove_all(buildDir(), ec);
    }
    void SetUp() override {
        if (buildDir().empty()) GTEST_SKIP() << "mono is not installed (apt-get install mono-runtime mono-mcs)";
        // A missing mono skips the test, but a peer that doesn't compile is a failure.
        ASSERT_TRUE(built()) << "the C# peer did not build";
    }
    std::optional<std::string> Peer(const char* command, const std::filesystem::path& dir) {
        return RunProgram({"mono", peer(), command, dir.string()});
    }

    // The suite's setup is static and can't reach fixture members, so the shared state lives in
    // statics made on first use.
    static std::filesystem::path& buildDir() {
        static std::filesystem::path dir;
        return dir;
    }
    static std::string& peer() {
        static std::string p;
        return p;
    }
    static bool& built() {
        static bool b = false;
        return b;
    }

    engine::LogCapture log;
    TempDataFolder folder;
};

TEST_F(DataFilesPeerTest, ThePeerReadsAllThreeFilesWeWrite) {
    engine::DateTime saved;
    {
        engine::World world;
        auto& data = world.CreateScene("Menu").CreateObject("DataManager").AddComponent<DataManager>();
        data.configs = {0, 1};
        data.SaveGameConfigs();
        data.progress.lastCompetedLevel = "Level2";
        data.progress.openedLevels = {"Level1", "Level2"};
        data.SaveGameProgress();
        // Copied out because the world ends with this block.
        saved = data.progress.saveTime;
    }
    ASSERT_EQ(saved.kind, engine::DateTimeKind::Local);
    const auto out = Peer("read", folder.path);
    ASSERT_TRUE(out) << "the peer could not read the files";
    // Two levels with capacity 4: a .NET list takes four slots at its first Add, and the file
    // describes the list with that capacity.
    EXPECT_EQ(*out, "DataVersion 1.0\nGameConfigurations 0 1\nGameProgressData " + std::to_string(saved.ticks) +
                        " Local [Level2] Level1,Level2 capacity 4\n");
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(DataFilesPeerTest, WeReadWhatThePeerWritesAndWriteTheSameBytesForTheSameRecords) {
    ASSERT_TRUE(Peer("write", folder.path));
    game::DataVersion version;
    std::string problem;
    // Read before the data manager exists, because the manager rewrites the version file when it
    // starts.
    const std::string versionBytes = TempDataFolder::Read(folder.path / "DataVersion.dat");
    ASSERT_TRUE(engine::ReadRecordBytes(versionBytes, version, "DataVersion", problem)) << problem;
    EXPECT_EQ(version.major, 3);
    EXPECT_EQ(version.minor, 7);
    const std::string configBytes = TempDataFolder::Read(folder.path / "GameConfigs.dat");
    // Reading and writing again must give the peer's exact bytes, which is stricter than equal
    // values.
    EXPECT_EQ(engine::WriteRecordBytes(version, {"DataVersion", game::DataFilesLibrary}, problem), versionBytes);

    engine::World world;
    auto& data = world.CreateScene("Menu").CreateObject("DataManager").AddComponent<DataManager>();
    EXPECT_EQ(data.configs.soundVolume, 0);
    // 0.5 has an exact float form, so a plain comparison will do.
    EXPECT_EQ(data.configs.musicVolume, 0.5f);
    EXPECT_EQ(engine::WriteRecordBytes(data.configs, {"GameConfigurations", game::DataFilesLibrary}, problem),
              configBytes);
    using namespace std::chrono;
    // Ticks count from .NET's own epoch, so the Unix seconds are shifted by UnixEpochTicks. The
    // time of day adds 36000 + 1800 + 15 = 37815 s. No time zone is applied, as a local DateTime
    // counts wall-clock time.
    const auto day = sys_days{year{2024} / 5 / 17}.time_since_epoch();
    const std::int64_t ticks =
        engine::DateTime::UnixEpochTicks +
        duration_cast<seconds>(day + hours{10} + minutes{30} + seconds{15}).count() * engine::DateTime::TicksPerSecond;
    EXPECT_EQ(data.progress.saveTime, (engine::DateTime{ticks, engine::DateTimeKind::Local}));
    EXPECT_EQ(data.progress.lastCompetedLevel, "Level2");
    // The last name holds a letter that takes two bytes in UTF-8, so a length counted in
    // characters would fail here.
    EXPECT_EQ(data.progress.openedLevels, (std::vector<std::string>{"Level1", "Level2", "Level3 ü"}));
    EXPECT_TRUE(log.Lines().empty());
}

}  // namespace
