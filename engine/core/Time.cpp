/*
 * Reads and sets the time of the current world through a pointer that World keeps; there must be a
 * current world, as the pointer is null without one.
 */
#include "engine/core/Time.h"

#include "engine/core/World.h"

namespace engine {

TimeState* detail::currentTime = nullptr;

namespace {
TimeState& T() { return *detail::currentTime; }
}  // namespace

float Time::unscaledTime() { return static_cast<float>(T().unscaledTime); }
float Time::unscaledDeltaTime() { return T().unscaledDeltaTime; }
float Time::realtimeSinceStartup() {
    if (const World* world = World::CurrentOrNull()) return static_cast<float>(world->RealtimeNow());
    return static_cast<float>(T().realtime);
}
// Zero or less keeps the old step: with a step of 0 the fixed-step loop would never catch up.
void Time::SetFixedDeltaTime(float seconds) { T().fixedDeltaTime = seconds > 0 ? seconds : T().fixedDeltaTime; }
float Time::timeScale() { return T().timeScale; }
void Time::SetTimeScale(float scale) { T().timeScale = scale < 0 ? 0 : scale; }
std::int64_t Time::frameCount() { return T().frameCount; }

}  // namespace engine
