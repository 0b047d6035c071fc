#pragma once
// One heal place: the hero resting there, with its head, health and experience shown.
#include "engine/core/Component.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"

namespace game {

class HealHomeView : public engine::Component {
   public:
    engine::Ref<engine::GameObject> Hero;       // resting here, or none
    engine::Ref<engine::GameObject> button;     // shown while a hero rests here
    engine::Ref<engine::SpriteRenderer> image;  // the resting hero's head
    engine::Ref<engine::Image> Hp;
    engine::Ref<engine::Image> Xp;

    void Describe(engine::Fields& f) override;
};

}  // namespace game
