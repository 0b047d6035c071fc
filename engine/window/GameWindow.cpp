/*
 * Runs the desktop loop's two halves: PumpEvents turns queued SDL events into input and pause
 * changes, and Present draws one frame. Open acquires the video subsystem, window and renderer in
 * that order, and the destructor releases them in reverse. UpdateScreenSize stores the
 * point-to-pixel scale and the global screen size, and later pointer events are converted with
 * both. The free functions hold no state, so event translation works without a window.
 */
#include "engine/window/GameWindow.h"

#include "engine/camera/Camera.h"
#include "engine/core/Log.h"

namespace engine {

// Letters and digits are mapped by distance from the first of their range, which needs Key::A
// onwards and Key::Digit0 onwards to be consecutive and in the same order. SDLK_c is 2 past
// SDLK_a, so it becomes the value of Key::A plus 2.
Key KeyFromSdl(SDL_Keycode key) {
    if (key >= SDLK_a && key <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (key - SDLK_a));
    if (key >= SDLK_0 && key <= SDLK_9) return static_cast<Key>(static_cast<int>(Key::Digit0) + (key - SDLK_0));
    switch (key) {
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return Key::Enter;
        case SDLK_ESCAPE:
            return Key::Escape;
        case SDLK_BACKSPACE:
            return Key::Backspace;
        case SDLK_TAB:
            return Key::Tab;
        case SDLK_LEFT:
            return Key::Left;
        case SDLK_RIGHT:
            return Key::Right;
        case SDLK_UP:
            return Key::Up;
        case SDLK_DOWN:
            return Key::Down;
        default:
            return Key::None;
    }
}

// Half a point is added before scaling. With scale 2 and a pixel height of 1200, point (10, 20)
// gives x = 10.5 * 2 = 21 and y = 1200 - 20.5 * 2 = 1159.
Vec2 WindowToScreen(float x, float y, Vec2 pointScale, int pixelHeight) {
    return {(x + 0.5f) * pointScale.x, static_cast<float>(pixelHeight) - (y + 0.5f) * pointScale.y};
}

bool ForwardInputEvent(const SDL_Event& e, InputDevice& input, Vec2 scale, int pixelHeight) {
    // The input device counts left, right, middle as 0, 1, 2, while SDL puts middle before right,
    // so the number can't simply be shifted by one. Other buttons give -1 and are reported as not
    // input.
    auto button = [](Uint8 b) {
        return b == SDL_BUTTON_LEFT ? 0 : b == SDL_BUTTON_RIGHT ? 1 : b == SDL_BUTTON_MIDDLE ? 2 : -1;
    };
    switch (e.type) {
        case SDL_MOUSEMOTION:
            input.MovePointer(
                WindowToScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y), scale, pixelHeight));
            return true;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // Touches arrive here too: SDL turns the first finger into the left button.
            Vec2 at =
                WindowToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y), scale, pixelHeight);
            int b = button(e.button.button);
            if (b < 0) return false;
            if (e.type == SDL_MOUSEBUTTONDOWN)
                input.PressPointer(b, at);
            else
                input.ReleasePointer(b, at);
            return true;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // Auto-repeat of a held key is consumed here, so the device sees one press until the
            // release.
            if (e.key.repeat) return true;
            Key key = KeyFromSdl(e.key.keysym.sym);
            if (key == Key::None) return false;
            if (e.type == SDL_KEYDOWN)
                input.PressKey(key);
            else
                input.ReleaseKey(key);
            return true;
        }
        default:
            return false;
    }
}

