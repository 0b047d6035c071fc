/*
 * Walks the unit towards destination in fixed steps, measures the velocity it really achieved and
 * flips the sprite to face its goal. OnEnable seeds prevPosition, since velocity is the change
 * from the previous step.
 */
#include "game/combat/NavAgent.h"

#include "engine/content/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace game {

void NavAgent::Describe(engine::Fields& f) {
    f("speed", speed);
    f("move", move);
    f("turn", turn);
    f("destination", destination);
}

void NavAgent::OnEnable() {
    prevPosition = transform().position().xy();
    anim = GetComponentInParent<engine::Animator>();
}

void NavAgent::FixedUpdate() {
    float dt = engine::Time::deltaTime();
    engine::Transform& t = transform();
    if (move) {
        engine::Vec2 p = engine::Vec2::MoveTowards(t.position().xy(), destination, speed * dt);
        t.SetPosition({p.x, p.y, 0});
    }
    engine::Vec2 position = t.position().xy();
    // Taken from positions, so moves made by other code count too; a zero step keeps the last
    // velocity.
    if (dt > 0) velocity = (position - prevPosition) / dt;
    if (turn) SetSpriteDirection(destination - position);
    prevPosition = position;
}

void NavAgent::LookAt(const engine::Transform& target) {
    SetSpriteDirection(target.position().xy() - transform().position().xy());
}

void NavAgent::SetSpriteDirection(engine::Vec2 direction) {
    engine::Transform& t = transform();
    engine::Vec3 s = t.localScale();
    // Scale -2 with direction.x 3 becomes 2; matching signs are left alone, so repeated calls do
    // not flip back and forth.
    if ((direction.x > 0 && s.x < 0) || (direction.x < 0 && s.x > 0)) {
        s.x = -s.x;
        t.SetLocalScale(s);
    }
}

}  // namespace game
