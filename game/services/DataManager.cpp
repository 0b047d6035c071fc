/*
 * Loads three records into memory once, when the first manager is created, and from then on writes
 * them out only when asked. Other code changes the public records and then calls the matching
 * save; a change without a save lasts only as long as the object. A duplicate manager is destroyed
 * before it reads or writes a file.
 */
#include "game/services/DataManager.h"

#include <filesystem>

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/storage/DataPath.h"
#include "engine/storage/RecordFile.h"

namespace game {

engine::Ref<DataManager> DataManager::instance;

namespace {
constexpr engine::RecordClass kVersion{"DataVersion", DataFilesLibrary};
constexpr engine::RecordClass kProgress{"GameProgressData", DataFilesLibrary};
constexpr engine::RecordClass kConfigs{"GameConfigurations", DataFilesLibrary};
}  // namespace

void DataManager::Messages(engine::MessageTable& m) { m.On("DeleteGameProgress", &DataManager::DeleteGameProgress); }

// Plain joining, so the file name must bring its own leading slash: "/data/app" and
// "/GameProgress.dat" give "/data/app/GameProgress.dat".
std::string DataManager::PathOf(const std::string& file) const { return engine::PersistentDataPath().string() + file; }

void DataManager::OnCreate() {
    if (!instance) {
        instance = this;
        if (auto* world = engine::World::CurrentOrNull()) world->DontDestroyOnLoad(gameObject());
        UpdateDataVersion();
        LoadProgress();
        LoadSettings();
    } else if (instance.Get() != this) {
        engine::Destroy(gameObject());
    }
}

void DataManager::OnDestroy() {
    // A duplicate being destroyed must not clear the pointer to the first manager.
    if (instance.Get() == this) instance = nullptr;
}

void DataManager::UpdateDataVersion() {
    // What an older build wrote is read (and set aside if it is unreadable) but not used.
    DataVersion old;
    engine::LoadRecordFile(PathOf(dataVersionFile), kVersion.name, old);
    // The old file was read into a separate record, so what is written here is still this build's
    // own version.
    engine::SaveRecordFile(PathOf(dataVersionFile), kVersion, dataVersion);
}

void DataManager::LoadProgress() { engine::LoadRecordFile(PathOf(gameProgressFile), kProgress.name, progress); }

void DataManager::LoadSettings() { engine::LoadRecordFile(PathOf(gameConfigsFile), kConfigs.name, configs); }

void DataManager::SaveGameProgress() {
    progress.saveTime = engine::DateTime::Now();
    engine::SaveRecordFile(PathOf(gameProgressFile), kProgress, progress);
}

void DataManager::SaveGameConfigs() { engine::SaveRecordFile(PathOf(gameConfigsFile), kConfigs, configs); }

void DataManager::DeleteGameProgress() {
    std::error_code ec;
    std::filesystem::remove(PathOf(gameProgressFile), ec);
    // Memory is reset along with the file; otherwise the next save would write the old progress
    // back.
    progress = GameProgressData{};
    engine::Log::Info("Saved game progress deleted");
}

}  // namespace game
