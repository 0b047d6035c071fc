#pragma once
// Notices that a unit has had nobody of the allowed kinds near it for `aloneDuration` seconds
// and tells the receivers' objects by component message ("OnTriggerAloneStart"), and again
// when somebody comes back ("OnTriggerAloneEnd").
#include <vector>

#include "engine/core/Component.h"
#include "engine/physics/Collider2D.h"
#include "game/foundation/TagList.h"

namespace game {

class AiBehavior;

class AiTriggerAlone : public engine::Component, public engine::TriggerReceiver {
   public:
    float aloneDuration = 1;
    std::vector<engine::Ref<engine::Component>> receivers;
    TagList tags;
    engine::Ref<AiBehavior> ai;
    engine::Ref<engine::Collider2D> col;
    float counter = 0;  // seconds left
    bool triggered = false;

    void Describe(engine::Fields& f) override;
    void OnCreate() override;
    void OnStart() override;
    void FixedUpdate() override;
    void OnTriggerStay2D(engine::Collider2D& other) override;

   private:
    void Send(const char* message) const;
};

}  // namespace game
