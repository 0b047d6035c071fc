#pragma once
// Items lying in the world after a drop: their picture and count. Picking them up again is not
// part of the game; hovering them only says so in the log.
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/render/SpriteRenderer.h"

namespace Kervan {

class DroppedItem : public engine::Component {
   public:
    engine::Ref<engine::SpriteRenderer> sr;
    std::int32_t amount = 0;

    void Describe(engine::Fields& f) override;
    void OnEnable() override;
    void Update() override;

    void SetSprite(const std::string& s);
    void SetAmount(std::int32_t value) { amount = value; }
    // The box it covers in the world: one unit square at its position, scaled with it.
    bool Contains(engine::Vec2 world) const;
};

}  // namespace Kervan
