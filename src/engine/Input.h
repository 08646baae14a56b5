#pragma once
#include <set>

namespace Engine {

enum class Key { Escape, Enter, Backspace, Tab, Left, Right, Up, Down };

// Key state for the frame loop: a key reported down this frame is "down"
// until the end of the frame. The shell and the automation driver report keys.
class Input {
  public:
    static bool GetKeyDown(Key k) { return Pressed().count(k) > 0; }
    static void PressKey(Key k) { Pressed().insert(k); }
    static void EndFrame() { Pressed().clear(); }

  private:
    static std::set<Key>& Pressed() {
        static std::set<Key> sKeys;
        return sKeys;
    }
};

} // namespace Engine
