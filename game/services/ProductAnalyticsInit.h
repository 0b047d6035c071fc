#pragma once
// Starts the product-analytics service when created: its logging, its session events, the
// advertising identifier as the device identifier, then the API key from the settings.
#include "engine/core/Component.h"

namespace game {

class ProductAnalyticsInit final : public engine::Component {
   public:
    void OnCreate() override;
};

}  // namespace game
