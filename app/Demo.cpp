#include "Demo.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/content/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiPlacement.h"

namespace app {
namespace {

// Walks back and forth between two points.
class DemoPatrol final : public engine::Component {
   public:
    engine::Vec2 from{-3, 0};
    engine::Vec2 to{3, 0};
    float speed = 1.5f;

    void Describe(engine::Fields& f) override {
        f("from", from);
        f("to", to);
        f("speed", speed);
    }
    void FixedUpdate() override {
        engine::Vec2 target = forward_ ? to : from;
        engine::Vec2 here = transform().position().xy();
        engine::Vec2 next = engine::Vec2::MoveTowards(here, target, speed * engine::Time::deltaTime());
        transform().SetPosition(next);
        if (next == target) forward_ = !forward_;
    }

   private:
    bool forward_ = true;
};

// Reports the scene's clock every `period` seconds of game time.
class DemoHeartbeat final : public engine::Component {
   public:
    float period = 1;
    engine::Ref<engine::Transform> watched;

    void Describe(engine::Fields& f) override {
        f("period", period);
        f("watched", watched);
    }
    void OnStart() override { StartRoutine(Beat()); }

   private:
    engine::Routine Beat() {
        for (;;) {
            co_await engine::Seconds(period);
            std::string line = "Demo heartbeat at " + std::to_string(engine::Time::time()).substr(0, 4) + " s";
            if (watched) line += ", walker at x=" + std::to_string(watched->position().x).substr(0, 5);
            engine::Log::Info(line);
        }
    }
};

// One tap of a demo: the button at `button` (an object path) is pressed `at` seconds of game
// time after the demo began; with `hover`, the pointer only comes to rest over it.
struct DemoTap {
    float at = 0;
    std::string button;
    bool hover = false;
    void Describe(engine::Fields& f) {
        f("at", at);
        f("button", button);
        f("hover", hover);
    }
};

// Loads `scene` beside its own and then taps through it as a player would, to show a part of
// the game that needs taps (a panel) in a headless run or a screenshot.
class DemoTaps final : public engine::Component {
   public:
    std::string scene;
    std::vector<DemoTap> taps;

    void Describe(engine::Fields& f) override {
        f("scene", scene);
        f("taps", taps);
    }
    void OnStart() override {
        if (!scene.empty()) engine::World::Current().LoadScene(scene, engine::LoadSceneMode::Additive);
        StartRoutine(Run());
    }

   private:
    engine::Routine Run() {
        float now = 0;
        for (const DemoTap& tap : taps) {
            co_await engine::Seconds(tap.at > now ? tap.at - now : 0);
            now = std::max(now, tap.at);
            engine::GameObject* go = engine::World::Current().Find(tap.button);
            if (tap.hover) {
                std::optional<engine::UiPlacement> placed = go ? engine::FindUiPlacement(*go) : std::nullopt;
                if (placed)
                    engine::Input::Of(engine::World::Current()).MovePointer(placed->ScreenCenter());
                else
                    engine::Log::Warning("DemoTaps: nothing shown at " + tap.button);
                continue;
            }
            engine::Ref<engine::Button> button =
                go ? go->GetComponent<engine::Button>() : engine::Ref<engine::Button>();
            if (button)
                button->Click();
            else
                engine::Log::Warning("DemoTaps: no button at " + tap.button);
        }
    }
};

}  // namespace

void RegisterDemoTypes() {
    auto& registry = engine::ComponentRegistry::Instance();
    registry.Register<DemoPatrol>("DemoPatrol");
    registry.Register<DemoHeartbeat>("DemoHeartbeat");
    registry.Register<DemoTaps>("DemoTaps");
}

}  // namespace app
