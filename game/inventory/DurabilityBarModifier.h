#pragma once
// Modifiers add to an inventory view on the same object without changing it. The durability
// bars put a bar under every interface slot whose item wears out, filled by the share of the
// durability left, and take it away when the slot no longer holds such an item. They run after
// the frame's updates, so they see the slots as the view left them.
//
// A bar is an object "DurabilityBar" with a background picture in BackgroundColor and a child
// "Fill" showing the sprite `mat`, filled from the left by the share left.
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/inventory/InventoryUI.h"

namespace Kervan {

class BaseUIModifier : public engine::Component {
   public:
    engine::Ref<InventoryUI> OriginalTarget;
    engine::Ref<InventoryUI> target;

    void OnCreate() override;
    engine::Ref<InventoryUI> GetTarget() const { return target; }
    void SetTarget(engine::Ref<InventoryUI> value) { target = value; }
    engine::Ref<InventoryUI> GetOriginalTarget() const { return OriginalTarget; }
};

class DurabilityBarModifier : public BaseUIModifier {
   public:
    std::string gradient;  // kept for content; bars are one colour
    engine::Color BackgroundColor{0, 0, 0, 0.6f};
    std::string mat;         // the fill's sprite
    float percentageX = 80;  // of the slot's size
    float percentageY = 10;
    engine::Vec2 offset{};  // from the slot's centre, in the slot's units
    std::vector<std::pair<int, engine::Ref<engine::GameObject>>> gos;

    void Describe(engine::Fields& f) override;
    void LateUpdate() override;

   private:
    void Fit(engine::GameObject& bar, engine::GameObject& slot) const;
};

}  // namespace Kervan
