#pragma once
// Where enemies leave the level: a trigger collider that enters is taken off the map and
// "Captured" is raised with its object.
#include "engine/core/Component.h"
#include "engine/physics/Collider2D.h"

namespace game {

class CapturePoint final : public engine::Component, public engine::TriggerReceiver {
   public:
    void OnTriggerEnter2D(engine::Collider2D& other) override;
};

}  // namespace game
