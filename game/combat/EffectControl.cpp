/*
 * Applies named effects to a unit and undoes them when their modifiers run out. AddEffect finds
 * the handler for the name, files the modifier with its expiry in effectList and tells the
 * handler; KeepTicking starts the Tick coroutine if none is running. Tick waits for each fixed
 * step and calls Expire until the list is empty. The Remove methods only move expiries to the
 * present, so the undoing itself happens in Expire.
 */
#include "game/combat/EffectControl.h"

#include <algorithm>

#include "engine/content/Content.h"
#include "engine/content/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/combat/AiBehavior.h"
#include "game/combat/NavAgent.h"

namespace game {

void EffectControl::EffectMark::Describe(engine::Fields& f) {
    f("effectName", effectName);
    f("mark", mark);
}

void EffectControl::Describe(engine::Fields& f) { f("marks", marks); }

// The sequence ends with the object's activity; a unit that comes back with effects resumes.
void EffectControl::OnEnable() { KeepTicking(); }

void EffectControl::KeepTicking() {
    if (ticking_ || effectList.empty() || !gameObject().activeInHierarchy()) return;
    ticking_ = true;
    StartRoutine(Tick());
}

engine::Routine EffectControl::Tick() {
    // A destructor clears the flag because the coroutine may be destroyed while it waits, and code
    // after the loop would then not run. A flag left true would keep KeepTicking from starting the
    // sequence again.
    struct Running {
        bool& flag;
        ~Running() { flag = false; }
    } running{ticking_};
    while (!effectList.empty()) {
        co_await engine::NextFixedStep();
        if (isActiveAndEnabled()) Expire(engine::Time::time());
    }
}

EffectControl::Handler EffectControl::HandlerOf(std::string_view effectName) {
    if (effectName == "Stun") return &EffectControl::Stun;
    if (effectName == "Speed") return &EffectControl::Speed;
    return nullptr;
}

void EffectControl::AddEffect(std::string_view effectName, float modifier, float duration,
                              engine::Ref<engine::GameObject> fxTemplate) {
    Handler handler = HandlerOf(effectName);
    if (!handler) {
        engine::Log::Error("Unknown effect - " + std::string(effectName));
        return;
    }
    // Pinned to exactly Constant, because Expire and RemoveConstantEffect test for that very
    // value.
    const float expiry = duration >= Constant ? Constant : engine::Time::time() + duration;
    for (auto& d : effectList) {
        if (d.name != effectName) continue;
        // An existing entry is left as it is and `added` comes back false; an expiry of 12 then
        // survives a new one of 10 but gives way to 15.
        auto [entry, added] = d.effects.try_emplace(modifier, expiry);
        if (!added) {
            entry->second = std::max(entry->second, expiry);
            return;
        }
        (this->*handler)(EffectTrigger::NewModifier, modifier);
        return;
    }
    EffectDescriptor d;
    d.name = std::string(effectName);
    d.effects.emplace(modifier, expiry);
    if (fxTemplate) d.fx = &engine::Instantiate(*fxTemplate, &transform());
    // Has to precede KeepTicking, which starts nothing while the list is empty.
    effectList.push_back(std::move(d));
    KeepTicking();
    ShowMarks(effectName, true);
    (this->*handler)(EffectTrigger::Added, modifier);
}

bool EffectControl::RemoveConstantEffect(std::string_view effectName, float modifier) {
    bool found = false;
    for (auto& d : effectList) {
        if (d.name != effectName) continue;
        auto entry = d.effects.find(modifier);
        if (entry == d.effects.end() || entry->second != Constant) continue;
        // The entry ends at the first check with a later time, since Expire tests expiry < t;
        // until then HasActiveEffect still reports the effect.
        entry->second = engine::Time::time();
        found = true;
    }
    return found;
}

bool EffectControl::RemoveEffects(std::string_view effectName) {
    for (auto& d : effectList) {
        if (d.name != effectName) continue;
        const float now = engine::Time::time();
        for (auto& entry : d.effects) entry.second = now;
        return true;
    }
    return false;
}

bool EffectControl::HasActiveEffect(std::string_view effectName) const {
    return std::any_of(effectList.begin(), effectList.end(), [&](const auto& d) { return d.name == effectName; });
}

void EffectControl::Expire(float t) {
    std::vector<float> expired;
    // By index: a handler switches components of the unit, whose hooks might add effects.
    for (std::size_t i = 0; i < effectList.size(); ++i) {
        Handler handler = HandlerOf(effectList[i].name);
        expired.clear();
        for (const auto& [modifier, expiry] : effectList[i].effects)
            if (expiry != Constant && expiry < t) expired.push_back(modifier);
        // The handler hears of each expired modifier before it hears Removed, which carries 0:
        // Speed undoes its factor here, while Stun waits for Removed.
        for (float modifier : expired) (this->*handler)(EffectTrigger::ModifierExpired, modifier);
        for (float modifier : expired) effectList[i].effects.erase(modifier);
        if (effectList[i].effects.empty()) (this->*handler)(EffectTrigger::Removed, 0);
    }
    for (std::size_t i = 0; i < effectList.size();) {
        if (!effectList[i].effects.empty()) {
            ++i;
            continue;
        }
        if (effectList[i].fx) engine::Destroy(*effectList[i].fx);
        // Taken out before the erase, because ShowMarks needs the name after its descriptor is
        // gone. The index stays put, as the next descriptor moves into this place.
        const std::string name = std::move(effectList[i].name);
        effectList.erase(effectList.begin() + static_cast<std::ptrdiff_t>(i));
        ShowMarks(name, false);
    }
}

void EffectControl::Stun(EffectTrigger trigger, float) {
    if (trigger != EffectTrigger::Added && trigger != EffectTrigger::Removed) return;
    const bool on = trigger == EffectTrigger::Removed;
    if (auto ai = GetComponent<AiBehavior>()) ai->SetEnabled(on);
    if (auto agent = GetComponent<NavAgent>()) agent->SetEnabled(on);
}

// Factors can leave in any order: a speed of 4 with modifiers 0.5 and 1 goes to 6 and then 12;
// when 0.5 expires it is 12 / 1.5 = 8, and after the other 8 / 2 = 4.
void EffectControl::Speed(EffectTrigger trigger, float modifier) {
    auto agent = GetComponent<NavAgent>();
    if (!agent) return;
    if (trigger == EffectTrigger::Added || trigger == EffectTrigger::NewModifier)
        agent->speed *= 1 + modifier;
    else if (trigger == EffectTrigger::ModifierExpired)
        agent->speed /= 1 + modifier;
}

void EffectControl::ShowMarks(std::string_view effectName, bool on) {
    for (const auto& m : marks)
        if (m.mark && m.effectName == effectName) m.mark->SetActive(on);
}

}  // namespace game
