/*
 * Plays the game for hours of its own clock with seeded random taps, and checks that peak memory
 * grows no more than a set share after the first hour. RunSoak sets up the data folder, screen and
 * seeds, then has a Soak start the world and play it. Its loop lets some time pass, does one
 * random thing and reports the full hours. When the game quits itself, Frame ends the world and
 * starts another, while the time played and the counts go on. The exit code is 2 when the run
 * cannot start and 1 when memory grew too much.
 */
#include "Soak.h"

#include <stdlib.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>
#include <random>

#include "GameTypes.h"
#include "engine/camera/Camera.h"
#include "engine/content/Content.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Sanitizers.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/storage/DataPath.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiPointer.h"
#include "engine/ui/UiRaycast.h"
#include "game/monsters/MonsterView.h"

namespace app {
namespace {

namespace fs = std::filesystem;

constexpr double kSecondsPerHour = 3600;

// What a player taps most: the interface's buttons and the things on the map.
const char* const kButtons[] = {"UI/HeroButton", "UI/CastleButton", "UI/MonsterPanel/Fight",
                                "Castle/BuildPopUp/BuildButton"};
const char* const kObjects[] = {"Castle/Generator/Coin", "Castle"};

// The process's resident memory and its peak, in KiB, from /proc.
void Memory(long& rssKb, long& peakKb) {
    // Both stay 0 when the file or its lines are missing, and RunSoak takes a first-hour peak of 0
    // as no growth.
    rssKb = peakKb = 0;
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) rssKb = std::atol(line.c_str() + 6);
        if (line.rfind("VmHWM:", 0) == 0) peakKb = std::atol(line.c_str() + 6);
    }
}

// Takes the whole text or nothing: "24h" leaves a letter over, and "inf" is parsed but is not
// finite. The caller's out may have been written even when this returns false.
bool ParseDouble(const std::string& text, double& out) {
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && p == text.data() + text.size() && std::isfinite(out);
}

class Soak {
   public:
    Soak(const SoakOptions& options, engine::Content& content, std::ostream& out)
        : options_(options), content_(content), out_(out), random_(options.seed) {}

    // False with `error` set when the game cannot start.
    bool Start(std::string& error) {
        world_ = std::make_unique<engine::World>();
        engine::UiPointer::Of(*world_);
        world_->SetSceneSource(content_.Scenes(8));
        try {
            world_->LoadSceneNow(content_.HasScene("Loading") ? "Loading" : "Demo");
        } catch (const std::exception& e) {
            error = e.what();
            return false;
        }
        return true;
    }

    // The game's end as at the end of a run: it is saved on quit.
    void Stop() {
        if (!world_) return;
        // Read while the world still exists, as its realtime goes with it. A world that ends at
        // 5000 s makes this 5000, and 10 s into the next one Played() gives 5010.
        playedBefore_ = Played();
        // Quitting saves the game, so the flush has to follow it.
        world_->Quit();
        engine::Preferences::Flush();
        world_.reset();
    }

    SoakResult Run() {
        const double end = options_.hours * kSecondsPerHour;
        double nextHour = kSecondsPerHour;
        while (Played() + 1e-9 < end) {
            Play(Uniform(0.3, 4.0));
            const double roll = Uniform(0, 1);
            // Shares of one roll: 2 % pauses, 43 % taps anywhere, 35 % buttons, 10 % named objects
            // and 10 % monsters. A roll of 0.85 passes the first three bounds and taps a named
            // object.
            if (roll < 0.02)
                Pause(Uniform(1, 30));
            else if (roll < 0.45)
                TapScreen();
            else if (roll < 0.8)
                TapButton(kButtons[Pick(std::size(kButtons))]);
            else if (roll < 0.9)
                TapObject(world_->Find(kObjects[Pick(std::size(kObjects))]));
            else
                TapMonster();
            // Hours are reported as they are passed, the last one included if the run is a whole
            // number of hours. A run of 1.5 hours gives one report; half an hour gives none, and
            // so no first-hour figures.
            while (Played() + 1e-9 >= nextHour && nextHour <= end) {
                Hour(nextHour);
                nextHour += kSecondsPerHour;
            }
        }
        result_.gameHours = Played() / kSecondsPerHour;
        Stop();
        // Measured after Stop, so the current memory is without the world, while the peak takes in
        // the final save and shutdown.
        Memory(result_.rssKbAtEnd, result_.peakKbAtEnd);
        return result_;
    }

   private:
    double Played() const { return playedBefore_ + (world_ ? world_->time().realtime : 0); }
    double Uniform(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(random_); }
    // n must be at least 1, as n - 1 would wrap round at 0; TapMonster checks for an empty list
    // first.
    std::size_t Pick(std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(random_); }

