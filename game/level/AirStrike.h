#pragma once
// The air strike spell. Made by its icon, it waits for the player to pick a place on the map:
// a tap on the map puts it there, shows its effect and raises "ActionStart"; a tap on the
// interface or on a tower gives it up. Once placed it hits every "Enemy" or "FlyingEnemy"
// collider within `radius`, after each wait of `delaysBeforeDamage` in turn (game time, so a
// pause holds it), then goes.
//
// Given up means destroyed while still waiting for its place: "ActionCancel" is raised then,
// whatever destroyed it, so its icon never waits for a strike that is gone.
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/routine/Routine.h"
#include "game/foundation/MyEvent.h"

namespace game {

class AirStrike final : public engine::Component {
   public:
    enum class MyState { WaitForClick = 0, WaitForFX = 1 };

    std::vector<float> delaysBeforeDamage{0.5f};  // seconds before each hit, one after the other
    int damage = 5;                               // per collider hit
    float radius = 1;
    engine::Ref<engine::GameObject> effectTemplate;
    float effectDuration = 2;  // seconds the effect copy stays
    engine::Ref<engine::AudioClip> sfx;
    MyState myState = MyState::WaitForClick;

    void UserClick(EventObject obj, const std::string* param);
    void UserUiClick(EventObject obj, const std::string* param);

    void Describe(engine::Fields& f) override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

   private:
    engine::Routine DamageSequence();
    void HitOnce();
};

}  // namespace game
