#pragma once
// The desktop front end: a resizable window that draws the world every frame (in step with
// the display), and turns the mouse, touches and the keyboard into input. Closing the window
// is the application's quit; minimising it pauses the application (the game saves, as on a
// phone) until it is shown again. The drawable area's size is the screen size, so a resize
// reaches the camera's aspect and the interface's scale factor.
#include <SDL.h>

#include <memory>
#include <string>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/window/DrawList.h"
#include "engine/window/SceneDrawer.h"
#include "engine/window/SdlPainter.h"

namespace engine {

// One SDL event as input. `pointScale` turns window points into drawable pixels (above 1 on
// a high-density display); `pixelHeight` is the drawable area's height, for turning the
// window's downward y into the screen's upward one. Returns whether the event was input.
bool ForwardInputEvent(const SDL_Event& event, InputDevice& input, Vec2 pointScale, int pixelHeight);
Key KeyFromSdl(SDL_Keycode key);
// A window point (top-left origin, y down) as a screen point, at the centre of its pixel.
Vec2 WindowToScreen(float x, float y, Vec2 pointScale, int pixelHeight);

// What an event does to the application: closing quits, minimising pauses until the window is
// shown again, a new size is the screen's.
enum class WindowChange { None, Close, Resize, Minimize, Show };
WindowChange WindowChangeOf(const SDL_Event& event);

class GameWindow {
   public:
    // Null, with `error` set, when no window can be opened (no display, no video driver).
    static std::unique_ptr<GameWindow> Open(const std::string& title, int width, int height, const SpriteLooks& looks,
                                            std::string& error);
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    // Takes the waiting events; false once the window was closed.
    bool PumpEvents(World& world, InputDevice& input);
    // Draws the world and shows it.
    void Present(World& world);
    bool minimized() const { return minimized_; }
    // Whether frames wait for the display (else the caller should keep its own pace).
    bool vsync() const { return vsync_; }

   private:
    GameWindow(SDL_Window* window, SDL_Renderer* renderer, bool vsync, const SpriteLooks& looks);
    void UpdateScreenSize();
    // False for the window's closing.
    bool Handle(const SDL_Event& e, World& world, InputDevice& input);

    SDL_Window* window_;
    SDL_Renderer* renderer_;
    bool vsync_;
    bool minimized_ = false;
    Vec2 pointScale_{1, 1};
    SceneDrawer drawer_;
    std::unique_ptr<SdlPainter> painter_;
    DrawList list_;
};

}  // namespace engine
