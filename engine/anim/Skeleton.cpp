/*
 * Checks skeleton data, finds armatures by name and keeps the clock of the animation each one
 * plays. ArmatureComponent gets its Armature from the shared SkeletonFactory and hands it scaled
 * frame time on Update; Animation::AdvanceTime turns that time into a position and a count of
 * finished plays. Nothing advances until Play finds its animation, since a fresh state counts as
 * completed. The factory searches its data in the order it was added, which settles which of two
 * equal names is used.
 */
#include "engine/anim/Skeleton.h"

#include <cmath>
#include <limits>

#include "engine/content/Content.h"
#include "engine/content/FieldContext.h"
#include "engine/content/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

void SkeletonAnimationData::Describe(Fields& f) {
    f("name", name);
    f("duration", duration);
    f("playTimes", playTimes);
}

void ArmatureData::Describe(Fields& f) {
    f("name", name);
    f("animations", animations);
}

const SkeletonAnimationData* ArmatureData::FindAnimation(std::string_view wanted) const {
    for (const auto& a : animations)
        if (a.name == wanted) return &a;
    return nullptr;
}

void SkeletonData::Describe(Fields& f) { f("armatures", armatures); }

void SkeletonData::Validate(ReadContext& ctx) const {
    for (std::size_t a = 0; a < armatures.size(); ++a) {
        const auto& animations = armatures[a].animations;
        for (std::size_t i = 0; i < animations.size(); ++i) {
            const float duration = animations[i].duration;
            // NaN fails the first test and infinity the second.
            if (duration > 0 && std::isfinite(duration)) continue;
            // The walk here is over the data itself, so the path of the bad value is set by hand,
            // for example armatures[0], animations[2], duration.
            ctx.fieldStack = {"armatures[" + std::to_string(a) + "]", "animations[" + std::to_string(i) + "]",
                              "duration"};
            ctx.Fail("an animation duration must be a positive number of seconds");
        }
    }
}

const ArmatureData* SkeletonData::FindArmature(std::string_view wanted) const {
    for (const auto& a : armatures)
        if (a.name == wanted) return &a;
    return nullptr;
}

// The full length of the play, whatever currentTime is: 0.8 s played 3 times gives 2.4. After
// Stop, or for a missing animation, it is 0.
float AnimationState::totalTime() const {
    if (!found) return 0;
    if (playTimes <= 0) return std::numeric_limits<float>::infinity();
    return duration * static_cast<float>(playTimes);
}

// ---------------------------------------------------------------- Animation

const AnimationState& Animation::Play(std::string_view name, int playTimes) {
    // Counted before the lookup, so playing a missing name raises playCount() too.
    ++plays_;
    state_ = AnimationState{};
    state_.name = std::string(name);
    const SkeletonAnimationData* anim = data_ ? data_->FindAnimation(name) : nullptr;
    if (!anim) {
        Log::Warning("Armature '" + armatureName_ + "' has no animation '" + std::string(name) + "'");
        state_.duration = 0;
        state_.playTimes = 1;
        return state_;
    }
    state_.found = true;
    state_.duration = anim->duration;
    // A caller's 0 is kept and loops; only a negative count falls back to the data.
    state_.playTimes = playTimes < 0 ? anim->playTimes : playTimes;
    return state_;
}

// Clearing found is what ends a loop, which has no play count to reach. The name and currentTime
// stay readable afterwards.
void Animation::Stop() {
    state_.currentPlayTimes = state_.playTimes > 0 ? state_.playTimes : 0;
    state_.found = false;
}

bool Animation::HasAnimation(std::string_view name) const { return data_ && data_->FindAnimation(name); }

std::vector<std::string> Animation::animationNames() const {
    std::vector<std::string> out;
    if (data_)
        for (const auto& a : data_->animations) out.push_back(a.name);
    return out;
}

float Animation::GetDuration(std::string_view name) const {
    if (const SkeletonAnimationData* anim = data_ ? data_->FindAnimation(name) : nullptr) return anim->duration;
    Log::Warning("Armature '" + armatureName_ + "' has no animation '" + std::string(name) + "'");
    return 0;
}

