#pragma once
// Bursts when its object goes (a projectile landing, a bomb running out): every unit with an
// allowed tag inside `radius` gets the effect. Nothing bursts while the scene is being left
// or the application quits, when the objects around are going too.
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "game/foundation/MyEvent.h"
#include "game/foundation/TagList.h"

namespace game {

class AoeEffect final : public engine::Component {
   public:
    std::string effectName;  // "Stun" or "Speed"
    float modifier = 1;
    float duration = 3;
    float radius = 1;
    engine::Ref<engine::GameObject> explosionFx;
    float explosionFxDuration = 1;
    engine::Ref<engine::GameObject> effectFx;  // on each affected unit when its effect is first added
    engine::Ref<engine::AudioClip> sfx;
    TagList tags;
    bool isQuitting = false;

    void Describe(engine::Fields& f) override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnApplicationQuit() override { isQuitting = true; }
    void SceneQuit(EventObject obj, const std::string* param);
};

}  // namespace game
