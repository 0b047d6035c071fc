/*
 * Runs a world's frames in a window in real time, or draws the world once off screen into a PNG.
 * The window loop takes events, runs a frame, asks the caller whether to go on and only then shows
 * it. The sprite looks are loaded separately, and the picture is drawn with them. Load and save
 * failures go to stderr and come back as false.
 */
#include "FrontEnd.h"

#include <SDL.h>

#include <cstdio>

#include "engine/input/Input.h"
#include "engine/window/Offscreen.h"

namespace app {

bool LoadLooks(const std::filesystem::path& contentDir, engine::SpriteLooks& looks) {
    try {
        looks.LoadFolder(contentDir / "looks");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "hearthold: %s\n", e.what());
        return false;
    }
    return true;
}

std::int64_t RunWindowed(engine::World& world, engine::GameWindow& window, const Options& options,
                         const std::function<bool()>& afterFrame) {
    engine::InputSystem& input = engine::Input::Of(world);
    std::int64_t frames = 0;
    // Frames wait for the display where it sets a pace; where it does not (no vsync, or a
    // display that does not block), no faster than this.
    constexpr double kFrame = 1.0 / 60.0;
    const double ticks = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    while (window.PumpEvents(world, input)) {
        // The tiny slack stops a clock sum that lands a hair under the limit from costing one more
        // frame.
        if (options.secondsGiven && world.time().realtime + 1e-9 >= options.seconds) break;
        if (window.minimized()) continue;
        world.Frame();
        ++frames;
        if (!afterFrame()) break;
        window.Present(world);
        double spent = static_cast<double>(SDL_GetPerformanceCounter() - last) / ticks;
        // Sleeping only below 90% of a frame leaves a display that already blocks alone: 5 ms
        // spent gives 16.67 - 5, cut to 11 ms.
        if (spent < kFrame * 0.9) SDL_Delay(static_cast<Uint32>((kFrame - spent) * 1000));
        // Read after the sleep, so the sleep is not counted as work of the next frame.
        last = SDL_GetPerformanceCounter();
    }
    return frames;
}

bool SaveScreenshot(engine::World& world, const engine::SpriteLooks& looks, const Options& options) {
    engine::OffscreenFrame frame(options.width, options.height, looks);
    std::string error = frame.error();
    if (error.empty()) {
        frame.Render(world);
        if (frame.SavePng(options.screenshot, error)) {
            std::printf("hearthold: screenshot %s (%dx%d)\n", options.screenshot.c_str(), options.width,
                        options.height);
            return true;
        }
    }
    std::fprintf(stderr, "hearthold: cannot write the screenshot '%s': %s\n", options.screenshot.c_str(),
                 error.c_str());
    return false;
}

}  // namespace app
