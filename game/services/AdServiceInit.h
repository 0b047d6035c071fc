#pragma once
// Starts the ad-mediation service when created: listens to its "initialised" notification
// (nothing to do then), gives it the SDK key from the settings and initialises it.
#include "engine/core/Component.h"

namespace game {

class AdServiceInit final : public engine::Component {
   public:
    void OnCreate() override;

   private:
    void OnSdkInitialized() {}
};

}  // namespace game
