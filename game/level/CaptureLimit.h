#pragma once
// How many enemies a level lets through: the capture that reaches `allowedCaptures` raises
// "Defeat", once.
#include "engine/core/Component.h"
#include "game/foundation/MyEvent.h"

namespace game {

class CaptureLimit final : public engine::Component {
   public:
    int allowedCaptures = 1;
    int captured = 0;

    void Captured(EventObject obj, const std::string* param);

    void Describe(engine::Fields& f) override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace game
