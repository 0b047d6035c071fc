// The level-selection screen over the progress file, as a new run of the game finds it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../engine/storage/TempDataFolder.h"
#include "../../support/TestWorld.h"
#include "MenuFixture.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "game/level/LevelChoose.h"
#include "game/services/DataManager.h"

using namespace engine;
using Names = std::vector<std::string>;

namespace {

// Writes the progress file with these opened levels, as an earlier run's victories would.
void WriteProgress(const Names& opened) {
    // A world of its own that ends with this function, so the file is all that passes from here to
    // the run under test.
    World earlier;
    Scene& menu = earlier.CreateScene("Menu");
    menu.CreateObject("Data").AddComponent<game::DataManager>();
    // The list is replaced and not added to, and its order is kept, since the selection goes by
    // the last entry.
    game::DataManager::instance->progress.openedLevels = opened;
    game::DataManager::instance->SaveGameProgress();
}

// One run of the selection screen over `templates` (their names are the levels' scenes), in a
// world of its own with the bus, the data manager and scene loads that note the names.
struct SelectionRun {
    explicit SelectionRun(const Names& templates) {
        // The static instance may still hold the manager of an earlier run, and Press sends its
        // events through it.
        game::EventManager::instance = nullptr;
        scene.CreateObject("Bus").AddComponent<game::EventManager>();
        // Each load is noted and answered with an empty scene, so a test can see which scene was
        // asked for without needing the level itself.
        world.SetSceneSource([this](std::string_view name) -> std::unique_ptr<SceneBuilder> {
            loads.emplace_back(name);
            return std::make_unique<level_test::EmptyScene>();
        });
        scene.CreateObject("Data").AddComponent<game::DataManager>();
        GameObject& stock = scene.CreateObject("Templates");
        // Under an inactive parent the templates are not active in the hierarchy, while their
        // copies on the screen must be.
        stock.SetActive(false);
        GameObject& active = scene.CreateObject("Active", &stock.transform());
        GameObject& check = scene.CreateObject("Check", &active.transform());
        active.AddComponent<Toggle>().graphic = &check;
        GameObject& inactive = scene.CreateObject("Inactive", &stock.transform());
        std::vector<Ref<GameObject>> levels;
        for (const std::string& name : templates) levels.push_back(&scene.CreateObject(name, &stock.transform()));

        // Creation is deferred so that LevelChoose does not start before its fields are filled.
        // FinishConstruction then starts the whole screen at once.
        GameObject& screen = scene.CreateObjectDeferred("Screen");
        folder = &scene.CreateObjectDeferred("Toggles", &screen.transform());
        // A toggle left in the folder from before. It has to be gone from the indicators once the
        // screen has built its own.
        scene.CreateObjectDeferred("Stale", &folder->transform()).AddComponent<Toggle>();
        GameObject& levelFolder = scene.CreateObjectDeferred("Level", &screen.transform());
        placeholder = &scene.CreateObjectDeferred("Placeholder", &levelFolder.transform());
        // A position unlike the default, so that a test can tell whether the preview took it over.
        placeholder->transform().SetPosition({2, 3, 0});
        next = &scene.CreateObjectDeferred("Next", &screen.transform()).AddComponent<Button>();
        prev = &scene.CreateObjectDeferred("Prev", &screen.transform()).AddComponent<Button>();
        choose = &scene.CreateObjectDeferred("Rules", &screen.transform()).AddComponent<game::LevelChoose>();
        choose->exitSceneName = "MainMenu";
        choose->togglesFolder = &folder->transform();
        choose->activeToggleTemplate = &active;
        choose->inactiveToggleTemplate = &inactive;
        choose->nextLevelButton = next;
        choose->prevLevelButton = prev;
        choose->levelFolder = &levelFolder.transform();
        choose->currentLevel = placeholder;
        choose->levelsTemplates = levels;
        scene.FinishConstruction(screen);
        world.RunFrames(1, 0.02);
    }
    // A test may have quit the world already. The frame carries the quit out while the members
    // that the scene source writes to are still alive.
    ~SelectionRun() {
        if (!world.quitting()) world.Quit();
        world.RunFrames(1, 0.02);
    }
    // The event goes to the bus in the static instance. The frame after it lets a replaced preview
    // disappear before the test looks.
    void Press(const char* text) {
        game::EventManager::TriggerEvent(game::EventNames::ButtonPressed, nullptr, text);
        world.RunFrames(1, 0.02);
    }
    // "Active Active Inactive": the indicators under the folder, in order.
    std::string Indicators() const {
        // An object whose destruction has been requested can still hang in the folder, so such
        // children are left out.
        std::string out;
        for (Transform* child : folder->transform().children())
            if (!child->gameObject().destroyRequested()) out += (out.empty() ? "" : " ") + child->gameObject().name();
        return out;
    }
    // "-x-": which active toggle is on.
    std::string ToggleStates() const {
        std::string out;
        // An empty reference counts as off, so a toggle that is gone shows up in the string and
        // does not crash the test.
        for (const auto& t : choose->activeToggles) out += t && t->isOn() ? "x" : "-";
        return out;
    }
    std::string Shown() const { return choose->currentLevel ? choose->currentLevel->name() : "(none)"; }

