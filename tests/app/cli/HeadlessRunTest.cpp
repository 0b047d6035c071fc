// The hearthold executable run as a player's machine runs it: a child process on copies of the
// content and a data folder of its own, judged by its exit code, its output and what it saved.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void WriteFile(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

// One run of the game in a child process, its output in files of the folder.
class GameProcess {
   public:
    GameProcess(const fs::path& folder, std::vector<std::string> args) : out_(folder / "out"), err_(folder / "err") {
        std::vector<std::string> argv{HEARTHOLD_EXE};
        argv.insert(argv.end(), args.begin(), args.end());
        // Not the output of an earlier run: it would be read as this one's.
        fs::remove(out_);
        fs::remove(err_);
        pid_ = ::fork();
        if (pid_ == 0) {
            std::freopen(out_.c_str(), "w", stdout);
            std::freopen(err_.c_str(), "w", stderr);
            std::vector<char*> raw;
            for (auto& a : argv) raw.push_back(a.data());
            raw.push_back(nullptr);
            ::execv(raw[0], raw.data());
            std::_Exit(127);
        }
    }
    ~GameProcess() {
        if (pid_ > 0 && !waited_) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    // True once the child has written `text` to stdout (false after a minute).
    bool WaitForOutput(const std::string& text) {
        for (int i = 0; i < 6000; ++i) {
            if (Out().find(text) != std::string::npos) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }
    void Signal(int signal) { ::kill(pid_, signal); }
    // The exit code, or 128 + the signal that ended it.
    int Wait() {
        int status = 0;
        ::waitpid(pid_, &status, 0);
        waited_ = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    std::string Out() const { return ReadFile(out_); }
    std::string Err() const { return ReadFile(err_); }

   private:
    fs::path out_, err_;
    pid_t pid_ = -1;
    bool waited_ = false;
};

class HeadlessRunTest : public ::testing::Test {
   protected:
    HeadlessRunTest() {
        std::string pattern = (fs::temp_directory_path() / "hearthold-run-XXXXXX").string();
        folder = ::mkdtemp(pattern.data());
        content = folder / "content";
        data = folder / "data";
        fs::copy(HEARTHOLD_CONTENT_DIR, content, fs::copy_options::recursive);
        fs::create_directories(data);
    }
    ~HeadlessRunTest() override {
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
    // Replaces the first `from` in a content file with `to`.
    void Edit(const std::string& relative, const std::string& from, const std::string& to) {
        std::string text = ReadFile(content / relative);
        auto at = text.find(from);
        ASSERT_NE(at, std::string::npos) << relative << " has no " << from;
        WriteFile(content / relative, text.replace(at, from.size(), to));
    }
    std::vector<std::string> Args(const char* seconds) const {
        return {"--headless", "--seconds", seconds, "--content", content.string(), "--data-dir", data.string()};
    }
    fs::path folder, content, data;
};

TEST_F(HeadlessRunTest, ABadMainSceneOrStateAssetEndsTheRunWithCode2AndNamesTheFile) {
    struct Case {
        const char* what;
        const char* file;
        const char* from;
        const char* to;
    } cases[] = {
        {"unknown component in Main", "scenes/Main.json", R"("type": "EventManager")", R"("type": "Nope")"},
        {"mistyped field of the state asset", "assets/Saver.json", R"("soft": 0)", R"("soft": "lots")"},
        {"number too large for a double in Main", "scenes/Main.json", R"("name": "Data",)",
         R"("name": "Data", "position": [1e400, 0, 0],)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string original = ReadFile(content / c.file);
        Edit(c.file, c.from, c.to);
        GameProcess game(folder, Args("5"));
        EXPECT_EQ(game.Wait(), 2);  // sat in the loading scene and exited 0
        const std::string err = game.Err();
        EXPECT_NE(err.find("hearthold: scene 'Main' could not be loaded: " + (content / c.file).string()),
                  std::string::npos)
            << err;
        WriteFile(content / c.file, original);
    }
}

TEST_F(HeadlessRunTest, AFailedSaveEndsTheRunWithCode3AndSaysSo) {
    // The new file cannot be made where it has to go, as on a full or read-only disk.
    fs::create_directories(data / "preferences.json.new");
    GameProcess game(folder, Args("2"));
    EXPECT_EQ(game.Wait(), 3);
    EXPECT_NE(
        game.Err().find("hearthold: the game state could not be saved to " + (data / "preferences.json").string()),
        std::string::npos)
        << game.Err();

    fs::remove(data / "preferences.json.new");
    GameProcess again(folder, Args("2"));
    EXPECT_EQ(again.Wait(), 0) << again.Err();
    EXPECT_NE(ReadFile(data / "preferences.json").find("\"Save\""), std::string::npos);
}

TEST_F(HeadlessRunTest, QuitSignalsSaveTheGameAndEndTheRun) {
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(signal);
        fs::remove(data / "preferences.json");
        GameProcess game(folder, Args("100000"));
        ASSERT_TRUE(game.WaitForOutput("scene: Main")) << game.Out() << game.Err();
        game.Signal(signal);
        EXPECT_EQ(game.Wait(), 0);  // ended by the signal, the session lost
        EXPECT_NE(game.Out().find("hearthold: quit asked for by signal " + std::to_string(signal)), std::string::npos)
            << game.Out();
        EXPECT_NE(ReadFile(data / "preferences.json").find("\"Save\""), std::string::npos);
    }
}

TEST_F(HeadlessRunTest, EmptyFolderOrSceneArgumentsAreBadArguments) {
    for (const char* option : {"--data-dir", "--scene", "--content"}) {
        SCOPED_TRACE(option);
        GameProcess game(folder, {"--headless", "--seconds", "1", option, ""});
        EXPECT_EQ(game.Wait(), 2);
        EXPECT_NE(game.Err().find("not an empty text"), std::string::npos) << game.Err();
    }
}

}  // namespace
