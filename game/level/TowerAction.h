#pragma once
// A button of a tower's ring. A press on the interface that lands on the button's own object
// clicks it while its `enabledIcon` is shown; a hidden enabled icon (not allowed, cooling down)
// makes the button deaf. The ring's tower sees the same press and closes the ring, before or
// after the button in listener order, so the button reads its icon as set, not as drawn.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "game/foundation/MyEvent.h"

namespace game {

class Tower;

class TowerAction : public engine::Component {
   public:
    engine::Ref<engine::GameObject> enabledIcon;  // shown while the action can be used

    virtual void Clicked() {}
    void UserUiClick(EventObject obj, const std::string* param);

    void Describe(engine::Fields& f) override;
    void OnEnable() override;
    void OnDisable() override;

   protected:
    static bool Shown(const engine::Ref<engine::GameObject>& icon) { return icon && icon->activeSelf(); }
    // The tower whose ring holds this button.
    engine::Ref<Tower> TowerAbove() const;
};

}  // namespace game
