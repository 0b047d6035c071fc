/*
 * Collects pointer and key events as they arrive and hands them out one frame at a time. The
 * device methods write only pending state, Latch copies it into the frame state the readers see,
 * and the static Input readers look up the current world's InputSystem on each call. An event that
 * arrives after the latch therefore shows in the next frame. Key names are translated through one
 * table indexed by the enum value.
 */
#include "engine/input/Input.h"

#include <string>

namespace engine {
namespace {

constexpr const char* kKeyNames[] = {"None",      "A",      "B",      "C",      "D",      "E",      "F",      "G",
                                     "H",         "I",      "J",      "K",      "L",      "M",      "N",      "O",
                                     "P",         "Q",      "R",      "S",      "T",      "U",      "V",      "W",
                                     "X",         "Y",      "Z",      "Digit0", "Digit1", "Digit2", "Digit3", "Digit4",
                                     "Digit5",    "Digit6", "Digit7", "Digit8", "Digit9", "Space",  "Enter",  "Escape",
                                     "Backspace", "Tab",    "Left",   "Right",  "Up",     "Down"};
// Catches a key added to the enum without a name, or the reverse; it can't catch a wrong order, so
// both lists must be edited in step.
static_assert(std::size(kKeyNames) == static_cast<std::size_t>(Key::Count));

const InputSystem* Current() {
    World* world = World::CurrentOrNull();
    return world ? world->GetSystem<InputSystem>() : nullptr;
}

}  // namespace

Key KeyFromName(std::string_view name) {
    // Starts at 1 because index 0 is "None", which is also the answer when nothing matches.
    for (std::size_t i = 1; i < std::size(kKeyNames); ++i)
        if (name == kKeyNames[i]) return static_cast<Key>(i);
    return Key::None;
}

const char* KeyName(Key key) {
    auto i = static_cast<std::size_t>(key);
    return i < std::size(kKeyNames) ? kKeyNames[i] : "None";
}

void InputSystem::MovePointer(Vec2 screen) { pendingPosition_ = screen; }

void InputSystem::PressPointer(int button, Vec2 screen) {
    // The position is taken before the button check, so a press with an unknown button still moves
    // the pointer.
    pendingPosition_ = screen;
    if (!Valid(button)) return;
    pending_[button].down = true;
    pending_[button].held = true;
}

void InputSystem::ReleasePointer(int button, Vec2 screen) {
    pendingPosition_ = screen;
    if (!Valid(button)) return;
    pending_[button].up = true;
    pending_[button].held = false;
}

void InputSystem::PressKey(Key key) {
    // None has no state, and Count is one past the last bit, where bitset::set would throw.
    if (key == Key::None || key >= Key::Count) return;
    pendingKeyDown_.set(Index(key));
    keysNow_.set(Index(key));
}

void InputSystem::ReleaseKey(Key key) {
    if (key == Key::None || key >= Key::Count) return;
    pendingKeyUp_.set(Index(key));
    keysNow_.reset(Index(key));
}

// For example, a press and release since the last latch give down and up true and held false; the
// following latch, with no new events, gives all three false.
void InputSystem::Latch() {
    position_ = pendingPosition_;
    for (int b = 0; b < kButtons; ++b) {
        frame_[b] = pending_[b];
        // Held carries over to the next frame; down and up belong to this one only.
        pending_[b].down = pending_[b].up = false;
    }
    keyDown_ = pendingKeyDown_;
    keyUp_ = pendingKeyUp_;
    // keysNow_ isn't reset like the pending sets, since a key stays held until ReleaseKey clears
    // its bit.
    keyHeld_ = keysNow_;
    pendingKeyDown_.reset();
    pendingKeyUp_.reset();
}

// Adds the system when the world lacks it, whereas the static readers never add one and just
// answer false or zero.
InputSystem& Input::Of(World& world) {
    if (auto* input = world.GetSystem<InputSystem>()) return *input;
    return world.AddSystem<InputSystem>();
}

bool Input::GetMouseButtonDown(int button) {
    const InputSystem* input = Current();
    return input && input->ButtonDown(button);
}
bool Input::GetMouseButton(int button) {
    const InputSystem* input = Current();
    return input && input->ButtonHeld(button);
}
bool Input::GetMouseButtonUp(int button) {
    const InputSystem* input = Current();
    return input && input->ButtonUp(button);
}
Vec3 Input::mousePosition() {
    const InputSystem* input = Current();
    return input ? Vec3(input->pointerPosition()) : Vec3{};
}
bool Input::GetKeyDown(Key key) {
    const InputSystem* input = Current();
    return input && input->KeyDown(key);
}
bool Input::GetKey(Key key) {
    const InputSystem* input = Current();
    return input && input->KeyHeld(key);
}
bool Input::GetKeyUp(Key key) {
    const InputSystem* input = Current();
    return input && input->KeyUp(key);
}

}  // namespace engine
