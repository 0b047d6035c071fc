#pragma once
// Cover: when the unit is hit ("OnDamage" from its DamageTaker, which needs isTrigger), it
// throws a cloud over every object with an allowed tag around it, itself included when its
// own tag is allowed. A clouded object's collider is off while its cloud lasts, so sensors
// and attacks stop seeing it. One cloud per duration + cooldown at most:
//   WaitForDamage --hit--> Clouded (duration) --> Cooldown (cooldown) --> WaitForDamage
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "game/foundation/TagList.h"

namespace game {

class CloudOnDamage final : public engine::Component {
   public:
    enum class MyState : std::int32_t { WaitForDamage = 0, Clouded = 1, Cooldown = 2 };

    float duration = 3;
    float cooldown = 5;
    float radius = 1;
    engine::Ref<engine::GameObject> cloudTemplate;  // carries a Clouded
    engine::Ref<engine::GameObject> exhaustFX;      // on the unit while its cloud lasts
    TagList tags;
    MyState myState = MyState::WaitForDamage;
    float counter = 0;

    static void Messages(engine::MessageTable& m);
    void Describe(engine::Fields& f) override;
    void OnStart() override;
    void Update() override;
    void OnDamage();
    void CloudNow();
};

}  // namespace game
