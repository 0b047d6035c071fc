// hearthold: runs the game from its content folder.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "Demo.h"
#include "FrontEnd.h"
#include "Options.h"
#include "SaveCommand.h"
#include "ScriptRunner.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioOutput.h"
#include "engine/audio/AudioSource.h"
#include "engine/camera/Camera.h"
#include "engine/content/Content.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/di/SceneContext.h"
#include "engine/input/Input.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/services/UrlOpener.h"
#include "engine/storage/DataPath.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/UiPointer.h"
#include "engine/window/DesktopUrlOpener.h"
#include "engine/window/SdlAudio.h"
#include "game/castle/CastleTypes.h"
#include "game/combat/CombatTypes.h"
#include "game/foundation/FoundationTypes.h"
#include "game/heroes/HeroPanelTypes.h"
#include "game/heroes/HeroTypes.h"
#include "game/inventory/InventoryTypes.h"
#include "game/level/LevelTypes.h"
#include "game/monsters/MonsterTypes.h"
#include "game/services/ServiceTypes.h"

namespace {

// Turns a command line into one run of the game. A save command goes to its own handler; otherwise
// main parses the options and Run prepares folders, window, sound, types and world, then loads the
// first scene. Frames then come from one of three loops: a script, the window, or a plain headless
// loop of fixed steps. All three share one Reporter, and all end in the same shutdown sequence.
constexpr int kBadUsage = 2;

const char* DefaultScene(const engine::Content& content) {
    // The game starts in its loading scene once the content has one.
    return content.HasScene("Loading") ? "Loading" : "Demo";
}

void RegisterTypes() {
    app::RegisterDemoTypes();
    engine::RegisterPhysicsTypes();
    engine::RegisterNavTypes();
    engine::RegisterAnimTypes();
    engine::RegisterRenderTypes();
    engine::RegisterAudioTypes();
    engine::RegisterCameraTypes();
    engine::RegisterDiTypes();
    game::RegisterFoundationTypes();
    game::RegisterCombatTypes();
    game::RegisterCastleTypes();
    game::RegisterHeroTypes();
    game::RegisterHeroPanelTypes();
    game::RegisterServiceTypes();
    game::RegisterMonsterTypes();
    game::RegisterLevelTypes();
    Kervan::RegisterInventoryTypes();
}

// Prints scene changes and background load progress, so a headless run shows where it is.
class Reporter {
   public:
    // Compares this frame's scenes and loads with what was last printed and prints only the
    // differences. Scene names are joined into one string, so a scene that joins or leaves changes
    // it and gives one new line, such as "Loading, Demo".
    void Frame(engine::World& world) {
        std::string scenes;
        for (auto& s : world.Scenes()) {
            if (s->name() == "DontDestroyOnLoad") continue;
            scenes += (scenes.empty() ? "" : ", ") + s->name();
        }
        if (scenes != scenes_) {
            scenes_ = scenes;
            std::printf("[%7.2f s] scene: %s\n", engine::Time::time(), scenes.c_str());
        }
        for (auto& op : world.AsyncLoads()) {
            // Adding 0.5 before the cast, which truncates, rounds to the nearest percent: 0.426
            // gives 43.1 and so 43. A later 0.429 gives 43 as well and prints nothing.
            int percent = static_cast<int>(op->progress() * 100 + 0.5f);
            if (op->sceneName() == loading_ && percent == percent_) continue;
            loading_ = op->sceneName();
            percent_ = percent;
            std::printf("[%7.2f s] loading %s: %d%%%s\n", engine::Time::time(), loading_.c_str(), percent,
                        op->isDone() ? " (activated)" : "");
        }
    }

