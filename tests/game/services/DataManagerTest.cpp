/*
 * Starts short runs of the game over one temporary folder and checks what the data manager loads,
 * writes, sets aside and deletes. Ending one run and making another stands for a restart, since
 * the folder outlives both and only the files carry data across. Tests also read the files
 * directly, to tell what was written from what is merely held in memory. The last test follows a
 * volume switch from the panel to the file, the sound source and the next run.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "../../engine/storage/TempDataFolder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/storage/RecordFile.h"
#include "game/services/AudioManager.h"
#include "game/services/DataManager.h"
#include "game/services/VolumeControl.h"

using engine::LogLevel;
using game::DataManager;
using testing_support::TempDataFolder;

namespace {

// One run of the game as far as the files go: a world whose scene holds the data manager
// and, when asked, the settings panel with its two switches.
struct GameRun {
    explicit GameRun(bool panel = false) {
        // The manager loads its files as it is added, with no frame needed, so files meant for a
        // run must be in the folder before the run is made.
        scene.CreateObject("DataManager").AddComponent<DataManager>();
        if (!panel) return;
        auto& go = scene.CreateObject("Settings");
        // Kept off until its four objects are set, so that the panel doesn't come on with empty
        // fields.
        go.SetActive(false);
        volume = &go.AddComponent<game::VolumeControl>();
        for (auto [field, name] : {std::pair{&volume->soundOn, "SoundOn"},
                                   {&volume->soundOff, "SoundOff"},
                                   {&volume->musicOn, "MusicOn"},
                                   {&volume->musicOff, "MusicOff"}})
            *field = &scene.CreateObject(name, &go.transform());
        go.SetActive(true);
        // The panel shows the loaded settings after this frame.
        world.RunFrames(1);
    }
    DataManager& data() { return *DataManager::instance; }
    // Lists the switch objects that are on, in a fixed order, such as "SoundOff MusicOn". It needs
    // a run made with the panel, as volume is null without it.
    std::string Shown() const {
        std::string out;
        for (auto* o : {volume->soundOn.Get(), volume->soundOff.Get(), volume->musicOn.Get(), volume->musicOff.Get()})
            if (o->activeSelf()) out += (out.empty() ? "" : " ") + o->name();
        return out;
    }

    engine::World world;
    // Must stay below world, since members are set up in the order of their declaration.
    engine::Scene& scene = world.CreateScene("Menu");
    game::VolumeControl* volume = nullptr;
};

template <class T>
T ReadFile(const std::filesystem::path& file, std::string_view cls) {
    T record;
    std::string problem;
    // A fatal check can't be used in a function that returns a value, so a failed read is reported
    // and the record is returned as it stands.
    EXPECT_TRUE(engine::ReadRecordBytes(TempDataFolder::Read(file), record, cls, problem)) << problem;
    return record;
}

class DataManagerTest : public ::testing::Test {
   protected:
    std::filesystem::path File(const char* name) const { return folder.path / name; }
    engine::LogCapture log;
    // Shared by all runs of one test and new for the next test.
    TempDataFolder folder;
};

TEST_F(DataManagerTest, WithoutFilesTheDefaultsHoldSilentlyAndTheVersionIsWritten) {
    GameRun run;
    EXPECT_EQ(run.data().configs.soundVolume, 1);
    EXPECT_EQ(run.data().configs.musicVolume, 1);
    EXPECT_EQ(run.data().progress.saveTime, engine::DateTime{});
    EXPECT_TRUE(run.data().progress.openedLevels.empty());
    EXPECT_EQ(run.data().PathOf(run.data().gameProgressFile), File("GameProgress.dat").string());
    const auto version = ReadFile<game::DataVersion>(File("DataVersion.dat"), "DataVersion");
    EXPECT_EQ(version.major, 1);
    EXPECT_EQ(version.minor, 0);
    // A start writes the version file only; progress and settings get files when they are first
    // saved.
    EXPECT_FALSE(std::filesystem::exists(File("GameProgress.dat")));
    EXPECT_FALSE(std::filesystem::exists(File("GameConfigs.dat")));
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(DataManagerTest, TheVersionFileIsRewrittenAtEveryStartWhateverItHeld) {
    // A readable old version, 0.9, is replaced by 1.0 without a word in the log.
    game::DataVersion old{0, 9};
    ASSERT_TRUE(engine::SaveRecordFile(File("DataVersion.dat"), {"DataVersion", game::DataFilesLibrary}, old));
    { GameRun run; }
    EXPECT_EQ(ReadFile<game::DataVersion>(File("DataVersion.dat"), "DataVersion").minor, 0);
    EXPECT_TRUE(log.Lines().empty());

    // Content that can't be read is kept under a new name before the fresh version is written, and
    // logged as one error.
    TempDataFolder::Write(File("DataVersion.dat"), "garbage");
    { GameRun run; }
    EXPECT_EQ(ReadFile<game::DataVersion>(File("DataVersion.dat"), "DataVersion").major, 1);
    EXPECT_EQ(TempDataFolder::Read(File("DataVersion.dat.unreadable")), "garbage");
    EXPECT_EQ(log.Texts(LogLevel::Error).size(), 1u);
}

TEST_F(DataManagerTest, SavedProgressCarriesTheLocalTimeAndComesBackAfterARestart) {
    {
        GameRun run;
        auto& progress = run.data().progress;
        progress.lastCompetedLevel = "Level2";
        progress.openedLevels = {"Level1", "Level2"};
        // Taken before the save, so the stamp must lie between this moment and a minute later.
        const auto before = engine::DateTime::Now();
        run.data().SaveGameProgress();
        EXPECT_EQ(progress.saveTime.kind, engine::DateTimeKind::Local);
        EXPECT_GE(progress.saveTime.ticks, before.ticks);
        EXPECT_LT(progress.saveTime.ticks - before.ticks, 60 * engine::DateTime::TicksPerSecond);
    }
    const auto onDisk = ReadFile<game::GameProgressData>(File("GameProgress.dat"), "GameProgressData");
    // The first run has ended, so these values can only come from the file.
    GameRun run;
    EXPECT_EQ(run.data().progress.openedLevels, (std::vector<std::string>{"Level1", "Level2"}));
    EXPECT_EQ(run.data().progress.lastCompetedLevel, "Level2");
    EXPECT_EQ(run.data().progress.saveTime, onDisk.saveTime);
}

TEST_F(DataManagerTest, AnUnreadableFileIsSetAsideAndItsDefaultsUsed) {
    // The explicit length keeps the zero bytes; without it the text would end at the first one and
    // the file would be empty. Five bytes are too few for the file's header, hence "truncated".
    TempDataFolder::Write(File("GameConfigs.dat"), std::string("\0\1\0\0\0", 5));
    GameRun run;
    EXPECT_EQ(run.data().configs.soundVolume, 1);
    EXPECT_EQ(log.Texts(LogLevel::Error),
              (std::vector<std::string>{"Data file " + File("GameConfigs.dat").string() + " is truncated; moved to " +
                                        File("GameConfigs.dat.unreadable").string() + ", using the defaults"}));
    EXPECT_TRUE(std::filesystem::exists(File("GameConfigs.dat.unreadable")));
}

TEST_F(DataManagerTest, DeletingTheProgressRemovesTheFileAndStartsAfresh) {
    GameRun run;
    run.data().progress.openedLevels = {"Level1"};
    run.data().SaveGameProgress();
    // Sent by name, so the test also covers the name under which the method can be reached.
    run.data().gameObject().SendMessage("DeleteGameProgress");
    EXPECT_FALSE(std::filesystem::exists(File("GameProgress.dat")));
    EXPECT_TRUE(run.data().progress.openedLevels.empty());
    EXPECT_EQ(run.data().progress.saveTime, engine::DateTime{});
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Saved game progress deleted"));
}

TEST_F(DataManagerTest, OneManagerPerRunKeptAcrossSceneLoads) {
    GameRun run;
    DataManager* first = DataManager::instance.Get();
    auto& second = run.scene.CreateObject("Another");
    second.AddComponent<DataManager>();
    // A Ref turns empty when its object is destroyed, while the plain reference would be left
    // dangling after the frame.
    engine::Ref<engine::GameObject> secondRef = &second;
    run.world.RunFrames(1);
    EXPECT_FALSE(secondRef);
    // The newcomer gives way and the first manager keeps its place, with the data it holds.
    EXPECT_EQ(DataManager::instance.Get(), first);
    // The manager has left the "Menu" scene for the one that outlives scene loads.
    EXPECT_EQ(first->gameObject().scene().name(), "DontDestroyOnLoad");
}

TEST_F(DataManagerTest, SwitchingSoundOffWritesItAtOnceMutesEffectsAndShowsOffAfterARestart) {
    {
        GameRun run(true);
        EXPECT_EQ(run.Shown(), "SoundOn MusicOn");
        auto& go = run.scene.CreateObject("Audio");
        go.SetActive(false);
        auto& audio = go.AddComponent<game::AudioManager>();
        audio.soundSource = &run.scene.CreateObject("Sound", &go.transform()).AddComponent<engine::AudioSource>();
        go.SetActive(true);
        engine::AudioRecording recording;
        engine::AudioClip hit;
        hit.SetName("hit");
        engine::SetTone(hit, 440, 0.1f);

        run.volume->gameObject().SendMessage("ChangeSound");
        EXPECT_EQ(run.Shown(), "SoundOff MusicOn");
        // Read while the run is still alive, which shows that the switch itself saves and not the
        // end of the run.
        const auto written = ReadFile<game::GameConfigurations>(File("GameConfigs.dat"), "GameConfigurations");
        EXPECT_EQ(written.soundVolume, 0);
        EXPECT_EQ(written.musicVolume, 1);
        audio.PlaySound(hit);
        // The 0 at the end is the volume: the switch has reached the sound source as well as the
        // file.
        EXPECT_EQ(recording.recorder().Texts(), (std::vector<std::string>{"start Sound hit 0"}));
    }
    GameRun run(true);
    EXPECT_EQ(run.Shown(), "SoundOff MusicOn");
    EXPECT_EQ(run.data().configs.soundVolume, 0);
    // Each call flips one setting from what was loaded: music goes from 1 to 0 and sound from 0
    // back to 1.
    run.volume->ChangeMusic();
    run.volume->ChangeSound();
    EXPECT_EQ(run.Shown(), "SoundOn MusicOff");
    // The second save must keep the music value of the first, as both settings share one file.
    const auto written = ReadFile<game::GameConfigurations>(File("GameConfigs.dat"), "GameConfigurations");
    EXPECT_EQ(written.soundVolume, 1);
    EXPECT_EQ(written.musicVolume, 0);
}

}  // namespace
