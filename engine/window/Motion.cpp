/*
 * Maps an animation name and its playing time to a small offset, turn, fade and flash. The
 * functions keep no state: the same time gives the same pose, so callers may sample at any rate.
 * Looping kinds use the unbounded phase, the others the clamped one, so they hold their end pose.
 */
#include "engine/window/Motion.h"

#include <cctype>
#include <numbers>
#include <string>

namespace engine {
namespace {

// Only the name is lowercased, so candidates must be written in lower case. The whole name has to
// match: "run_fast" isn't "run".
bool Is(std::string_view name, std::initializer_list<std::string_view> any) {
    for (std::string_view candidate : any) {
        if (candidate.size() != name.size()) continue;
        bool same = true;
        for (std::size_t i = 0; i < name.size() && same; ++i)
            same = std::tolower(static_cast<unsigned char>(name[i])) == candidate[i];
        if (same) return true;
    }
    return false;
}

constexpr float kTau = 2 * std::numbers::pi_v<float>;

}  // namespace

MotionKind MotionKindOf(std::string_view name) {
    if (Is(name, {"idle"})) return MotionKind::Idle;
    if (Is(name, {"run", "move", "walk"})) return MotionKind::Run;
    if (Is(name, {"attack"})) return MotionKind::Attack;
    if (Is(name, {"hit", "hurt", "damage"})) return MotionKind::Hit;
    if (Is(name, {"death", "die", "dead"})) return MotionKind::Death;
    return MotionKind::None;
}

Motion MotionFor(MotionKind kind, float time, float duration) {
    // Written as a negated comparison so that a NaN duration also becomes 1.
    if (!(duration > 0)) duration = 1;
    float phase = time / duration;  // plays so far, looping ones above 1
    float once = Clamp01(phase);
    Motion m;
    switch (kind) {
        case MotionKind::None:
            break;
        case MotionKind::Idle:
            // Starts at 0, peaks at 0.03 halfway through a cycle and returns to 0, so the loop has
            // no jump.
            m.offset.y = 0.03f * (0.5f - 0.5f * std::cos(kTau * phase));
            break;
        case MotionKind::Run:
            // Two steps a cycle: a hop on each, leaning into it.
            m.rotation = 7 * std::sin(kTau * phase);
            m.offset.y = 0.06f * std::fabs(std::sin(kTau * phase));
            break;
        case MotionKind::Attack:
            // Half a sine wave: furthest out, 0.3, at the middle of the play and back at 0 by its
            // end.
            m.offset.x = 0.3f * std::sin(std::numbers::pi_v<float> * once);
            m.rotation = -10 * std::sin(std::numbers::pi_v<float> * once);
            break;
        case MotionKind::Hit:
            m.flash = 1 - once;
            break;
        case MotionKind::Death:
            m.rotation = 80 * once;
            m.alpha = 1 - once;
            break;
    }
    return m;
}

float HitFlash(float since) {
    if (since < 0 || since >= kHitFlashSeconds) return 0;
    // Starts at 0.8 and falls in a straight line: 0.4 after 0.09 seconds.
    return 0.8f * (1 - since / kHitFlashSeconds);
}

}  // namespace engine
