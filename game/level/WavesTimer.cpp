/*
 * Counts the wave timeouts down for display, and also holds the field description of WavesInfo.
 * OnStart copies the timeouts and makes the first one the running wait; Update takes frame time
 * off counter, raises currentWave when the wait is over and loads the next timeout, until finished
 * stops the work. It only displays: no wave is started from here.
 */
#include "game/level/WavesTimer.h"

#include <string>

#include "engine/content/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "game/level/WavesInfo.h"

namespace game {

void WavesInfo::Describe(engine::Fields& f) { f("wavesTimeouts", wavesTimeouts); }

void WavesTimer::Describe(engine::Fields& f) {
    f("timeBar", timeBar);
    f("currentWaveText", currentWaveText);
    f("maxWaveNumberText", maxWaveNumberText);
    f("highlightedFX", highlightedFX);
    f("highlightedTO", highlightedTO);
}

void WavesTimer::OnCreate() {
    if (engine::World* world = engine::World::CurrentOrNull()) wavesInfo = world->FindObjectOfType<WavesInfo>();
}

void WavesTimer::OnStart() {
    if (highlightedFX) highlightedFX->SetActive(false);
    waves = wavesInfo ? wavesInfo->wavesTimeouts : std::vector<float>{};
    currentWave = 0;
    counter = 0;
    finished = false;
    // With no waves both values are left alone, and the first Update sets finished.
    if (!waves.empty()) currentTimeout = counter = waves[0];
    if (maxWaveNumberText) maxWaveNumberText->text = std::to_string(waves.size());
    if (currentWaveText) currentWaveText->text = "0";
}

void WavesTimer::Update() {
    if (finished) return;
    if (currentWave >= static_cast<int>(waves.size())) {
        finished = true;
        return;
    }
    counter -= engine::Time::deltaTime();
    if (counter > 0) {
        ShowBar();
        return;
    }
    ++currentWave;
    if (currentWaveText) currentWaveText->text = std::to_string(currentWave);
    StartRoutine(Highlight());
    if (currentWave < static_cast<int>(waves.size())) {
        // What the last wait overran is taken from the next, so the display keeps pace with
        // spawners counting the same timeouts.
        currentTimeout = waves[currentWave];
        // Added, not assigned: a counter of -0.02 and a timeout of 10 give 9.98. One update starts
        // at most one wave, so an overrun longer than the next timeout is worked off over the
        // following updates.
        counter += currentTimeout;
        ShowBar();
    } else {
        finished = true;
        if (timeBar) timeBar->SetFillAmount(0);
    }
}

// The fill is the share of the wait still left: 3 s of 12 gives 0.25. A timeout of 0 gives 0
// rather than a division by zero.
void WavesTimer::ShowBar() {
    if (timeBar) timeBar->SetFillAmount(currentTimeout > 0 ? counter / currentTimeout : 0);
}

engine::Routine WavesTimer::Highlight() {
    if (highlightedFX) highlightedFX->SetActive(true);
    co_await engine::Seconds(highlightedTO);
    if (highlightedFX) highlightedFX->SetActive(false);
}

void WavesTimer::OnDisable() { StopAllRoutines(); }

void WavesTimer::OnDestroy() { StopAllRoutines(); }

}  // namespace game