    // Members are initialised in the order of their declaration, and scene is made from world, so
    // world must stay above it.
    World world;
    Scene& scene = world.CreateScene("LevelSelect");
    std::vector<std::string> loads;
    GameObject* folder = nullptr;
    GameObject* placeholder = nullptr;
    Button* next = nullptr;
    Button* prev = nullptr;
    game::LevelChoose* choose = nullptr;
};

class LevelChooseTest : public ::testing::Test {
   protected:
    LogCapture log;
    // Each test gets a data folder of its own, so there is no progress file unless the test writes
    // one.
    testing_support::TempDataFolder data;
};

TEST_F(LevelChooseTest, ShowsTheLevelAfterTheLastWonOneFromTheProgressFile) {
    // The index is that of the last opened entry plus one, held at the last template, and 0 if the
    // entry is missing or unknown. With Level3 last, 2 + 1 = 3 is cut to 2. There is one active
    // indicator for each open level and at most one inactive one after them: with three levels and
    // an index of 0 that is one of each.
    struct Case {
        Names opened;
        int max;
        std::string indicators;
        bool prevUsable;
    };
    const Case cases[] = {
        {{}, 0, "Active Inactive", false},
        {{"Level1"}, 1, "Active Active Inactive", true},
        {{"Level1", "Level2"}, 2, "Active Active Active", true},
        {{"Level2", "Level1"}, 1, "Active Active Inactive", true},  // the last entry counts
        {{"Level3"}, 2, "Active Active Active", true},              // the last level stays last
        {{"Elsewhere"}, 0, "Active Inactive", false},
    };
    for (const Case& c : cases) {
        std::string opened;
        for (const auto& o : c.opened) opened += o + " ";
        SCOPED_TRACE("opened: " + opened);
        WriteProgress(c.opened);
        SelectionRun run({"Level1", "Level2", "Level3"});
        EXPECT_EQ(run.choose->maxActiveLevelIdx, c.max);
        EXPECT_EQ(run.choose->currentDisplayedLevelIdx, c.max);
        EXPECT_EQ(run.Shown(), "Level" + std::to_string(c.max + 1));
        EXPECT_EQ(run.Indicators(), c.indicators);
        // The newest open level is the one shown, so its toggle is on and the ones before it are
        // off: an index of 2 gives "--x".
        EXPECT_EQ(run.ToggleStates(), std::string(static_cast<std::size_t>(c.max), '-') + "x");
        EXPECT_EQ(run.prev->interactable, c.prevUsable);
        // The screen opens on the last open level in every case, so there is nothing further to
        // browse to.
        EXPECT_FALSE(run.next->interactable);
    }
}

TEST_F(LevelChooseTest, TheCopyTakesThePlaceOfTheOldPreviewUnderTheTemplatesName) {
    WriteProgress({"Level1"});
    SelectionRun run({"Level1", "Level2"});
    // The pointer is null if the folder is missing, so the assertion reports it and the test does
    // not crash.
    Transform* levelFolder = run.scene.Find("Screen/Level") ? &run.scene.Find("Screen/Level")->transform() : nullptr;
    ASSERT_NE(levelFolder, nullptr);
    ASSERT_TRUE(run.choose->currentLevel);
    GameObject& shown = *run.choose->currentLevel;
    EXPECT_EQ(shown.name(), "Level2");
    EXPECT_EQ(shown.transform().parent(), levelFolder);
    // The copy takes over the position of the object it replaces, here that of the placeholder.
    EXPECT_EQ(shown.transform().position(), (Vec3{2, 3, 0}));
    EXPECT_TRUE(shown.activeInHierarchy());
    EXPECT_EQ(run.scene.Find("Screen/Level/Placeholder"), nullptr);
    // The template itself stays where it was, unchanged.
    EXPECT_EQ(run.choose->levelsTemplates[1]->transform().parent(), &run.scene.Find("Templates")->transform());

    run.Press("Prev");
    // The old preview is removed on each change; otherwise the copies would pile up on top of each
    // other.
    EXPECT_EQ(levelFolder->childCount(), 1);
    EXPECT_EQ(levelFolder->GetChild(0)->gameObject().name(), "Level1");
}

TEST_F(LevelChooseTest, NextAndPrevBrowseOnlyTheOpenedLevels) {
    WriteProgress({"Level1"});
    SelectionRun run({"Level1", "Level2", "Level3"});
    EXPECT_EQ(run.Shown(), "Level2");
    run.Press("Next");  // Level3 is not open yet
    EXPECT_EQ(run.Shown(), "Level2");
    run.Press("Prev");
    EXPECT_EQ(run.Shown(), "Level1");
    // Two characters for three levels, since only the open levels have an active toggle.
    EXPECT_EQ(run.ToggleStates(), "x-");
    EXPECT_FALSE(run.prev->interactable);
    EXPECT_TRUE(run.next->interactable);
    // The button is no longer interactable, but the event is sent past it, so the rules must hold
    // the index at 0 themselves.
    run.Press("Prev");
    EXPECT_EQ(run.Shown(), "Level1");
    EXPECT_EQ(run.choose->currentDisplayedLevelIdx, 0);
    run.Press("Next");
    EXPECT_EQ(run.Shown(), "Level2");
    EXPECT_EQ(run.ToggleStates(), "-x");
    // Every button reports through the same event, so a text the screen does not know must change
    // nothing.
    run.Press("Whatever");
    EXPECT_EQ(run.Shown(), "Level2");
    EXPECT_TRUE(run.loads.empty());

    // The scene is loaded by the name of the level shown, which is why the copy has to keep its
    // template's name.
    run.Press("Start");
    EXPECT_EQ(run.loads, (Names{"Level2"}));
}

TEST_F(LevelChooseTest, ExitLoadsTheExitScene) {
    // No progress file is written here, so this also covers a player's first visit.
    SelectionRun run({"Level1"});
    run.Press("Exit");
    EXPECT_EQ(run.loads, (Names{"MainMenu"}));
}

TEST_F(LevelChooseTest, WithoutTemplatesItSaysSoAndShowsNothing) {
    WriteProgress({"Level1"});
    SelectionRun run({});
    EXPECT_EQ(log.Texts(LogLevel::Error), (Names{"LevelChoose has no level templates"}));
    // The index -1 stands for no level at all. The screen stops before it clears anything, so the
    // old toggle and the placeholder are still there.
    EXPECT_EQ(run.choose->maxActiveLevelIdx, -1);
    EXPECT_EQ(run.Indicators(), "Stale");
    EXPECT_EQ(run.Shown(), "Placeholder");
    EXPECT_TRUE(run.choose->activeToggles.empty());
}

}  // namespace
