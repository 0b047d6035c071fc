#pragma once
// What a ranged attack needs of its projectile.
#include "engine/core/Transform.h"

namespace game {

class IBullet {
   public:
    virtual ~IBullet() = default;
    virtual void SetDamage(int damage) = 0;
    virtual int GetDamage() const = 0;
    virtual void Fire(engine::Ref<engine::Transform> target) = 0;
};

}  // namespace game
