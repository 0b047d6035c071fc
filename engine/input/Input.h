#pragma once
// Pointer and key input. Whatever makes input (the window, a script, a test) drives an
// InputDevice; the world's InputSystem takes what arrived since the last frame at the start of
// the frame's updates, so every reader in one frame sees the same state:
//   down   the button or key went down at least once since the last frame
//   held   it is down now
//   up     it went up at least once since the last frame
// A press and a release between two frames read as down and up in the same frame, and not held.
//
// Positions are screen pixels from the bottom-left corner, y up (as the camera converts them).
// The primary pointer (left mouse button, or a touch) is button 0.
#include <array>
#include <bitset>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/World.h"

namespace engine {

// clang-format off
enum class Key : std::uint8_t {
    None,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
    Space, Enter, Escape, Backspace, Tab,
    Left, Right, Up, Down,
    Count
};
// clang-format on

// "A", "Digit5", "Escape", ...; Key::None for an unknown name.
Key KeyFromName(std::string_view name);
const char* KeyName(Key key);

// The driving side of input.
class InputDevice {
   public:
    virtual ~InputDevice() = default;
    virtual void MovePointer(Vec2 screen) = 0;
    virtual void PressPointer(int button, Vec2 screen) = 0;
    virtual void ReleasePointer(int button, Vec2 screen) = 0;
    virtual void PressKey(Key key) = 0;
    virtual void ReleaseKey(Key key) = 0;
};

class InputSystem final : public WorldSystem, public InputDevice {
   public:
    static constexpr int kButtons = 3;

    void MovePointer(Vec2 screen) override;
    void PressPointer(int button, Vec2 screen) override;
    void ReleasePointer(int button, Vec2 screen) override;
    void PressKey(Key key) override;
    void ReleaseKey(Key key) override;

    void BeforeUpdate() override { Latch(); }
    // Takes what arrived since the last latch as this frame's state.
    void Latch();

    Vec2 pointerPosition() const { return position_; }
    bool ButtonDown(int button) const { return Valid(button) && frame_[button].down; }
    bool ButtonHeld(int button) const { return Valid(button) && frame_[button].held; }
    bool ButtonUp(int button) const { return Valid(button) && frame_[button].up; }
    bool KeyDown(Key key) const { return keyDown_.test(Index(key)); }
    bool KeyHeld(Key key) const { return keyHeld_.test(Index(key)); }
    bool KeyUp(Key key) const { return keyUp_.test(Index(key)); }

   private:
    struct ButtonState {
        bool down = false, held = false, up = false;
    };
    static bool Valid(int button) { return button >= 0 && button < kButtons; }
    static std::size_t Index(Key key) { return static_cast<std::size_t>(key); }

    // Since the last latch.
    Vec2 pendingPosition_{};
    std::array<ButtonState, kButtons> pending_{};
    std::bitset<static_cast<std::size_t>(Key::Count)> pendingKeyDown_, pendingKeyUp_, keysNow_;
    // This frame's.
    Vec2 position_{};
    std::array<ButtonState, kButtons> frame_{};
    std::bitset<static_cast<std::size_t>(Key::Count)> keyDown_, keyHeld_, keyUp_;
};

// The readers, on the current world's input (all false and zero while it has none).
class Input {
   public:
    // The world's input system, added the first time it is asked for.
    static InputSystem& Of(World& world);

    static bool GetMouseButtonDown(int button);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonUp(int button);
    static Vec3 mousePosition();
    static bool GetKeyDown(Key key);
    static bool GetKey(Key key);
    static bool GetKeyUp(Key key);
};

}  // namespace engine
