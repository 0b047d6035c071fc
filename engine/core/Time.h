#pragma once
// Engine time as components see it. Inside a fixed step, `time` is the fixed-step time and
// `deltaTime` the fixed step length, so code that counts by deltaTime works in both places.
#include <chrono>
#include <cstdint>

namespace engine {

struct TimeState {
    double time = 0;          // scaled game time of the current frame
    double fixedTime = 0;     // game time of the last fixed step
    double unscaledTime = 0;  // unscaled time, frame lengths capped like game time
    double realtime = 0;      // clock seconds since the world started
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    float fixedDeltaTime = 0.02f;
    float timeScale = 1;
    float maximumDeltaTime = 1.0f / 3.0f;
    std::int64_t frameCount = 0;
    std::int64_t fixedStepCount = 0;
    bool inFixedStep = false;
};

namespace detail {
// The time of the current world, kept by World beside its current pointer: the readers below
// run in every moving part's step and stay inline.
extern TimeState* currentTime;
}  // namespace detail

class Time {
   public:
    static float time() {
        const TimeState& t = *detail::currentTime;
        return static_cast<float>(t.inFixedStep ? t.fixedTime : t.time);
    }
    static float deltaTime() {
        const TimeState& t = *detail::currentTime;
        return t.inFixedStep ? t.fixedDeltaTime : t.deltaTime;
    }
    static float unscaledTime();
    static float unscaledDeltaTime();
    // Clock seconds since the world started, read now: also right between two frames.
    static float realtimeSinceStartup();
    static float fixedDeltaTime() { return detail::currentTime->fixedDeltaTime; }
    static void SetFixedDeltaTime(float seconds);
    static float timeScale();
    static void SetTimeScale(float scale);
    static std::int64_t frameCount();
};

// Where the frame loop reads the passing of real time from.
class Clock {
   public:
    virtual ~Clock() = default;
    virtual double Now() = 0;  // seconds
};

// Moves only when told: tests and headless runs.
class ManualClock final : public Clock {
   public:
    double Now() override { return now_; }
    void Advance(double seconds) { now_ += seconds; }

   private:
    double now_ = 0;
};

class RealClock final : public Clock {
   public:
    double Now() override { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count(); }

   private:
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

}  // namespace engine