    void Frame() {
        // May replace world_, so a pointer to one of the world's objects must not be used after a
        // Frame; Play and Tap go back to world_ instead.
        world_->Advance(options_.frameSeconds);
        ++result_.frames;
        if (!world_->quitting()) return;
        // The player quit from the menu: the game is started again, as they would.
        Stop();
        std::string error;
        if (!Start(error)) out_ << "soak: the game does not start again: " << error << '\n';
        ++result_.restarts;
    }
    void Play(double seconds) {
        const double until = Played() + seconds;
        while (Played() + 1e-9 < until) Frame();
    }

    void Hour(double at) {
        long rss = 0, peak = 0;
        Memory(rss, peak);
        // The exact comparison holds because Run passes this same constant, unchanged, for the
        // first hour.
        if (at == kSecondsPerHour) {
            result_.rssKbAfterFirstHour = rss;
            result_.peakKbAfterFirstHour = peak;
        }
        std::string scenes;
        for (auto& s : world_->Scenes())
            if (s->name() != "DontDestroyOnLoad") scenes += (scenes.empty() ? "" : ", ") + s->name();
        char line[200];
        std::snprintf(line, sizeof line,
                      "soak: hour %.0f, %lld frames, %lld taps, %lld pauses, rss %ld KiB, peak %ld KiB, scenes: ",
                      at / kSecondsPerHour, static_cast<long long>(result_.frames),
                      static_cast<long long>(result_.taps), static_cast<long long>(result_.pauses), rss, peak);
        out_ << line << scenes << '\n';
        out_.flush();
    }

    // The application in the background for a while: no frames, and the store is flushed.
    void Pause(double seconds) {
        world_->Pause(true);
        engine::Preferences::Flush();
        world_->manualClock()->Advance(seconds);
        world_->Pause(false);
        ++result_.pauses;
    }

    void Tap(engine::Vec2 at) {
        // A point off the screen is dropped without a frame or a count, so taps counts the presses
        // really sent, whatever they hit.
        if (at.x < 0 || at.y < 0 || at.x > static_cast<float>(engine::Screen::width()) ||
            at.y > static_cast<float>(engine::Screen::height()))
            return;
        engine::Input::Of(*world_).PressPointer(0, at);
        Frame();
        // Input is looked up again because the frame between may have ended this world and started
        // another.
        engine::Input::Of(*world_).ReleasePointer(0, at);
        Frame();
        ++result_.taps;
    }
    void TapScreen() {
        // Braces fix the order of the two draws, x and then y, so the seed's numbers go to the
        // same coordinates.
        Tap({static_cast<float>(Uniform(0, engine::Screen::width())),
             static_cast<float>(Uniform(0, engine::Screen::height()))});
    }
    void TapButton(const char* name) {
        engine::GameObject* go = world_->Find(name);
        engine::Vec2 at;
        // A button that is missing or has no point on the screen is no failure here: the turn
        // passes without a tap.
        if (go && go->GetComponent<engine::Button>() && engine::UiScreenPoint(*go, at)) Tap(at);
    }
    // Where a finger sees the object: the middle of its tap area.
    void TapObject(engine::GameObject* go) {
        const engine::Camera* camera = engine::Camera::main();
        if (!go || !camera) return;
        engine::Vec3 point = go->transform().position();
        if (auto collider = go->GetComponent<engine::Collider2D>(); collider && collider->isActiveAndEnabled())
            point = engine::Vec3(collider->worldCenter().x, collider->worldCenter().y, point.z);
        Tap(camera->WorldToScreenPoint(point).xy());
    }
    void TapMonster() {
        auto monsters = world_->FindObjectsOfType<game::MonsterView>();
        if (!monsters.empty()) TapObject(&monsters[Pick(monsters.size())]->gameObject());
    }

    const SoakOptions& options_;
    engine::Content& content_;
    std::unique_ptr<engine::World> world_;
    double playedBefore_ = 0;  // in the worlds before this one
    std::ostream& out_;
    // Apart from engine::Random, which RunSoak gives the same seed, so draws made there don't
    // shift the choice of taps.
    std::mt19937_64 random_;
    SoakResult result_;
};

}  // namespace

const char* SoakUsage() {
    return "usage: hearthold_soak [--hours H] [--seed N] [--frame S] [--content DIR] [--data-dir DIR]\n"
           "  --hours H      game hours to play (default 24)\n"
           "  --seed N       seed of the taps and of the game (default 1)\n"
           "  --frame S      seconds a frame (default 1/60)\n"
           "  --content DIR  the content folder (default the built-in one)\n"
           "  --data-dir DIR the saved game's folder (default a fresh temporary one, removed after)\n";
}

