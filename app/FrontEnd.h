#pragma once
// The game's front ends beside the headless runner: the window, and the screenshot drawn off
// screen. Both only read the world; the game never calls them.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "Options.h"
#include "engine/core/World.h"
#include "engine/window/GameWindow.h"
#include "engine/window/SpriteLooks.h"

namespace app {

// Reads content/looks; prints the problem and returns false on bad looks.
bool LoadLooks(const std::filesystem::path& contentDir, engine::SpriteLooks& looks);

// Runs frames on the real clock in step with the display until the window is closed (or, when
// --seconds was given, until that much time has passed). `afterFrame` runs after each frame;
// false from it ends the run. Returns the frames run.
std::int64_t RunWindowed(engine::World& world, engine::GameWindow& window, const Options& options,
                         const std::function<bool()>& afterFrame);

// Draws the world off screen at the options' size into options.screenshot; prints the outcome.
bool SaveScreenshot(engine::World& world, const engine::SpriteLooks& looks, const Options& options);

}  // namespace app
