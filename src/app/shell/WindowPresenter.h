#pragma once
#include <SDL.h>

#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace App {

// Puts the regions redrawn in the window's surface on screen from a thread of
// its own. SDL's copy to an X server waits for the server to take it (a round
// trip), which a busy server stretches to tens of milliseconds; the game's
// frame goes on meanwhile, and the next frame is drawn once this one is out
// (the surface is not drawn into, nor remade, while the server reads it).
class WindowPresenter {
  public:
    explicit WindowPresenter(SDL_Window* window);
    ~WindowPresenter();
    WindowPresenter(const WindowPresenter&) = delete;
    WindowPresenter& operator=(const WindowPresenter&) = delete;

    // A present is on its way.
    bool Busy();
    // Starts presenting these regions; waits for one still on its way first.
    void Present(const std::vector<SDL_Rect>& regions);
    // Until nothing is on its way, or at most `seconds` (negative: no limit).
    void Wait(double seconds = -1);

  private:
    void Run();

    SDL_Window* mWindow;
    std::mutex mMutex;
    std::condition_variable mChanged;
    std::vector<SDL_Rect> mRegions;
    bool mBusy = false;
    bool mStop = false;
    std::thread mThread;
};

} // namespace App
