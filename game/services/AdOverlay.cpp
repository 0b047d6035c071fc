/*
 * Three notifications of the ad service drive two objects: Displayed swaps the loading note for
 * the advert screen, while Closed and FailedToDisplay hide the screen. Update runs two separate
 * timers, one for the countdown and one that takes the note away. The flag playing_ links them,
 * since ShowLoading is ignored while an advert is on.
 */
#include "game/services/AdOverlay.h"

#include <algorithm>
#include <cmath>

#include "engine/content/Fields.h"
#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/services/Services.h"

namespace game {

namespace {
void Show(const engine::Ref<engine::GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}
}  // namespace

void AdOverlay::Messages(engine::MessageTable& m) { m.On("ShowLoading", &AdOverlay::ShowLoading); }

void AdOverlay::Describe(engine::Fields& f) {
    f("_screen", _screen);
    f("_countdown", _countdown);
    f("countdownFormat", countdownFormat);
    f("_loading", _loading);
    f("loadingSeconds", loadingSeconds);
}

void AdOverlay::OnCreate() {
    if (engine::World* world = engine::World::CurrentOrNull()) engine::services::AdDelivery::Of(*world);
    auto& ads = engine::services::Services::Ads();
    ads.OnRewardedAdDisplayed.Connect(this, &AdOverlay::Displayed);
    ads.OnRewardedAdHidden.Connect(this, &AdOverlay::Closed);
    ads.OnRewardedAdDisplayFailed.Connect(this, &AdOverlay::FailedToDisplay);
    // Both objects start hidden, whatever state the scene holds them in.
    Show(_screen, false);
    Show(_loading, false);
}

void AdOverlay::ShowLoading() {
    if (playing_) return;
    // A repeated call restarts the time; it does not add to it.
    loadingLeft_ = std::max(0.0f, loadingSeconds);
    Show(_loading, true);
}

void AdOverlay::Displayed(const engine::services::AdInfo& info) {
    playing_ = true;
    // An infinite or NaN duration counts as 0, because ShowCountdown casts the value to int and
    // needs a finite one. A negative duration is raised to 0.
    secondsLeft_ = std::isfinite(info.durationSeconds) ? static_cast<float>(std::max(0.0, info.durationSeconds)) : 0;
    loadingLeft_ = 0;
    Show(_loading, false);
    Show(_screen, true);
    ShowCountdown();
}

void AdOverlay::Closed(const engine::services::AdInfo&) {
    playing_ = false;
    Show(_screen, false);
}

void AdOverlay::FailedToDisplay(const engine::services::AdError&, const engine::services::AdInfo&) {
    playing_ = false;
    Show(_screen, false);
}

void AdOverlay::ShowCountdown() {
    if (!_countdown) return;
    // Rounding up keeps the last second visible: 4.2 seconds show as 5, 0.3 as 1, and 0 appears
    // only when the time has run out.
    const std::string seconds = std::to_string(static_cast<int>(std::ceil(secondsLeft_)));
    std::string text = countdownFormat;
    // A plain replacement: a format text from content must not be able to stop the game.
    for (auto at = text.find("{0}"); at != std::string::npos; at = text.find("{0}", at + seconds.size()))
        text.replace(at, 3, seconds);
    _countdown->SetText(std::move(text));
}

void AdOverlay::Update() {
    // The advert plays on while the game is paused.
    const float dt = engine::Time::unscaledDeltaTime();
    if (playing_) {
        // Reaching 0 does not hide the screen; that waits for Closed or FailedToDisplay.
        secondsLeft_ = std::max(0.0f, secondsLeft_ - dt);
        ShowCountdown();
    }
    // Testing for a positive value first makes the note go away once, in the frame where the timer
    // crosses zero.
    if (loadingLeft_ > 0) {
        loadingLeft_ -= dt;
        if (loadingLeft_ <= 0) Show(_loading, false);
    }
}

}  // namespace game
