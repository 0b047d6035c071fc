#pragma once
// A spell icon of the spell bar. A tap on the icon while it is Active makes a copy of its
// action (an air strike, say) and highlights the icon until the action is placed or given up:
// placed ("ActionStart" from that copy) starts the cooldown, given up ("ActionCancel", or a tap
// on any other part of the interface) makes the icon Active again at once. The cooldown counts
// frame time, so it stands still in a pause.
//
// The action copy is made inside the bus raise of the tap, so it starts listening then and
// hears only later taps: the tap that made it never cancels it.
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Label.h"
#include "game/foundation/MyEvent.h"

namespace game {

class UserActionIcon : public engine::Component {
   public:
    enum class MyState { Active = 0, Highligted = 1, Cooldown = 2 };

    float cooldown = 10;  // seconds
    engine::Ref<engine::GameObject> userActionTemplate;
    engine::Ref<engine::GameObject> highlightIcon;
    engine::Ref<engine::GameObject> cooldownIcon;
    engine::Ref<engine::Label> cooldownText;
    engine::Ref<engine::AudioSource> audioSource;  // kept; nothing plays it
    engine::Ref<engine::AudioClip> audioClip;      // kept; nothing plays it
    MyState myState = MyState::Active;
    engine::Ref<engine::GameObject> activeUserAction;  // the copy waiting to be placed
    float cooldownCounter = 0;                         // seconds left

    // Told of each new action copy, right after it is made.
    virtual void Clicked(engine::Ref<engine::GameObject> effect);
    void StartCooldown();
    void StopCooldown();

    void UserUiClick(EventObject obj, const std::string* param);
    void ActionStart(EventObject obj, const std::string* param);
    void ActionCancel(EventObject obj, const std::string* param);

    void Describe(engine::Fields& f) override;
    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override;
    void Update() override;

   private:
    // The action copy has been placed or given up: the icon lets go of it.
    bool Release(const EventObject& obj);
};

}  // namespace game
