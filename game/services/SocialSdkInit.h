#pragma once
// Tells the social platform that the app was activated when first started, initialising its
// SDK first when needed.
#include "engine/core/Component.h"

namespace game {

class SocialSdkInit final : public engine::Component {
   public:
    static constexpr const char* InitFailedLine = "Failed to initialize the social SDK";
    void OnStart() override;
};

}  // namespace game