std::unique_ptr<GameWindow> GameWindow::Open(const std::string& title, int width, int height, const SpriteLooks& looks,
                                             std::string& error) {
    // Fingers have no cases of their own in ForwardInputEvent; they depend on SDL synthesising
    // mouse events for them.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("no window: ") + SDL_GetError();
        return nullptr;
    }
    SDL_Window* window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    // From here each failure releases what was already acquired, newest first. The error text is
    // read before the cleanup because later SDL calls may replace it.
    if (!window) {
        error = std::string("no window: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    bool vsync = true;
    // An accelerated renderer in step with the display is tried first. The software fallback is
    // created without a vsync request, so the flag drops to false with it.
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer) {
        vsync = false;
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer) {
        error = std::string("no renderer for the window: ") + SDL_GetError();
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_RendererInfo info;
    // Asking for vsync doesn't guarantee it, so the flag is checked against what the renderer
    // reports. If the query itself fails, the assumption made above stands.
    if (SDL_GetRendererInfo(renderer, &info) == 0) vsync = vsync && (info.flags & SDL_RENDERER_PRESENTVSYNC);
    // The constructor is private, so std::make_unique can't reach it. From here the object owns
    // the window, the renderer and one reference to the video subsystem.
    return std::unique_ptr<GameWindow>(new GameWindow(window, renderer, vsync, looks));
}

GameWindow::GameWindow(SDL_Window* window, SDL_Renderer* renderer, bool vsync, const SpriteLooks& looks)
    : window_(window), renderer_(renderer), vsync_(vsync), drawer_(looks) {
    painter_ = std::make_unique<SdlPainter>(renderer_, looks);
    // Gives the screen a size before the first event is converted or the first frame is built.
    UpdateScreenSize();
}

GameWindow::~GameWindow() {
    // Members are destroyed only after this body ends, so without the reset the painter would
    // outlive the renderer it was built on.
    painter_.reset();
    SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void GameWindow::UpdateScreenSize() {
    int pw = 0, ph = 0, ww = 0, wh = 0;
    SDL_GetRendererOutputSize(renderer_, &pw, &ph);
    SDL_GetWindowSize(window_, &ww, &wh);
    // A missing or zero size keeps the previous scale and screen size, which also avoids dividing
    // by zero. Otherwise a 1600x1200 output in an 800x600 window gives a scale of 2 each way.
    if (pw <= 0 || ph <= 0 || ww <= 0 || wh <= 0) return;
    pointScale_ = {static_cast<float>(pw) / static_cast<float>(ww), static_cast<float>(ph) / static_cast<float>(wh)};
    Screen::SetSize(pw, ph);
}

WindowChange WindowChangeOf(const SDL_Event& e) {
    if (e.type == SDL_QUIT) return WindowChange::Close;
    if (e.type != SDL_WINDOWEVENT) return WindowChange::None;
    switch (e.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
            return WindowChange::Close;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            return WindowChange::Resize;
        case SDL_WINDOWEVENT_MINIMIZED:
            return WindowChange::Minimize;
        // A window's return may be announced by any of these, and an expose can also come without
        // one, so Handle checks the real window state before resuming.
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_EXPOSED:
            return WindowChange::Show;
        default:
            return WindowChange::None;
    }
}

bool GameWindow::Handle(const SDL_Event& e, World& world, InputDevice& input) {
    switch (WindowChangeOf(e)) {
        case WindowChange::Close:
            return false;
        case WindowChange::Resize:
            UpdateScreenSize();
            break;
        case WindowChange::Minimize:
            // The flag makes repeated minimise events pause the world once, and lets only a pause
            // made here be lifted below.
            if (!minimized_) {
                minimized_ = true;
                world.Pause(true);
            }
            break;
        case WindowChange::Show:
            if (minimized_ && !(SDL_GetWindowFlags(window_) & SDL_WINDOW_MINIMIZED)) {
                minimized_ = false;
                world.Pause(false);
            }
            break;
        case WindowChange::None:
            // None covers both unhandled window events and events of other types; just the latter
            // can be input. Whether the device took the event doesn't affect the result.
            if (e.type != SDL_WINDOWEVENT) ForwardInputEvent(e, input, pointScale_, Screen::height());
            break;
    }
    return true;
}

// Handle stands left of the && so that events queued after a close are still delivered, while the
// result stays false once it has become false. The wait yields at most one event; the loop drains
// the rest.
bool GameWindow::PumpEvents(World& world, InputDevice& input) {
    SDL_Event e;
    bool open = true;
    // Nothing is drawn while minimised: wait a little for an event instead of spinning.
    if (minimized_ && SDL_WaitEventTimeout(&e, 100)) open = Handle(e, world, input) && open;
    while (SDL_PollEvent(&e)) open = Handle(e, world, input) && open;
    return open;
}

void GameWindow::Present(World& world) {
    drawer_.Build(world, list_);
    painter_->Paint(list_);
    // With vsync on, this call is where the frame waits for the display.
    SDL_RenderPresent(renderer_);
}

}  // namespace engine
