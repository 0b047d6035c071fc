/*
 * Checks the pure functions behind the built-in animations: a name picks a kind of motion, and the
 * kind, time and length give an offset, rotation, alpha and flash. The flash after a hit is a
 * separate function of time alone. Nothing is kept between calls, so each row stands by itself.
 */
#include <gtest/gtest.h>

#include "engine/window/Motion.h"

using namespace engine;

namespace {

TEST(MotionTest, AnimationNamesPickTheMotion) {
    struct Case {
        const char* name;
        MotionKind kind;
    } cases[] = {{"idle", MotionKind::Idle},     {"Idle", MotionKind::Idle},  {"run", MotionKind::Run},
                 {"Move", MotionKind::Run},      {"walk", MotionKind::Run},   {"attack", MotionKind::Attack},
                 {"Attack", MotionKind::Attack}, {"hit", MotionKind::Hit},    {"death", MotionKind::Death},
                 {"Die", MotionKind::Death},     {"dance", MotionKind::None}, {"", MotionKind::None},
                 {"idler", MotionKind::None}};
    for (const Case& c : cases) EXPECT_EQ(MotionKindOf(c.name), c.kind) << c.name;
}

TEST(MotionTest, EachMotionAtItsMarks) {
    struct Case {
        const char* what;
        MotionKind kind;
        float time, duration;
        Motion expected;
    } cases[] = {
        {"idle at rest", MotionKind::Idle, 0, 1, {{0, 0}, 0, 1, 0}},
        {"idle at the top of its bob", MotionKind::Idle, 0.5f, 1, {{0, 0.03f}, 0, 1, 0}},
        {"idle loops", MotionKind::Idle, 1.5f, 1, {{0, 0.03f}, 0, 1, 0}},
        {"run leaning at a quarter", MotionKind::Run, 0.15f, 0.6f, {{0, 0.06f}, 7, 1, 0}},
        {"attack at full reach", MotionKind::Attack, 0.25f, 0.5f, {{0.3f, 0}, -10, 1, 0}},
        {"attack back home", MotionKind::Attack, 0.5f, 0.5f, {{0, 0}, 0, 1, 0}},
        {"attack held after its end", MotionKind::Attack, 3, 0.5f, {{0, 0}, 0, 1, 0}},
        {"hit at its start", MotionKind::Hit, 0, 0.2f, {{0, 0}, 0, 1, 1}},
        {"death half way", MotionKind::Death, 0.4f, 0.8f, {{0, 0}, 40, 0.5f, 0}},
        {"death over", MotionKind::Death, 0.8f, 0.8f, {{0, 0}, 80, 0, 0}},
        {"no length counts as a second", MotionKind::Death, 0.5f, 0, {{0, 0}, 40, 0.5f, 0}},
        {"none", MotionKind::None, 0.3f, 1, {{0, 0}, 0, 1, 0}},
    };
    for (const Case& c : cases) {
        Motion m = MotionFor(c.kind, c.time, c.duration);
        EXPECT_NEAR(m.offset.x, c.expected.offset.x, 1e-4f) << c.what;
        EXPECT_NEAR(m.offset.y, c.expected.offset.y, 1e-4f) << c.what;
        EXPECT_NEAR(m.rotation, c.expected.rotation, 1e-3f) << c.what;
        EXPECT_NEAR(m.alpha, c.expected.alpha, 1e-4f) << c.what;
        EXPECT_NEAR(m.flash, c.expected.flash, 1e-4f) << c.what;
    }
}

TEST(MotionTest, AHitFlashFadesOutOverItsLength) {
    EXPECT_GT(HitFlash(0), 0.5f);
    EXPECT_GT(HitFlash(0), HitFlash(kHitFlashSeconds / 2));
    EXPECT_GT(HitFlash(kHitFlashSeconds / 2), 0);
    // Exactly zero at the end and before the start, hence no tolerance here.
    EXPECT_EQ(HitFlash(kHitFlashSeconds), 0);
    EXPECT_EQ(HitFlash(-0.1f), 0);
}

}  // namespace
