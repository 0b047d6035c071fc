#pragma once
// The label that shows how many heroes are out, refreshed every frame.
#include "engine/core/Object.h"
#include "engine/di/Container.h"
#include "engine/ui/Label.h"

namespace game {

class HeroCount : public engine::Object, public engine::di::Tickable {
   public:
    explicit HeroCount(engine::Ref<engine::Label> text) : _text(text) {}
    void Tick() override;

   private:
    engine::Ref<engine::Label> _text;
};

}  // namespace game
