#pragma once
// The wave timer display: the bar empties over the wait before the next wave, and when it is
// out the wave number goes up and the highlight flashes for highlightedTO seconds.
#include <vector>

#include "engine/core/Component.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

namespace game {

class WavesInfo;

class WavesTimer final : public engine::Component {
   public:
    engine::Ref<engine::Image> timeBar;
    engine::Ref<engine::Label> currentWaveText;
    engine::Ref<engine::Label> maxWaveNumberText;
    engine::Ref<engine::GameObject> highlightedFX;
    float highlightedTO = 0.2f;  // seconds of game time the highlight shows
    engine::Ref<WavesInfo> wavesInfo;
    std::vector<float> waves;
    int currentWave = 0;
    float currentTimeout = 0;
    float counter = 0;
    bool finished = false;

    void Describe(engine::Fields& f) override;
    void OnCreate() override;
    void OnStart() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

   private:
    engine::Routine Highlight();
    void ShowBar();
};

}  // namespace game
