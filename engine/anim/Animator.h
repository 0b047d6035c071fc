#pragma once
// The engine animator: a controller asset lists the clips (name, length in seconds); the
// animator takes triggers by name. A trigger whose lower-case name matches a clip's name
// (ignoring case) starts that clip; any other trigger is kept and recorded, nothing more.
// A controller's default clip starts whenever the animator is enabled.
//
// Animation events: a clip may name methods to call at given times of its play. When the
// play reaches an event's time, the method is called by name on the components of the
// animator's object (none need answer); each event once per play, once per loop of a looping
// clip. An event at the very end of a clip that holds its last pose is called once.
//
// Controller asset:
//   { "type": "AnimatorController", "fields": { "defaultClip": "Float", "animationClips": [
//       { "name": "Attack", "length": 0.5 },
//       { "name": "Float", "length": 0.8, "events": [ { "time": 0.8, "functionName": "Destroy" } ] } ] } }
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/Asset.h"
#include "engine/core/Component.h"

namespace engine {

struct AnimationEvent {
    float time = 0;  // seconds into the clip
    std::string functionName;
    void Describe(Fields& f);
};

struct AnimationClip {
    std::string name;
    float length = 0;  // seconds
    bool loop = false;
    std::vector<AnimationEvent> events{};  // an initialiser, so clips may still be written {name, length, loop}
    void Describe(Fields& f);
};

class AnimatorController final : public Asset {
   public:
    std::vector<AnimationClip> animationClips;  // in order; lookups take the first match
    std::string defaultClip;                    // empty: nothing plays until a trigger

    void Describe(Fields& f) override;
    void Validate(ReadContext& ctx) const override;  // lengths positive and finite
    // Exact name (case matters), or null.
    const AnimationClip* FindClip(std::string_view name) const;
};

class Animator final : public Component {
   public:
    Ref<AnimatorController> controller;
    float speed = 1;

    void Describe(Fields& f) override;

    bool hasController() const { return static_cast<bool>(controller); }
    // The controller's clips in order (empty without a controller).
    const std::vector<AnimationClip>& clips() const;
    // The first clip of exactly this name, or null (also without a controller).
    const AnimationClip* GetClip(std::string_view name) const;
    bool HasClip(std::string_view name) const { return GetClip(name) != nullptr; }

    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    // Set and not yet taken by a clip.
    bool IsTriggerSet(std::string_view name) const;

    // The clip playing, and seconds into it (null when none).
    const AnimationClip* currentClip() const;
    float clipTime() const { return clipTime_; }

    // Record of the triggers set, oldest first; only the latest kMaxRecord are kept (a ring,
    // so a long fight allocates nothing for it). Its room is taken at the first trigger and
    // lives out of line: Update reads the animator every frame and never the record.
    static constexpr std::size_t kMaxRecord = 64;
    std::vector<std::string> triggerRecord() const;
    const std::string& lastTrigger() const;                      // empty when none
    std::int64_t triggerCount() const { return triggerCount_; }  // every SetTrigger so far
    int TriggerCount(std::string_view name) const;               // among the recorded ones
    void ClearTriggerRecord() { recorded_ = 0; }

    void OnEnable() override;
    void Update() override;

   private:
    void Start(const AnimationClip& clip);
    // Calls the events of `clip` after `from` and up to `to` (seconds into it); false when a
    // handler ended this play.
    bool FireEvents(const AnimationClip& clip, float from, float to);
    std::vector<std::string> pending_;
    std::vector<std::string> record_;  // ring slot i holds trigger n where n % kMaxRecord == i
    std::size_t recorded_ = 0;         // entries in the ring, up to kMaxRecord
    std::int64_t triggerCount_ = 0;
    std::string currentClip_;
    float clipTime_ = 0;
    float eventsUpTo_ = -1;   // events of the current play up to this time were called
    std::uint64_t play_ = 0;  // moves on with every clip started
};

// Registers Animator, ArmatureComponent and the assets AnimatorController and SkeletonData.
void RegisterAnimTypes();

}  // namespace engine
