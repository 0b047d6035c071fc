// The "Save" text as the game reads it at start: any bytes under the "Save" key of the store,
// loaded by a Data component into a Saver of defaults. After each load:
//   - the game state is the component's asset, and every number the game reads is in range;
//   - what the game would write reads back whole: clean, nothing clamped, the same text again;
//   - the load logged an error exactly when it kept the text aside, and then the kept copy is
//     the text byte for byte (nothing of the player's is lost).
// A broken rule aborts, which libFuzzer reports as a finding; a crash or a hang is one too.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/storage/DataPath.h"
#include "engine/storage/JsonSerializer.h"
#include "engine/storage/Preferences.h"
#include "game/foundation/Data.h"
#include "game/foundation/Saver.h"

namespace {

using engine::Preferences;
using game::Saver;
using game::Game::Data;

[[noreturn]] void Broken(const char* rule) {
    std::fprintf(stderr, "save rule broken: %s\n", rule);
    std::abort();
}

// The defaults of a new game, as the Saver asset in content has them and a little more.
std::unique_ptr<Saver> Defaults() {
    auto s = std::make_unique<Saver>();
    s->soft = 25;
    s->picks = 2;
    game::HeroData hero;
    hero.name = "hero17";
    hero.xp = 3;
    hero.level = 1;
    s->heroes = {hero};
    s->inventory = {"Sword"};
    s->monsterSpawners = {{"Hut1", 0}, {"Hut2", 4}};
    return s;
}

bool InRange(const Saver& s) {
    auto within = [](std::int32_t v, std::int32_t most) { return v >= 0 && v <= most; };
    constexpr std::int32_t kLevel = 1'000'000, kCount = 1'000'000'000;
    if (s.soft < 0 || s.picks < 0) return false;
    for (auto& slot : s.savedSlots)
        if (!within(slot.level, kLevel)) return false;
    for (auto& h : s.heroes)
        if (!within(h.level, kLevel) || !within(h.xp, kCount)) return false;
    for (auto& o : s.obstacles)
        if (!within(o.index, kCount)) return false;
    for (auto& m : s.monsterSpawners)
        if (!within(m.count, kCount)) return false;
    return true;
}

struct Setup {
    Setup() {
        std::string pattern = (std::filesystem::temp_directory_path() / "hearthold-savefuzz-XXXXXX").string();
        folder = ::mkdtemp(pattern.data());
        engine::SetPersistentDataPath(folder);
        engine::Log::SetStderr(false);
    }
    ~Setup() {
        engine::SetPersistentDataPath({});
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    std::filesystem::path folder;
    engine::World world;
    engine::Scene& scene = world.CreateScene("Fuzz");
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Setup setup;
    const std::string text(reinterpret_cast<const char*>(data), size);
    Preferences::DeleteAll();
    Preferences::SetString(Data::SaveKey, text);

    std::unique_ptr<Saver> saver = Defaults();
    engine::LogCapture log;
    engine::GameObject& go = setup.scene.CreateObject("Data");
    go.SetActive(false);
    go.AddComponent<Data>()._saver = saver.get();
    go.SetActive(true);

    if (Data::saver.Get() != saver.get()) Broken("the game state is not the component's asset");
    if (!InRange(*saver)) Broken("a number the game reads is out of range after the load");

    const std::string written = engine::ToJsonText(*saver);
    std::unique_ptr<Saver> again = Defaults();
    engine::OverlayResult back = engine::OverlayJsonText(written, *again);
    if (!back.clean()) Broken("the written text does not read back clean");
    if (!again->ClampNumbers().empty()) Broken("the written text holds numbers out of range");
    if (engine::ToJsonText(*again) != written) Broken("the written text reads back as another text");

    const bool logged = !log.Texts(engine::LogLevel::Error).empty();
    const bool kept = Preferences::HasKey(Data::UnreadableKey);
    if (logged != kept) Broken("an error was logged without keeping the text, or the other way round");
    if (kept && Preferences::GetString(Data::UnreadableKey) != text) Broken("the kept copy is not the text");
    if (!text.empty() && !logged && Preferences::GetString(Data::SaveKey) != text)
        Broken("a readable text was changed by the load");

    engine::Destroy(go);
    setup.world.RunFrames(1);
    Data::saver = nullptr;
    Data::consts = nullptr;
    return 0;
}
