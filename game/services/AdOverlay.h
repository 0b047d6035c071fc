#pragma once
// The local advert's screen. An outside ad service draws its own advert over the game; the
// local one draws nothing, so this interface object stands in for it: shown from the moment an
// advert is displayed until it is closed (or fails), with the seconds left to its reward. It
// also shows a short "still loading" note when asked ("ShowLoading", an advert button's
// loading calls).
//
// It lives on an object that stays active; its screen and note are objects below it.
#include <string>

#include "engine/core/Component.h"
#include "engine/services/AdMediation.h"
#include "engine/ui/Label.h"

namespace game {

class AdOverlay final : public engine::Component {
   public:
    engine::Ref<engine::GameObject> _screen;
    engine::Ref<engine::Label> _countdown;
    std::string countdownFormat = "{0}";  // {0}: whole seconds left, rounded up
    engine::Ref<engine::GameObject> _loading;
    float loadingSeconds = 2;  // unscaled

    void ShowLoading();
    float SecondsLeft() const { return secondsLeft_; }

    void Describe(engine::Fields& f) override;
    void OnCreate() override;
    void Update() override;
    static void Messages(engine::MessageTable& m);

   private:
    void Displayed(const engine::services::AdInfo& info);
    void Closed(const engine::services::AdInfo& info);
    void FailedToDisplay(const engine::services::AdError& error, const engine::services::AdInfo& info);
    void ShowCountdown();

    bool playing_ = false;
    float secondsLeft_ = 0;
    float loadingLeft_ = 0;
};

}  // namespace game
