#pragma once
// The 2D skeleton runtime, as far as the game sees it: a data asset lists armatures by name,
// each with its animations (duration of one play in seconds, and how many times it plays by
// default, 0 = loops). A factory builds an Armature by name; the armature plays one named
// animation at a time and tells its duration. Drawing bones is the window build's business.
//
// Bad names never stop the game: a missing armature or animation is logged as a warning and
// the caller gets usable data (an empty armature; an animation state of duration 0 that is
// already complete).
//
// Data asset:
//   { "type": "SkeletonData", "fields": { "armatures": [
//       { "name": "Goblin", "animations": [ { "name": "idle", "duration": 1.0, "playTimes": 0 },
//                                             { "name": "death", "duration": 0.8, "playTimes": 1 } ] } ] } }
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/Asset.h"
#include "engine/core/Component.h"

namespace engine {

struct SkeletonAnimationData {
    std::string name;
    float duration = 0;  // seconds, one play
    int playTimes = 1;   // default play count; 0 loops
    void Describe(Fields& f);
};

struct ArmatureData {
    std::string name;
    std::vector<SkeletonAnimationData> animations;
    void Describe(Fields& f);
    const SkeletonAnimationData* FindAnimation(std::string_view name) const;
};

class SkeletonData final : public Asset {
   public:
    std::vector<ArmatureData> armatures;
    void Describe(Fields& f) override;
    void Validate(ReadContext& ctx) const override;  // durations positive and finite
    const ArmatureData* FindArmature(std::string_view name) const;
};

// The animation playing on an armature.
struct AnimationState {
    std::string name;
    float duration = 0;  // one play, seconds
    int playTimes = 1;   // 0 loops
    float currentTime = 0;
    int currentPlayTimes = 0;  // plays finished
    bool found = false;        // the armature has this animation
    // Seconds until it completes: duration × playTimes (infinite while looping).
    float totalTime() const;
    bool isCompleted() const { return !found || (playTimes > 0 && currentPlayTimes >= playTimes); }
    bool isPlaying() const { return found && !isCompleted(); }
};

class Animation {
   public:
    // Plays `name` from its start; playTimes < 0 takes the data's default count.
    // Returns the new state (valid until the next Play).
    const AnimationState& Play(std::string_view name, int playTimes = -1);
    void Stop();
    bool HasAnimation(std::string_view name) const;
    std::vector<std::string> animationNames() const;
    // Duration of one play of `name` per the data; 0 (and a warning) when missing.
    float GetDuration(std::string_view name) const;

    const std::string& lastAnimationName() const { return state_.name; }
    const AnimationState& lastAnimationState() const { return state_; }
    bool isPlaying() const { return state_.isPlaying(); }
    bool isCompleted() const { return state_.isCompleted(); }
    int playCount() const { return plays_; }  // Play calls so far

    void AdvanceTime(float seconds);

   private:
    friend class Armature;
    const ArmatureData* data_ = nullptr;
    std::string armatureName_;
    AnimationState state_{};
    int plays_ = 0;
};

class Armature {
   public:
    explicit Armature(ArmatureData data);
    const std::string& name() const { return data_.name; }
    bool empty() const { return data_.animations.empty(); }
    Animation& animation() { return animation_; }
    const Animation& animation() const { return animation_; }
    void AdvanceTime(float seconds) { animation_.AdvanceTime(seconds); }

   private:
    ArmatureData data_;
    Animation animation_;
};

// Holds the loaded skeleton data and builds armatures from it.
class SkeletonFactory {
   public:
    // The factory armature components use by default.
    static SkeletonFactory& Shared();

    // Loads content/assets/<path>.json through the current content; null (logged) on failure.
    SkeletonData* LoadData(std::string_view assetPath);
    // Makes data known (made in code, or loaded elsewhere). Kept by reference.
    void AddData(SkeletonData& data);
    void Clear();

    // The named armature from `data`, or from any known data when null. Never null: a missing
    // armature is logged and comes back empty.
    std::unique_ptr<Armature> BuildArmature(std::string_view armatureName, const SkeletonData* data = nullptr);
    bool HasArmature(std::string_view armatureName) const;

   private:
    std::vector<Ref<SkeletonData>> data_;
};

// An armature on a scene object: built when created from `armatureName` in `skeletonData`
// (or any data known to the shared factory), advanced every frame by game time.
class ArmatureComponent final : public Component {
   public:
    std::string armatureName;
    Ref<SkeletonData> skeletonData;
    float timeScale = 1;

    void Describe(Fields& f) override;

    Armature& armature();
    Animation& animation() { return armature().animation(); }
    // Swaps the armature for another by name (missing: logged, empty).
    void ChangeArmature(std::string_view name);

    void OnCreate() override;
    void Update() override;

   private:
    std::unique_ptr<Armature> armature_;
};

}  // namespace engine