   private:
    std::string scenes_;
    std::string loading_;
    int percent_ = -1;
};

// Returns 0 after a normal run, 1 when a window that was asked for cannot open, and 2 for an
// unusable folder, looks, script, scene or screenshot. A script run can also end with its own
// code.
int Run(const app::Options& options) {
    std::filesystem::path contentDir = options.contentDir.empty() ? HEARTHOLD_CONTENT_DIR : options.contentDir;
    if (!std::filesystem::is_directory(contentDir)) {
        std::fprintf(stderr, "hearthold: content folder '%s' does not exist\n", contentDir.string().c_str());
        return kBadUsage;
    }
    if (!options.dataDir.empty()) {
        std::error_code ec;
        // A folder that already exists is no error here; the second test catches a path that is
        // there but is not a folder.
        std::filesystem::create_directories(options.dataDir, ec);
        if (ec || !std::filesystem::is_directory(options.dataDir)) {
            std::fprintf(stderr, "hearthold: cannot use '%s' as the data folder\n", options.dataDir.c_str());
            return kBadUsage;
        }
        engine::SetPersistentDataPath(options.dataDir);
    }

    // A window when asked for, or when there is a display to show it on; headless otherwise.
    bool display = std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
    // A script plays on the headless clock.
    bool windowed = options.script.empty() && (options.window || (!options.headless && display));
    engine::SpriteLooks looks;
    // A headless run without a screenshot skips the looks, so a fault in them cannot stop it.
    if ((windowed || !options.screenshot.empty()) && !app::LoadLooks(contentDir, looks)) return kBadUsage;
    engine::Screen::SetSize(options.width, options.height);
    std::unique_ptr<engine::GameWindow> window;
    if (windowed) {
        std::string error;
        window = engine::GameWindow::Open("Hearthold", options.width, options.height, looks, error);
        // Failure is fatal only when the window was asked for. A window tried just because a
        // display exists falls back to headless, which is why the code below tests window and no
        // longer windowed.
        if (!window && options.window) {
            std::fprintf(stderr, "hearthold: %s\n", error.c_str());
            return 1;
        }
        if (!window) std::printf("hearthold: %s; running headless\n", error.c_str());
    } else if (!options.headless && options.script.empty()) {
        std::printf("hearthold: no display; running headless\n");
    }
    if (window) {
        // Sound and the mail link belong to the window; a headless run records the one and
        // prints the other.
        std::string error;
        // A null result means no sound device could be opened; the game goes on without one.
        if (auto sound = engine::SdlAudioOutput::Open(error))
            engine::Audio::Use(std::move(sound));
        else
            std::printf("hearthold: %s; playing without sound\n", error.c_str());
        engine::services::UrlOpener::Use(std::make_unique<engine::DesktopUrlOpener>());
    }

    RegisterTypes();
    app::Script script;
    if (!options.script.empty()) {
        std::string error;
        if (!app::LoadScript(options.script, script, error)) {
            std::fprintf(stderr, "hearthold: %s\n", error.c_str());
            return kBadUsage;
        }
    }
    // Seeded before the first scene loads, so random draws made during loading follow from the
    // seed too.
    engine::Random::Seed(options.seed);
    // content and realClock are declared before world, so they are destroyed after it; world takes
    // its scenes from the one and may point to the other.
    engine::Content content(contentDir);
    engine::RealClock realClock;
    engine::World world(window ? &realClock : nullptr);
    engine::UiPointer::Of(world);  // the pointer's input, and what it does to buttons
    world.SetSceneSource(content.Scenes(8));

    std::string scene = options.scene.empty() ? DefaultScene(content) : options.scene;
    try {
        world.LoadSceneNow(scene);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "hearthold: %s\n", e.what());
        return kBadUsage;
    }

    Reporter reporter;
    std::int64_t frames = 0;
    int result = 0;
    if (!options.script.empty()) {
        // Only a script sets the result; the other two loops leave it at 0.
        app::ScriptRun run = app::PlayScript(
            script, world, engine::Input::Of(world), options.frameSeconds, [&] { reporter.Frame(world); }, std::cout,
            std::cerr);
        frames = run.frames;
        result = run.exitCode;
    } else if (window) {
        frames = app::RunWindowed(world, *window, options, [&] { reporter.Frame(world); });
    } else {
        // The small slack absorbs rounding in summed steps. Ten steps of 0.1 add up to
        // 0.9999999999999999 in doubles, which without it would count as less than 1 and cost an
        // eleventh frame.
        while (world.time().realtime + 1e-9 < options.seconds) {
            world.Advance(options.frameSeconds);
            reporter.Frame(world);
            ++frames;
        }
    }
    // Taken before Quit, while the world is still running. A failure is only remembered here, so
    // the state is still written, and it then overrides the script's exit code.
    bool pictured = options.screenshot.empty() || app::SaveScreenshot(world, looks, options);
    world.Quit();                  // the game state is written on quit...
    engine::Preferences::Flush();  // ...and reaches the disk here
    engine::Audio::Use(nullptr);
    std::printf("hearthold: ran %lld frames, %.2f s of game time\n", static_cast<long long>(frames), world.time().time);
    if (!pictured) return kBadUsage;
    return result;
}

}  // namespace

int main(int argc, char** argv) {
    // Must stay ahead of any output, since setvbuf may only be called before other operations on
    // the stream.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);  // progress lines interleave with the log on stderr
    std::vector<std::string> args(argv + 1, argv + argc);
    // Tested before ParseOptions, so a save command's arguments are never read as game options.
    // Dropping the first word needs a non-empty list, so IsSaveCommand has to be false for an
    // empty one.
    if (app::IsSaveCommand(args))
        return app::RunSaveCommand(std::vector<std::string>(args.begin() + 1, args.end()), std::cin, std::cout,
                                   std::cerr);
    std::string error;
    auto options = app::ParseOptions(args, error);
    if (!options) {
        std::fprintf(stderr, "hearthold: %s\n%s", error.c_str(), app::Usage());
        return kBadUsage;
    }
    // Help that was asked for goes to stdout with exit code 0, unlike the usage text after a bad
    // option.
    if (options->help) {
        std::printf("Hearthold: a castle settlement, its heroes and the monsters in their huts.\n\n%s", app::Usage());
        return 0;
    }
    return Run(*options);
}
