#include "engine/anim/Animator.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/anim/Skeleton.h"
#include "engine/content/FieldContext.h"
#include "engine/content/Fields.h"
#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace engine {
namespace {
bool SameIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}
}  // namespace

void AnimationEvent::Describe(Fields& f) {
    f("time", time);
    f("functionName", functionName);
}

void AnimationClip::Describe(Fields& f) {
    f("name", name);
    f("length", length);
    f("loop", loop);
    f("events", events);
}

void AnimatorController::Describe(Fields& f) {
    f("animationClips", animationClips);
    f("defaultClip", defaultClip);
}

void AnimatorController::Validate(ReadContext& ctx) const {
    for (std::size_t i = 0; i < animationClips.size(); ++i) {
        const float length = animationClips[i].length;
        if (length > 0 && std::isfinite(length)) continue;
        ctx.fieldStack = {"animationClips[" + std::to_string(i) + "]", "length"};
        ctx.Fail("a clip length must be a positive number of seconds");
    }
}

const AnimationClip* AnimatorController::FindClip(std::string_view name) const {
    for (const auto& clip : animationClips)
        if (clip.name == name) return &clip;
    return nullptr;
}

void Animator::Describe(Fields& f) {
    f("controller", controller);
    f("speed", speed);
}

const std::vector<AnimationClip>& Animator::clips() const {
    static const std::vector<AnimationClip> none;
    return controller ? controller->animationClips : none;
}

const AnimationClip* Animator::GetClip(std::string_view name) const {
    return controller ? controller->FindClip(name) : nullptr;
}

void Animator::SetTrigger(std::string_view name) {
    // Slots fill in order until the ring is full: slot == size() only while filling.
    auto slot = static_cast<std::size_t>(triggerCount_ % static_cast<std::int64_t>(kMaxRecord));
    if (slot < record_.size()) {
        record_[slot].assign(name);
    } else {
        if (record_.empty()) record_.reserve(kMaxRecord);
        record_.emplace_back(name);
    }
    recorded_ = std::min(recorded_ + 1, kMaxRecord);
    ++triggerCount_;
    // A trigger that names a clip starts it; others wait (nothing in the controller takes them).
    for (const auto& clip : clips()) {
        if (SameIgnoringCase(clip.name, name)) {
            Start(clip);
            std::erase(pending_, std::string(name));
            return;
        }
    }
    if (!IsTriggerSet(name)) pending_.emplace_back(name);
}

void Animator::ResetTrigger(std::string_view name) { std::erase(pending_, std::string(name)); }

bool Animator::IsTriggerSet(std::string_view name) const {
    return std::find(pending_.begin(), pending_.end(), name) != pending_.end();
}

const AnimationClip* Animator::currentClip() const {
    if (currentClip_.empty()) return nullptr;
    return GetClip(currentClip_);
}

std::vector<std::string> Animator::triggerRecord() const {
    std::vector<std::string> out;
    out.reserve(recorded_);
    auto total = static_cast<std::size_t>(triggerCount_);
    for (std::size_t i = total - recorded_; i < total; ++i) out.push_back(record_[i % kMaxRecord]);
    return out;
}

const std::string& Animator::lastTrigger() const {
    static const std::string none;
    if (recorded_ == 0) return none;
    return record_[static_cast<std::size_t>(triggerCount_ - 1) % kMaxRecord];
}

int Animator::TriggerCount(std::string_view name) const {
    int n = 0;
    auto total = static_cast<std::size_t>(triggerCount_);
    for (std::size_t i = total - recorded_; i < total; ++i)
        if (record_[i % kMaxRecord] == name) ++n;
    return n;
}

void Animator::Start(const AnimationClip& clip) {
    currentClip_ = clip.name;
    clipTime_ = 0;
    eventsUpTo_ = -1;
    ++play_;
}

void Animator::OnEnable() {
    if (!controller || controller->defaultClip.empty()) return;
    if (const AnimationClip* clip = GetClip(controller->defaultClip)) Start(*clip);
}

bool Animator::FireEvents(const AnimationClip& clip, float from, float to) {
    const std::uint64_t play = play_;
    for (const auto& e : clip.events) {
        if (e.time <= from || e.time > to) continue;
        gameObject().SendMessage(e.functionName, {}, SendMessageOptions::DontRequireReceiver);
        // The handler may have switched the animator off or started another clip.
        if (play_ != play || !isActiveAndEnabled()) return false;
    }
    return true;
}

void Animator::Update() {
    const AnimationClip* clip = currentClip();
    if (!clip) return;
    // In double and by remainder: a huge speed or a tiny length stays one step, never a loop.
    double t = clipTime_ + Time::deltaTime() * static_cast<double>(speed);
    if (!std::isfinite(t)) t = 0;
    bool wrapped = false;
    if (t >= clip->length) {
        if (clip->loop && clip->length > 0) {
            t = std::fmod(t, static_cast<double>(clip->length));
            wrapped = true;
        } else {
            t = clip->length;  // holds its last pose
        }
    }
    clipTime_ = static_cast<float>(t);
    if (clip->events.empty()) return;
    const float from = eventsUpTo_;
    const float reached = wrapped ? clip->length : clipTime_;
    eventsUpTo_ = reached;
    if (!FireEvents(*clip, from, reached) || !wrapped) return;
    // The next loop's events from its start.
    eventsUpTo_ = clipTime_;
    FireEvents(*clip, -1, clipTime_);
}

void RegisterAnimTypes() {
    auto& components = ComponentRegistry::Instance();
    components.Register<Animator>("Animator");
    components.Register<ArmatureComponent>("ArmatureComponent");
    auto& assets = AssetRegistry::Instance();
    assets.Register<AnimatorController>("AnimatorController");
    assets.Register<SkeletonData>("SkeletonData");
}

}  // namespace engine
