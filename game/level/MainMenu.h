#pragma once
// The main menu's buttons: start, the credits panel and quit.
#include <string>

#include "engine/core/Component.h"
#include "game/foundation/MyEvent.h"

namespace game {

class MainMenu final : public engine::Component {
   public:
    std::string startSceneName;
    engine::Ref<engine::GameObject> creditsMenu;

    void ButtonPressed(EventObject obj, const std::string* param);

    void Describe(engine::Fields& f) override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace game
