#pragma once
// A projectile that also hurts every unit with an allowed tag around the point where it goes:
// ceil(aoeDamageRate × its damage) to each. Nothing while the scene is being left or the
// application quits. An arrow with aoeDamageOnly deals its damage this way alone.
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "game/combat/IBullet.h"
#include "game/foundation/MyEvent.h"
#include "game/foundation/TagList.h"

namespace game {

class AoeDamage final : public engine::Component {
   public:
    float aoeDamageRate = 1;
    float radius = 0.3f;
    engine::Ref<engine::GameObject> explosion;
    float explosionDuration = 1;
    engine::Ref<engine::AudioClip> sfx;
    TagList tags;
    engine::Ref<IBullet> bullet;
    bool isQuitting = false;

    void Describe(engine::Fields& f) override;
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnApplicationQuit() override { isQuitting = true; }
    void SceneQuit(EventObject obj, const std::string* param);

    // What each unit in the area takes.
    int AreaDamage() const;
};

}  // namespace game
