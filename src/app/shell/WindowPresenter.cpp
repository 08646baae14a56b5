#include "app/shell/WindowPresenter.h"

#include <chrono>

namespace App {

// SDL keeps per-thread storage (its error text) for any thread that calls it;
// a thread it did not make must hand that back itself before it ends.
WindowPresenter::WindowPresenter(SDL_Window* window)
    : mWindow(window), mThread([this] {
          Run();
          SDL_TLSCleanup();
      }) {}

WindowPresenter::~WindowPresenter() {
    {
        std::lock_guard<std::mutex> lock(mMutex);
        mStop = true;
    }
    mChanged.notify_all();
    mThread.join();
}

bool WindowPresenter::Busy() {
    std::lock_guard<std::mutex> lock(mMutex);
    return mBusy;
}

void WindowPresenter::Present(const std::vector<SDL_Rect>& regions) {
    if (regions.empty()) return;
    {
        std::unique_lock<std::mutex> lock(mMutex);
        mChanged.wait(lock, [this] { return !mBusy; });
        mRegions = regions;
        mBusy = true;
    }
    mChanged.notify_all();
}

void WindowPresenter::Wait(double seconds) {
    std::unique_lock<std::mutex> lock(mMutex);
    if (seconds < 0)
        mChanged.wait(lock, [this] { return !mBusy; });
    else
        mChanged.wait_for(lock, std::chrono::duration<double>(seconds), [this] { return !mBusy; });
}

void WindowPresenter::Run() {
    std::vector<SDL_Rect> regions;
    for (;;) {
        {
            std::unique_lock<std::mutex> lock(mMutex);
            mChanged.wait(lock, [this] { return mStop || mBusy; });
            if (!mBusy) return; // stopping, nothing on its way
            regions.swap(mRegions);
        }
        SDL_UpdateWindowSurfaceRects(mWindow, regions.data(), static_cast<int>(regions.size()));
        {
            std::lock_guard<std::mutex> lock(mMutex);
            mBusy = false;
        }
        mChanged.notify_all();
    }
}

} // namespace App
