#pragma once
#include <functional>
#include <set>

namespace Engine {

class Node;
class TextInput;

enum class Key {
    Escape,
    Enter,
    Backspace,
    Tab,
    Left,
    Right,
    Up,
    Down,
    Space,
    F1,
    F2,
    F3,
    C,
    Digit0,
    Digit1,
    Digit2,
    Digit3,
    Digit4,
    Digit5,
    Digit6,
    Digit7,
    Digit8,
    Digit9,
};

// The digit key 0..9.
constexpr Key DigitKey(int d) {
    return static_cast<Key>(static_cast<int>(Key::Digit0) + d);
}

// Key state for the frame loop: a key reported down this frame is "down"
// until the end of the frame. The shell and the automation driver report keys.
class Input {
  public:
    static bool GetKeyDown(Key k) { return Pressed().count(k) > 0; }
    static bool AnyKeyDown() { return !Pressed().empty(); }
    static void PressKey(Key k) { Pressed().insert(k); }
    static void EndFrame() { Pressed().clear(); }

    // Whether a press at the middle of `n` would reach it (nothing drawn over
    // it takes the press first). The shell's pointer routing answers; with no
    // pointer (tests) every control counts as reachable.
    using ReachFn = std::function<bool(const Node&)>;
    static void SetReach(ReachFn fn) { Reach() = std::move(fn); }
    static bool Reachable(const Node& n) { return !Reach() || Reach()(n); }

    // Gives a text field the keyboard, as a press on it would (the chat line
    // when its panel opens, a code field when its dialog opens). The shell's
    // pointer routing takes it; without one (tests) the field is only marked.
    using FocusFn = std::function<void(TextInput*)>;
    static void SetFocuser(FocusFn fn) { Focuser() = std::move(fn); }
    static void Focus(TextInput* input);

  private:
    static FocusFn& Focuser() {
        static FocusFn sFocuser;
        return sFocuser;
    }
    static std::set<Key>& Pressed() {
        static std::set<Key> sKeys;
        return sKeys;
    }
    static ReachFn& Reach() {
        static ReachFn sReach;
        return sReach;
    }
};

} // namespace Engine
