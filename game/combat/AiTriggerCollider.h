#pragma once
// A unit's sensor: passes the contacts of its trigger collider whose other object carries an
// allowed tag to the unit's behaviour as TriggerEnter / TriggerStay / TriggerExit.
#include "engine/core/Component.h"
#include "engine/physics/Collider2D.h"
#include "game/combat/AiState.h"
#include "game/foundation/TagList.h"

namespace game {

class AiBehavior;

class AiTriggerCollider final : public engine::Component, public engine::TriggerReceiver {
   public:
    // What a contact reads first, next to the component's own fields.
    engine::Ref<engine::Collider2D> col;
    engine::Ref<AiBehavior> aiBehavior;
    TagList tags;  // empty: every tag

    void Describe(engine::Fields& f) override;
    // The sensor stays off until the unit has started, so no contact arrives half-built.
    void OnCreate() override;
    void OnStart() override;

    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerStay2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;

   private:
    void Pass(AiState::Trigger trigger, engine::Collider2D& other);
};

}  // namespace game
