#pragma once
#include "app/shell/CommandLine.h"
#include "app/draw/DrawPath.h"
#include "engine/Texture.h"

#include <SDL.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Engine {
class Scene;
}

namespace Platform {
struct Services;
struct Settings;
} // namespace Platform

namespace App {

// What differs between the programs that run the shell: how the platform
// services are made, and whether there are threads to paint the art on and to
// write the log.
struct ShellHost {
    std::function<std::unique_ptr<Platform::Services>(const Platform::Settings&)> MakeServices;
    bool WorkerThreads = true;
    // An automation driver fed from outside (Feed) even without a script, its
    // output going to these streams instead of the standard ones.
    bool LiveDriver = false;
    std::ostream* DriverOut = nullptr;
    std::ostream* DriverErr = nullptr;
    // The drawing path where the command line names none ("software" or
    // "accelerated"; empty: chosen from the machine's facts).
    std::string DefaultRenderer;
    // Puts the regions redrawn on screen itself (the browser's 2D canvas):
    // the software renderer then draws into a kept texture at the window's
    // pixel size, and SDL's window surface is never made. Empty: SDL presents.
    std::function<void(SDL_Renderer*, const std::vector<SDL_Rect>&)> PresentRegions;
};

class SpriteAtlas;
class TextRenderer;
class Renderer;
class InputRouter;
class AutomationDriver;
class SessionTap;
class SignalStop;
class WindowPresenter;

// The program: window, art, platform services, the game's scene and the frame
// loop. On the desktop Run() loops and sleeps while nothing moves; the browser
// calls Start(), then Step() once per animation frame.
class Shell {
  public:
    using Clock = std::chrono::steady_clock;
    Shell(CommandLine options, Clock::time_point processStart, ShellHost host);
    ~Shell();
    Shell(const Shell&) = delete;
    Shell& operator=(const Shell&) = delete;

    // Returns the process exit status.
    int Run();
    // Up to the first frame drawn; an exit status when the program ends there.
    std::optional<int> Start();
    // One turn of the loop: events, the script, the game's frame, and (with
    // `draw`) the drawing of what changed. False when the program is to end;
    // *wait is how long nothing needs doing.
    bool Step(bool draw, double* wait);
    // After the last Step: the goodbye; returns the exit status.
    int Finish();
    AutomationDriver* Driver() { return mDriver.get(); }
    InputRouter* Input() { return mInput.get(); }

  private:
    bool StartVideo();
    // False when SDL found no display and fell back on a driver no one sees.
    static bool HasDisplay();
    void SetIcon();
    // Opens the window larger on a high-density X11 display (DisplayScale).
    void FollowDisplayScale(int width, int height);
    void Loop();
    // Replays the recorded session instead of Loop (ShellReplay.cpp); returns
    // the exit status.
    int ReplayLoop();
    void HandleEvent(const SDL_Event& e);
    void WaitForEvents(double seconds);
    // False when the frame was not drawn: the last one is still on its way
    // to the screen (it is drawn at a later step).
    bool DrawFrame();
    void UpdateMapping();
    bool CreateRenderer();
    // The accelerated path, and the software one the host presents, draw into
    // a kept texture the size of the output.
    bool EnsureTarget();
    void ToggleFullScreen();
    // The window's remembered place: restored before it shows, kept as it moves.
    void RestorePlace();
    void NotePlace();
    void SavePlace();
    std::optional<Engine::Image> Capture();
    bool Screenshot(const std::string& path, std::string* error);
    double Seconds() const;

    CommandLine mOptions;
    Clock::time_point mStart;
    ShellHost mHost;
    double mLastStep = -1;       // when the last Step ran the game's frame
    uint64_t mDrawnRevision = 0; // the scene's revision last drawn
    bool mHeadless = false;
    SDL_Window* mWindow = nullptr;
    SDL_Renderer* mSdl = nullptr;
    DrawPathKind mPath = DrawPathKind::Software;
    SDL_Texture* mTarget = nullptr;
    // The host presents (ShellHost::PresentRegions); the software renderer's
    // own surface is a stand-in that is never shown.
    bool mHostPresents = false;
    SDL_Surface* mStandIn = nullptr;
    double mPlaceSaveAt = -1;       // when the moved or resized window's place is written
    SDL_Rect mWindowed{0, 0, 0, 0}; // the last place seen while not full screen
    Uint32 mWakeEvent = 0;
    int mWakePipe[2] = {-1, -1};
    std::unique_ptr<SpriteAtlas> mAtlas;
    std::unique_ptr<TextRenderer> mText;
    std::unique_ptr<Renderer> mRenderer;
    // Presents the software path's window off the loop's thread (not headless).
    std::unique_ptr<WindowPresenter> mPresenter;
    std::unique_ptr<Engine::Scene> mScene;
    std::unique_ptr<InputRouter> mInput;
    std::unique_ptr<AutomationDriver> mDriver;
    std::unique_ptr<SessionTap> mSession;
    std::unique_ptr<SignalStop> mSignals;
    std::vector<SDL_Rect> mPresent; // the regions clipped to the window's memory
    bool mQuit = false;
    bool mNeedsDraw = true;
    int mExitCode = 0;
    double mCaretFlip = 0;
    bool mCaretOn = true;
};

} // namespace App