// Example: duration 0.8, 2 plays, currentTime 0.5 and a step of 0.5 reach 1.0, so one play is
// finished and the next stands at 0.2. A zero or negative step changes nothing, so time never runs
// backwards.
void Animation::AdvanceTime(float seconds) {
    if (!state_.isPlaying() || seconds <= 0) return;
    if (state_.duration <= 0) {
        // Nothing to show: a play of no length is over at once.
        if (state_.playTimes > 0) state_.currentPlayTimes = state_.playTimes;
        return;
    }
    state_.currentTime += seconds;
    if (!(state_.currentTime >= state_.duration)) return;
    // Whole plays by division, not one by one: a tiny duration finishes millions per frame.
    const double plays = std::floor(static_cast<double>(state_.currentTime) / state_.duration);
    // Plays that may still be added. For a loop this is the room up to the largest int, so the
    // cast to int below is reached only by values that fit.
    const int left = state_.playTimes > 0 ? state_.playTimes - state_.currentPlayTimes
                                          : std::numeric_limits<int>::max() - state_.currentPlayTimes;
    // The last play ends exactly at its duration instead of wrapping to 0, so a finished animation
    // rests on its end.
    if (state_.playTimes > 0 && plays >= left) {
        state_.currentPlayTimes = state_.playTimes;
        state_.currentTime = state_.duration;
        return;
    }
    // A loop's count stops at the largest int rather than wrapping.
    state_.currentPlayTimes += plays >= left ? left : static_cast<int>(plays);
    const double rest = std::fmod(static_cast<double>(state_.currentTime), state_.duration);
    // An infinite time makes fmod return NaN, which would stick in currentTime; the loop starts
    // again from 0 instead.
    state_.currentTime = std::isfinite(rest) ? static_cast<float>(rest) : 0.0f;
}

// ---------------------------------------------------------------- Armature

Armature::Armature(ArmatureData data) : data_(std::move(data)) {
    // Points into this same object, so it holds only while the armature stays at its address. The
    // factory returns a unique_ptr, which can be passed on without moving the armature.
    animation_.data_ = &data_;
    animation_.armatureName_ = data_.name;
}

// ---------------------------------------------------------------- SkeletonFactory

SkeletonFactory& SkeletonFactory::Shared() {
    static SkeletonFactory factory;
    return factory;
}

SkeletonData* SkeletonFactory::LoadData(std::string_view assetPath) {
    Content* content = Content::Current();
    if (!content) {
        Log::Error("No content to load skeleton data '" + std::string(assetPath) + "' from");
        return nullptr;
    }
    // Only a ContentError becomes a null result; other exceptions pass through to the caller.
    try {
        SkeletonData& data = content->LoadAsset<SkeletonData>(assetPath);
        AddData(data);
        return &data;
    } catch (const ContentError& e) {
        Log::Error(e.what());
        return nullptr;
    }
}

void SkeletonFactory::AddData(SkeletonData& data) {
    // Entries whose asset is gone are dropped first; then data already listed is not added twice
    // and keeps its place in the search order.
    std::erase_if(data_, [](const Ref<SkeletonData>& d) { return !d; });
    for (auto& d : data_)
        if (d.Get() == &data) return;
    data_.emplace_back(&data);
}

void SkeletonFactory::Clear() { data_.clear(); }

bool SkeletonFactory::HasArmature(std::string_view name) const {
    for (auto& d : data_)
        if (d && d->FindArmature(name)) return true;
    return false;
}

// Given data is the only place searched: a name missing there is not looked for in the factory's
// own list.
std::unique_ptr<Armature> SkeletonFactory::BuildArmature(std::string_view name, const SkeletonData* data) {
    const ArmatureData* found = nullptr;
    if (data) {
        found = data->FindArmature(name);
    } else {
        for (auto& d : data_)
            if (d && (found = d->FindArmature(name))) break;
    }
    if (!found) {
        Log::Warning("No armature named '" + std::string(name) + "'");
        ArmatureData empty;
        empty.name = std::string(name);
        return std::make_unique<Armature>(std::move(empty));
    }
    // Copies the data, so the armature does not depend on the asset or on Clear() afterwards.
    return std::make_unique<Armature>(*found);
}

// ---------------------------------------------------------------- ArmatureComponent

void ArmatureComponent::Describe(Fields& f) {
    f("armatureName", armatureName);
    f("skeletonData", skeletonData);
    f("timeScale", timeScale);
}

Armature& ArmatureComponent::armature() {
    // Asked for before the component was created (a template's copy, a test): build it now.
    if (!armature_) ChangeArmature(armatureName);
    return *armature_;
}

// Destroys the previous armature, so references obtained from armature() or animation() end here,
// and nothing plays until the next Play. The name is copied before it is assigned, which lets
// callers pass armatureName itself.
void ArmatureComponent::ChangeArmature(std::string_view name) {
    armatureName = std::string(name);
    armature_ = SkeletonFactory::Shared().BuildArmature(armatureName, skeletonData.Get());
}

void ArmatureComponent::OnCreate() {
    if (!armature_) ChangeArmature(armatureName);
}

void ArmatureComponent::Update() {
    // A timeScale of 0 freezes the animation, and so does a negative one, because AdvanceTime
    // ignores such steps.
    if (armature_) armature_->AdvanceTime(Time::deltaTime() * timeScale);
}

}  // namespace engine
