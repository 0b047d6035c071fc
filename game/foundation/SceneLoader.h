#pragma once
// A one-button loader: replaces the current scenes with "Level1".
#include "engine/core/Component.h"

namespace game {

class SceneLoader : public engine::Component {
   public:
    static constexpr const char* SceneToLoad = "Level1";
    void LoadScene();
    static void Messages(engine::MessageTable& m);
};

}  // namespace game
