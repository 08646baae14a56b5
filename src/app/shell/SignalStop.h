#pragma once
#include <functional>
#include <thread>

namespace App {

// SIGTERM, SIGINT and SIGHUP end the game the way closing its window does:
// the loop ends, the prefs and the window's place are saved and a recording
// gets its end. The handler only notes the signal; a thread of its own then
// runs `onSignal` (which may call thread-safe functions such as
// SDL_PushEvent). A second signal of the same kind ends the process at once.
class SignalStop {
  public:
    explicit SignalStop(std::function<void()> onSignal);
    ~SignalStop(); // the default handlers again
    SignalStop(const SignalStop&) = delete;
    SignalStop& operator=(const SignalStop&) = delete;

    // The signal that asked the game to end, or 0.
    static int Received();

  private:
    std::function<void()> mOnSignal;
    std::thread mWatcher;
};

} // namespace App
