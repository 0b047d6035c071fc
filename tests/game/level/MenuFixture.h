#pragma once
// A menu scene's world for the menu tests: the bus, a spy on it, and scene loads that make an
// empty scene of any name and note the names asked for.
#include <memory>
#include <string>
#include <vector>

#include "../../support/TestWorld.h"
#include "LevelScene.h"
#include "engine/core/World.h"
#include "game/foundation/EventManager.h"

namespace level_test {

class EmptyScene final : public engine::SceneBuilder {
   public:
    float Step(engine::Scene&) override { return 1; }
};

class MenuTest : public testing_support::WorldTest {
   protected:
    MenuTest() {
        game::EventManager::instance = nullptr;
        scene.CreateObject("Bus").AddComponent<game::EventManager>();
        spy = &scene.CreateObject("Spy").AddComponent<EventSpy>();
        world.SetSceneSource([this](std::string_view name) -> std::unique_ptr<engine::SceneBuilder> {
            loads.emplace_back(name);
            return std::make_unique<EmptyScene>();
        });
    }
    void Press(const char* text) { game::EventManager::TriggerEvent(game::EventNames::ButtonPressed, nullptr, text); }

    EventSpy* spy = nullptr;
    std::vector<std::string> loads;  // scene names asked for, in order
};

}  // namespace level_test
