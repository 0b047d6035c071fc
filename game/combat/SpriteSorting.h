#pragma once
// Draws sprites lower on the screen in front: each renderer's order is its order at creation
// minus trunc(y × rangeFactor).
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/SpriteRenderer.h"

namespace game {

class SpriteSorting final : public engine::Component {
   public:
    bool isStatic = false;  // sort once, when first started
    float rangeFactor = 100;
    std::vector<std::pair<engine::Ref<engine::SpriteRenderer>, int>> sprites;  // renderer, order at creation

    void Describe(engine::Fields& f) override;
    void OnCreate() override;
    void OnStart() override;
    void Update() override;

    void Sort();
};

}  // namespace game
