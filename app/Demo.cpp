#include "Demo.h"

#include <cmath>
#include <string>

#include "engine/content/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/routine/Routine.h"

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

}  // namespace

void RegisterDemoTypes() {
    auto& registry = engine::ComponentRegistry::Instance();
    registry.Register<DemoPatrol>("DemoPatrol");
    registry.Register<DemoHeartbeat>("DemoHeartbeat");
}

}  // namespace app
