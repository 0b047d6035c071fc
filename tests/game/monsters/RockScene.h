/*
 * Adds to the castle scene what is needed to open, clear and walk past a rock. Start builds the
 * scene, and the BuildMoreScene override puts in the fog, the rocks, the hut and the panel. From
 * there a test raises UserClick through Tap, presses the panel's buttons by code, and reads the
 * result from the saver, the rocks, the fog and the recorded reports. The hut's position provider
 * refers to Rock1, which ties clearing that rock to where heroes may go. Saver values have to be
 * set before Start, and the object pointers are null until it has run.
 */
#pragma once
// The main scene of the castle tests with rocks added: the fog and its positions handed to the
// installer, two rocks (one standing in front of a hut's fighting slots), the rock panel with
// its pick count and three icons, and the analytics mediator with its reports recorded.
#include <string>
#include <vector>

#include "../castle/CastleScene.h"
#include "engine/services/Services.h"
#include "game/castle/CoinsController.h"
#include "game/combat/CombatSeams.h"
#include "game/combat/PositionHolder.h"
#include "game/combat/PositionProvider.h"
#include "game/monsters/FogController.h"
#include "game/monsters/ObstacleInfo.h"
#include "game/monsters/ObstacleView.h"
#include "game/services/AnalyticsMediatorManager.h"

namespace rocks_test {

// The hut behind a rock: its monster marked, defenders left.
class MarkedHut final : public engine::Component, public game::IDefendersSpawner {
   public:
    // Both answers are fixed at true, so whether heroes may use the hut depends on the rock alone.
    bool Marked() const override { return true; }
    bool HasDefenders() const override { return true; }
};

class RockSceneTest : public castle_test::CastleSceneTest {
   protected:
    // Gives positions P0 to P3, so a rock's fog index has to lie between 0 and 3; Rock3 uses the
    // last one.
    static constexpr int FogPositions = 4;

    std::vector<engine::GameObject*> BuildMoreScene(engine::GameObject& ui) override {
        // The base scene is made first, because the code below relies on its Navigation object.
        std::vector<engine::GameObject*> roots = castle_test::CastleSceneTest::BuildMoreScene(ui);

        engine::GameObject& analytics = scene.CreateObjectDeferred("Analytics");
        analytics.AddComponent<game::AnalyticsMediatorManager>();

        fog = &scene.CreateObjectDeferred("Fog");
        // Far from all four positions, so the fog can be at one of them only if the controller put
        // it there.
        fog->transform().SetPosition({50, 50, 0});
        engine::GameObject& places = scene.CreateObjectDeferred("FogPositions");
        installer->fogPoint = &fog->transform();
        // Emptied first, so that index i in this list is the position made for i.
        installer->fogPositions.clear();
        for (int i = 0; i < FogPositions; ++i) {
            engine::GameObject& p = scene.CreateObjectDeferred("P" + std::to_string(i), &places.transform());
            // P0 to P3 stand at y = 0, 2, 4 and 6. FogAt repeats this formula, so the two have to
            // change together.
            p.transform().SetPosition({0, 2.0f * static_cast<float>(i), 0});
            installer->fogPositions.push_back(&p.transform());
        }

        rock1 = &Rock("Rock1", 1, {10, 0});
        rock3 = &Rock("Rock3", 3, {14, 0});

        // The hut behind Rock1, with one slot of each kind.
        engine::GameObject& hut = scene.CreateObjectDeferred("Hut");
        hut.transform().SetPosition({10, 4, 0});
        auto& marked = hut.AddComponent<MarkedHut>();
        auto holder = [&](const char* name, engine::Vec3 at) {
            engine::GameObject& go = scene.CreateObjectDeferred(name, &hut.transform());
            engine::GameObject& slot = scene.CreateObjectDeferred("Slot", &go.transform());
            // The place is given in world coordinates, not relative to the hut, so a hero's
            // position can be compared with meleeSlot directly.
            slot.transform().SetPosition(at);
            auto& h = go.AddComponent<game::PositionHolder>();
            h._slots = {&slot};
            return &h;
        };
        provider = &hut.AddComponent<game::PositionProvider>();
        provider->_melePositionHolder = holder("Melee", meleeSlot);
        provider->_rangePositionHolder = holder("Range", {9, 5, 0});
        provider->_spawner = &marked;
        // While this rock is active the provider is withheld from heroes; clearing it is what
        // opens the hut.
        provider->_obstacle = rock1;
        // Replaces the whole list, so this hut is the only one that navigation can offer.
        scene.Find("Navigation")->GetComponent<game::NavigationProvider>()->_positionProviders = {provider};

        engine::GameObject& panelGo = scene.CreateObjectDeferred("RockPanel", &ui.transform());
        rockPanel = &panelGo.AddComponent<game::ObstacleInfo>();
        rockPanel->_enabledRock = "ui/rock_on";
        rockPanel->_disabledRock = "ui/rock_off";
        engine::GameObject& icons = scene.CreateObjectDeferred("Icons", &panelGo.transform());
        rockPanel->_rockParent = &icons.transform();
        for (int i = 0; i < 3; ++i)
            scene.CreateObjectDeferred("Icon" + std::to_string(i), &icons.transform()).AddComponent<engine::Image>();
        pickCount = &scene.CreateObjectDeferred("Count", &panelGo.transform()).AddComponent<engine::Label>();
        rockPanel->_pickCount = pickCount;

        // The panel is left out, because it hangs under the interface root that was passed in.
        for (engine::GameObject* go : {&analytics, fog, &places, rock1, rock3, &hut}) roots.push_back(go);
        return roots;
    }

