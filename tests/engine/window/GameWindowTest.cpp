/*
 * Feeds hand-made SDL events to the two functions that sort them: one turns pointer and key events
 * into calls on an input device, the other turns window events into a change for the application.
 * No window is opened. Each function is also given an event of the other's kind and must leave it
 * alone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/window/GameWindow.h"

using namespace engine;

namespace {

// Writes down what the front end drives.
struct Recorder : InputDevice {
    std::vector<std::string> seen;
    // Tenths of a pixel, cut to whole numbers, keep the half-pixel centres visible without
    // printing floats: 99.5 becomes 995.
    static std::string At(Vec2 p) {
        return "(" + std::to_string(static_cast<int>(p.x * 10)) + "," + std::to_string(static_cast<int>(p.y * 10)) +
               ")";
    }
    void MovePointer(Vec2 p) override { seen.push_back("move " + At(p)); }
    void PressPointer(int b, Vec2 p) override { seen.push_back("press " + std::to_string(b) + " " + At(p)); }
    void ReleasePointer(int b, Vec2 p) override { seen.push_back("release " + std::to_string(b) + " " + At(p)); }
    void PressKey(Key k) override { seen.push_back(std::string("key down ") + KeyName(k)); }
    void ReleaseKey(Key k) override { seen.push_back(std::string("key up ") + KeyName(k)); }
};

// SDL_Event is a union, so only the member that matches the type may be filled in; motion events
// have no button, and `button` is ignored for them.
SDL_Event Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
    } else {
        e.button.x = x;
        e.button.y = y;
        e.button.button = button;
    }
    return e;
}

SDL_Event KeyEvent(Uint32 type, SDL_Keycode key, bool repeat = false) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = key;
    e.key.repeat = repeat;
    return e;
}

TEST(GameWindowTest, EventsBecomeInputWithTheScreenYUp) {
    // `input` is the expected return value and `seen` the one call expected on the device, with an
    // empty string for no call. The two are separate because a repeated key counts as input yet
    // presses nothing.
    struct Case {
        SDL_Event event;
        Vec2 scale;
        bool input;
        std::string seen;
    } cases[] = {
        // A window 100 points high: the top row's centre is 99.5 pixels up.
        {Mouse(SDL_MOUSEMOTION, 10, 0), {1, 1}, true, "move (105,995)"},
        {Mouse(SDL_MOUSEBUTTONDOWN, 0, 99), {1, 1}, true, "press 0 (5,5)"},
        {Mouse(SDL_MOUSEBUTTONUP, 0, 99, SDL_BUTTON_RIGHT), {1, 1}, true, "release 1 (5,5)"},
        {Mouse(SDL_MOUSEBUTTONDOWN, 3, 4, SDL_BUTTON_MIDDLE), {1, 1}, true, "press 2 (35,955)"},
        {Mouse(SDL_MOUSEBUTTONDOWN, 3, 4, SDL_BUTTON_X1), {1, 1}, false, ""},
        // A display of two pixels a point: 200 pixels high.
        {Mouse(SDL_MOUSEBUTTONDOWN, 10, 20), {2, 2}, true, "press 0 (210,1590)"},
        {KeyEvent(SDL_KEYDOWN, SDLK_ESCAPE), {1, 1}, true, "key down Escape"},
        {KeyEvent(SDL_KEYUP, SDLK_a), {1, 1}, true, "key up A"},
        {KeyEvent(SDL_KEYDOWN, SDLK_7), {1, 1}, true, "key down Digit7"},
        {KeyEvent(SDL_KEYDOWN, SDLK_a, true), {1, 1}, true, ""},  // a held key's repeats are not new presses
        {KeyEvent(SDL_KEYDOWN, SDLK_F5), {1, 1}, false, ""},
    };
    for (const Case& c : cases) {
        Recorder r;
        // The height is given in pixels, not points, so it grows with the scale.
        int height = static_cast<int>(100 * c.scale.y);
        EXPECT_EQ(ForwardInputEvent(c.event, r, c.scale, height), c.input) << c.seen;
        EXPECT_EQ(r.seen, c.seen.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.seen});
    }
    SDL_Event other{};
    other.type = SDL_WINDOWEVENT;
    Recorder r;
    EXPECT_FALSE(ForwardInputEvent(other, r, {1, 1}, 100));
}

TEST(GameWindowTest, WindowEventsAreTheApplicationsQuitPauseAndResize) {
    auto window = [](Uint8 id) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = id;
        return e;
    };
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    struct Case {
        SDL_Event event;
        // Both the quit event and the window's own close button must end in Close, and both
        // restored and shown in Show.
        WindowChange change;
    } cases[] = {
        {quit, WindowChange::Close},
        {window(SDL_WINDOWEVENT_CLOSE), WindowChange::Close},
        {window(SDL_WINDOWEVENT_SIZE_CHANGED), WindowChange::Resize},
        {window(SDL_WINDOWEVENT_MINIMIZED), WindowChange::Minimize},
        {window(SDL_WINDOWEVENT_RESTORED), WindowChange::Show},
        {window(SDL_WINDOWEVENT_SHOWN), WindowChange::Show},
        {window(SDL_WINDOWEVENT_MOVED), WindowChange::None},
        {Mouse(SDL_MOUSEBUTTONDOWN, 1, 1), WindowChange::None},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WindowChangeOf(c.event), c.change) << c.event.type << "/" << int(c.event.window.event);
}

}  // namespace