std::optional<SoakOptions> ParseSoakOptions(const std::vector<std::string>& args, std::string& error) {
    SoakOptions o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Options come in pairs, so a last word without a partner is refused before its name is
        // looked at.
        if (i + 1 >= args.size()) {
            error = "'" + a + "' is not an option or wants a value";
            return std::nullopt;
        }
        const std::string& v = args[++i];
        double number = 0;
        // A known option with a value out of range fails its condition and falls through to the
        // last branch, so "--hours 0" is reported as a bad option. A repeated option overwrites
        // the earlier one.
        if (a == "--hours" && ParseDouble(v, number) && number > 0 && number <= 1000) {
            o.hours = number;
        } else if (a == "--seed" && ParseDouble(v, number) && number >= 0 && number < 1e18 &&
                   number == std::floor(number)) {
            o.seed = static_cast<std::uint64_t>(number);
        } else if (a == "--frame" && ParseDouble(v, number) && number >= 0.001 && number <= 1) {
            o.frameSeconds = number;
        } else if (a == "--content") {
            o.contentDir = v;
        } else if (a == "--data-dir") {
            o.dataDir = v;
        } else {
            error = "bad option '" + a + " " + v + "'";
            return std::nullopt;
        }
    }
    return o;
}

SoakResult RunSoak(const SoakOptions& options, const std::string& builtInContent, std::ostream& out,
                   std::ostream& err) {
    SoakResult result;
    const fs::path contentDir = options.contentDir.empty() ? fs::path(builtInContent) : fs::path(options.contentDir);
    fs::path dataDir = options.dataDir;
    const bool ownData = dataDir.empty();
    if (ownData) {
        // mkdtemp replaces the six X's in place, so it needs a writable string, which then holds
        // the folder's name.
        std::string pattern = (fs::temp_directory_path() / "hearthold-soak-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) {
            err << "hearthold_soak: cannot make a data folder\n";
            result.exitCode = 2;
            return result;
        }
        dataDir = pattern;
    }
    std::error_code ec;
    fs::create_directories(dataDir, ec);
    // Has to come before the world starts, so that the game plays with the data of this folder.
    engine::SetPersistentDataPath(dataDir);
    // A day of play logs far more than anyone reads; failures show in the exit code.
    engine::Log::SetStderr(false);
    engine::Screen::SetSize(540, 960);
    RegisterGameTypes();
    engine::Random::Seed(options.seed);
    {
        engine::Content content(contentDir);
        // Soak keeps a reference to content, so content is declared first and destroyed last. The
        // block ends both before the data folder is removed.
        Soak soak(options, content, out);
        std::string error;
        if (!soak.Start(error)) {
            err << "hearthold_soak: " << error << '\n';
            result.exitCode = 2;
            return result;
        }
        result = soak.Run();
    }
    engine::Log::FlushRepeats();
    if (ownData) fs::remove_all(dataDir, ec);

    // Growth as a share of the first hour's peak: 200000 KiB then and 210000 KiB at the end give
    // 0.05, printed as +5.0 %. Without a first-hour figure it is 0.
    const double grown =
        result.peakKbAfterFirstHour > 0
            ? static_cast<double>(result.peakKbAtEnd) / static_cast<double>(result.peakKbAfterFirstHour) - 1
            : 0;
    char line[200];
    std::snprintf(line, sizeof line,
                  "soak: %.2f game hours, %lld frames, %lld taps, %lld pauses, %lld restarts; peak %ld KiB after hour "
                  "1, %ld KiB at "
                  "the end (%+.1f %%); rss %ld -> %ld KiB\n",
                  result.gameHours, static_cast<long long>(result.frames), static_cast<long long>(result.taps),
                  static_cast<long long>(result.pauses), static_cast<long long>(result.restarts),
                  result.peakKbAfterFirstHour, result.peakKbAtEnd, grown * 100, result.rssKbAfterFirstHour,
                  result.rssKbAtEnd);
    out << line;
    // The address sanitizer keeps freed blocks aside in a quarantine of its own and pads every
    // block, so its peak memory says nothing about ours: there only the crash and leak checks hold.
    if (engine::detail::kAddressSanitizer) {
        out << "soak: memory bound not checked under the address sanitizer\n";
    } else if (grown > options.growth) {
        err << "hearthold_soak: the peak memory grew by more than " << options.growth * 100 << " % after hour 1\n";
        result.exitCode = 1;
    }
    return result;
}

}  // namespace app