    // A rock with a stone below it: a tap may land on either.
    engine::GameObject& Rock(const std::string& name, int fogIndex, engine::Vec3 at) {
        engine::GameObject& go = scene.CreateObjectDeferred(name);
        go.transform().SetPosition(at);
        auto& view = go.AddComponent<game::ObstacleView>();
        // This name goes into the saved record, and a cleared rock is found by it at the next
        // start.
        view.Obstacle = name;
        view.FogIndex = fogIndex;
        scene.CreateObjectDeferred("Stone", &go.transform());
        return go;
    }

    void Start() {
        BuildScene(0);
        // The panel starts out active and closes itself during this frame, so tests begin with it
        // hidden.
        Frames(1);
        // Drops what was reported while the scene was built, so Reports holds only what the test
        // itself caused.
        recorder.journal.Clear();
    }
    // A world tap as the pointer routing raises it.
    static void Tap(engine::GameObject* target) {
        game::EventManager::TriggerEvent(game::EventNames::UserClick, target);
    }
    bool PanelShown() const { return rockPanel->gameObject().activeSelf(); }
    std::vector<std::string> Icons() const {
        std::vector<std::string> out;
        // Reads the sprites in child order, from Icon0 to Icon2. Each child has to carry an Image.
        for (engine::Transform* t : rockPanel->_rockParent->children())
            out.push_back(t->gameObject().GetComponent<engine::Image>()->sprite);
        return out;
    }
    std::vector<std::string> Reports() const { return recorder.journal.Texts(); }
    // Taken from the container on each call, so it can be used only after Start.
    game::FogController& Fog() { return *container().Get<game::FogController>(); }
    engine::Vec3 FogAt(int i) const { return {0, 2.0f * static_cast<float>(i), 0}; }

    engine::services::ServiceRecorder recorder;
    engine::GameObject* fog = nullptr;
    engine::GameObject* rock1 = nullptr;
    engine::GameObject* rock3 = nullptr;
    game::PositionProvider* provider = nullptr;
    game::ObstacleInfo* rockPanel = nullptr;
    engine::Label* pickCount = nullptr;
    // Used both to place the hut's melee slot and to check that a hero has arrived there.
    engine::Vec3 meleeSlot{11, 5, 0};
};

}  // namespace rocks_test
