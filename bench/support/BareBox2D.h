#pragma once
// The bodies of the bare Box2D baselines: what a collider of the engine becomes, built
// straight on Box2D (a dynamic body without gravity or turning, one circular sensor).
#include <box2d/box2d.h>

#include <cstdint>

namespace bench {

// `group` < 0: sensors of one group never make a contact with each other.
inline b2Body* AddSensorBody(b2World& world, b2Vec2 at, float radius, std::int16_t group = 0) {
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.gravityScale = 0;
    def.fixedRotation = true;
    def.position = at;
    b2Body* body = world.CreateBody(&def);
    b2CircleShape circle;
    circle.m_radius = radius;
    b2FixtureDef fd;
    fd.shape = &circle;
    fd.isSensor = true;
    fd.filter.groupIndex = group;
    body->CreateFixture(&fd);
    return body;
}

}  // namespace bench
