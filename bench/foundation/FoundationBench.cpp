// The bus against plain calls, and a save against the bare disk write it ends in.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/storage/DataPath.h"
#include "engine/storage/JsonSerializer.h"
#include "engine/storage/Preferences.h"
#include "game/foundation/Data.h"
#include "game/foundation/EventManager.h"

namespace {

class Listener10 : public engine::Component {
   public:
    int heard = 0;
    void OnEnable() override { game::EventManager::StartListening("UserClick", this, &Listener10::UserClick); }
    // Out of line, as a handler in another file would be.
    [[gnu::noinline]] void UserClick(game::EventObject, const std::string* param) { heard += param ? 1 : 2; }
};

struct BusScene {
    BusScene() : scene(world.CreateScene("Bench")) {
        scene.CreateObject("Bus").AddComponent<game::EventManager>();
        for (int i = 0; i < 10; ++i) listeners[i] = &scene.CreateObject("L").AddComponent<Listener10>();
    }
    engine::World world;
    engine::Scene& scene;
    Listener10* listeners[10];
};

void BM_TriggerEvent10Listeners(benchmark::State& state) {
    BusScene s;
    engine::Ref<engine::GameObject> obj(s.listeners[0]->gameObject());
    for (auto _ : state) game::EventManager::TriggerEvent(game::EventNames::UserClick, obj);
    benchmark::DoNotOptimize(s.listeners[9]->heard);
}
BENCHMARK(BM_TriggerEvent10Listeners);

void BM_DirectCalls10Listeners(benchmark::State& state) {
    BusScene s;
    engine::Ref<engine::GameObject> obj(s.listeners[0]->gameObject());
    for (auto _ : state) {
        for (Listener10* l : s.listeners) {
            benchmark::DoNotOptimize(l);
            l->UserClick(obj, nullptr);
        }
    }
    benchmark::DoNotOptimize(s.listeners[9]->heard);
}
BENCHMARK(BM_DirectCalls10Listeners);

// A settled game: a full castle, a band of heroes, a map half cleared.
void FillSaver(game::Saver& s) {
    s.soft = 123456;
    s.picks = 7;
    for (const char* b : {"Castle", "Mill", "House", "Barracks"}) s.savedSlots.emplace_back(b, 5);
    for (int i = 0; i < 12; ++i) s.heroes.push_back({"hero" + std::to_string(1000 + i), 0, 340, 6, "Sword", "Mail"});
    for (int i = 0; i < 20; ++i) s.obstacles.emplace_back("Rock" + std::to_string(i));
    for (int i = 0; i < 30; ++i) s.inventory.push_back("Item" + std::to_string(i % 7));
    for (int i = 0; i < 8; ++i) s.monsterSpawners.push_back({"Hut" + std::to_string(i + 1), i * 3});
    s.showHandCastleButton = s.clickCastleButton = s.clickUpgradeButton = true;
}

struct SaveFolder {
    SaveFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "hearthold-bench-XXXXXX").string();
        path = mkdtemp(pattern.data());
        engine::SetPersistentDataPath(path);
    }
    ~SaveFolder() {
        engine::SetPersistentDataPath({});
        std::filesystem::remove_all(path);
    }
    std::filesystem::path path;
};

void BM_SaveSaverToStorage(benchmark::State& state) {
    engine::LogCapture quiet;
    SaveFolder folder;
    engine::World world;
    auto& scene = world.CreateScene("Bench");
    game::Saver saver;
    FillSaver(saver);
    auto& go = scene.CreateObject("Data");
    go.SetActive(false);
    auto& data = go.AddComponent<game::Game::Data>();
    data._saver = &saver;
    go.SetActive(true);
    for (auto _ : state) {
        data.SaveDataToPreferences();
        engine::Preferences::Flush();
    }
    state.counters["bytes"] = static_cast<double>(engine::Preferences::Store().ToText().size());
}
BENCHMARK(BM_SaveSaverToStorage)->Unit(benchmark::kMicrosecond);

// Where a save's time goes when it is not the disk.
void BM_SerialiseSaver(benchmark::State& state) {
    game::Saver saver;
    FillSaver(saver);
    for (auto _ : state) benchmark::DoNotOptimize(engine::ToJsonText(saver));
}
BENCHMARK(BM_SerialiseSaver)->Unit(benchmark::kMicrosecond);

void BM_RawWriteAndSyncOfTheSameBytes(benchmark::State& state) {
    engine::LogCapture quiet;
    SaveFolder folder;
    game::Saver saver;
    FillSaver(saver);
    // The very bytes the store writes for this save.
    engine::Preferences::SetString("Save", engine::ToJsonText(saver));
    const std::string bytes = engine::Preferences::Store().ToText();
    const std::string file = (folder.path / "raw.json").string();
    for (auto _ : state) {
        int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) state.SkipWithError("write");
        ::fsync(fd);
        ::close(fd);
    }
    state.counters["bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_RawWriteAndSyncOfTheSameBytes)->Unit(benchmark::kMicrosecond);

}  // namespace
