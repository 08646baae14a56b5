#include "app/shell/Shell.h"
#include "app/paint/ArtSheet.h"
#include "app/drive/AutomationDriver.h"
#include "app/draw/DrawStats.h"
#include "app/draw/FontFinder.h"
#include "app/drive/InputRouter.h"
#include "app/shell/SignalStop.h"
#include "app/paint/IconPainter.h"
#include "app/paint/ProceduralArt.h"
#include "app/draw/Renderer.h"
#include "app/shell/WindowPresenter.h"
#include "app/drive/SessionTap.h"
#include "app/draw/SpriteAtlas.h"
#include "app/draw/TextRenderer.h"
#include "app/shell/DisplayScale.h"
#include "app/shell/WindowPlace.h"
#include "compose/Game.h"
#include "engine/Scene.h"
#include "engine/Widgets.h"
#include "platform/desktop/DesktopDevice.h"
#include "platform/Log.h"
#include "platform/Services.h"
#include "platform/Settings.h"
#include "platform/Wake.h"

#include <SDL_image.h>
#include <SDL_ttf.h>
#include <fcntl.h>
#include <poll.h>
#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <limits>
#include <thread>

namespace App {

namespace {
constexpr double kFrame = 1.0 / 60;  // while something moves
constexpr double kCaretBlink = 0.53; // seconds per caret phase
constexpr double kPlaceSave = 1.0;   // a moved window's place is written once it has settled
constexpr const char* kTitle = "Harlowpine";

double Ms(Shell::Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// The cores this process may run on (taskset, a container's cpuset), which may
// be fewer than the machine has: more painters than that only take turns with
// the start-up's own thread.
unsigned UsableCores() {
#if defined(__linux__)
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0)
        return static_cast<unsigned>(CPU_COUNT(&set));
#endif
    return std::max(1u, std::thread::hardware_concurrency());
}
} // namespace

Shell::Shell(CommandLine options, Clock::time_point processStart, ShellHost host)
    : mOptions(std::move(options)), mStart(processStart), mHost(std::move(host)) {}

Shell::~Shell() {
    mSignals.reset();
    Platform::SetWakeHook(nullptr);
    mDriver.reset();
    mInput.reset();
    mScene.reset();
    if (Platform::Services::IsInstalled()) Platform::Services::Install(nullptr);
    mSession.reset();   // after the services that report to it
    mPresenter.reset(); // nothing on its way while the window goes
    mRenderer.reset();
    mText.reset();
    mAtlas.reset();
    if (mTarget) SDL_DestroyTexture(mTarget);
    if (mSdl) SDL_DestroyRenderer(mSdl);
    if (mStandIn) SDL_FreeSurface(mStandIn);
    if (mWindow) SDL_DestroyWindow(mWindow);
    for (int fd : mWakePipe)
        if (fd >= 0) close(fd);
    if (TTF_WasInit()) TTF_Quit();
    IMG_Quit();
    SDL_Quit();
}

double Shell::Seconds() const {
    return std::chrono::duration<double>(Clock::now() - mStart).count();
}

bool Shell::StartVideo() {
    if (mHeadless) {
        // No display, no sound card: SDL's offscreen video and the dummy audio.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        // The software renderer draws straight into the window's memory; no
        // GL context behind it (that alone costs tens of milliseconds).
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
    // The game's own handlers end it cleanly on SIGTERM, SIGINT and SIGHUP.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    // Input methods (Thai, and any with a composition) draw their unfinished
    // text in our field; long compositions come whole.
    SDL_SetHint(SDL_HINT_IME_SHOW_UI, "1");
    SDL_SetHint(SDL_HINT_IME_SUPPORT_EXTENDED_TEXT, "1");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    // Video first; the sound service brings up SDL audio itself before it
    // opens the mixer, and runs muted when there is no device.
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Platform::Log::Error(std::string("video: ") + SDL_GetError());
        return false;
    }
    if (!mHeadless && !HasDisplay()) {
        Platform::Log::Error("no display to open the window on (DISPLAY and WAYLAND_DISPLAY are unset or "
                             "unreachable); --headless runs without one");
        return false;
    }
    IMG_Init(IMG_INIT_PNG);
    if (!TTF_WasInit()) Platform::Log::Warn(std::string("fonts: ") + TTF_GetError());
    const auto& settings = Platform::Settings::reference();
    const int w = settings.Width, h = settings.Height;
    const DrawPath::Choice choice =
        DrawPath::Choose(DrawPath::Probe(mOptions.Renderer.value_or(mHost.DefaultRenderer), mHeadless));
    mPath = choice.Kind;
    // The software path draws into the window's own memory: no GL behind the
    // window surface either.
    if (mPath == DrawPathKind::Software) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // Hidden until its remembered place is restored (the prefs come up after the video).
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN;
    if (!mHeadless) flags |= SDL_WINDOW_ALLOW_HIGHDPI;
    mWindow = SDL_CreateWindow(kTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (!mWindow) {
        Platform::Log::Error(std::string("window: ") + SDL_GetError());
        return false;
    }
    if (!mHeadless) {
        SetIcon();
        FollowDisplayScale(w, h);
    }
    SDL_SetWindowMinimumSize(mWindow, WindowPlace::kMinWidth, WindowPlace::kMinHeight);
    if (!CreateRenderer()) return false;
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(mSdl, &info);
    Platform::Log::Write(std::string("drawing: ") +
                         (mPath == DrawPathKind::Software ? "software" : "accelerated") + " (" +
                         choice.Reason + "), renderer " + (info.name ? info.name : "?") +
                         (mHostPresents ? ", presented by the host" : ""));
    SDL_StopTextInput(); // only while an input has the focus
    mWakeEvent = SDL_RegisterEvents(1);
    // X (Xlib made thread-safe by SDL) takes the window's frames from another
    // thread; other systems present on the loop's.
    const char* video = SDL_GetCurrentVideoDriver();
    if (mPath == DrawPathKind::Software && !mHostPresents && !mHeadless && video &&
        std::string(video) == "x11")
        mPresenter = std::make_unique<WindowPresenter>(mWindow);
    if (mHeadless && pipe(mWakePipe) == 0) {
        for (int fd : mWakePipe)
            fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
    }
    return true;
}

void Shell::FollowDisplayScale(int width, int height) {
    const DisplayScale::Choice scale = DisplayScale::Choose(DisplayScale::Read());
    if (scale.Scale == 1) return;
    char factor[32];
    std::snprintf(factor, sizeof factor, "%.3g", static_cast<double>(scale.Scale));
    const std::string said = std::string("display scale ") + factor + " (" + scale.From + ")";
    // A size given on the command line is in pixels and stays as given.
    if (mOptions.Width || mOptions.Height) {
        Platform::Log::Write(said + ": the window keeps the size it was given");
        return;
    }
    SDL_Rect usable{0, 0, 0, 0};
    SDL_GetDisplayUsableBounds(std::max(0, SDL_GetWindowDisplayIndex(mWindow)), &usable);
    const SDL_Point size = DisplayScale::WindowSize(width, height, scale.Scale, usable);
    SDL_SetWindowSize(mWindow, size.x, size.y);
    SDL_SetWindowPosition(mWindow, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    Platform::Log::Write(said + ": window " + std::to_string(size.x) + "x" + std::to_string(size.y));
}

bool Shell::HasDisplay() {
    // SDL falls back on its offscreen driver when no display answers; a window
    // there is seen by no one. Only an explicit SDL_VIDEODRIVER may ask for it.
    const char* driver = SDL_GetCurrentVideoDriver();
    const std::string name = driver ? driver : "";
    if (name != "offscreen" && name != "dummy") return true;
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    return asked && name == asked;
}

void Shell::SetIcon() {
    constexpr int kIconPixels = 64;
    std::vector<uint8_t> pixels = IconPainter::Paint(kIconPixels);
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), kIconPixels, kIconPixels, 32,
                                                           kIconPixels * 4, SDL_PIXELFORMAT_RGBA32);
    if (!icon) return;
    SDL_SetWindowIcon(mWindow, icon); // SDL keeps a copy
    SDL_FreeSurface(icon);
}

bool Shell::CreateRenderer() {
    if (mPath == DrawPathKind::Accelerated) {
        mSdl = SDL_CreateRenderer(
            mWindow, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE);
        SDL_RendererInfo info{};
        if (mSdl && SDL_GetRendererInfo(mSdl, &info) == 0 && !mOptions.Renderer) {
            // A GL on the CPU after all (a GPU node, but not for this display):
            // the software renderer does the same work for less.
            const std::string name = info.name ? info.name : "";
            using GetString = const unsigned char* (*)(unsigned); // glGetString
            auto glGetString = name.starts_with("opengl")
                                   ? reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"))
                                   : nullptr;
            const unsigned char* gl = glGetString ? glGetString(0x1F01 /* GL_RENDERER */) : nullptr;
            if ((info.flags & SDL_RENDERER_SOFTWARE) ||
                (gl && DrawPath::IsSoftwareGl(reinterpret_cast<const char*>(gl)))) {
                Platform::Log::Write(std::string("drawing: the GL is a software rasterizer (") +
                                     (gl ? reinterpret_cast<const char*>(gl) : name.c_str()) +
                                     "); drawing in software instead");
                SDL_DestroyRenderer(mSdl);
                mSdl = nullptr;
                mPath = DrawPathKind::Software;
                SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
            }
        }
        if (!mSdl && mPath == DrawPathKind::Accelerated) {
            Platform::Log::Warn(std::string("accelerated renderer: ") + SDL_GetError() +
                                "; drawing in software");
            mPath = DrawPathKind::Software;
        }
    }
    if (!mSdl && mHost.PresentRegions) {
        // Drawn into the kept texture; the stand-in surface only gives the
        // renderer something to be made on.
        mStandIn = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_ARGB8888);
        if (mStandIn) mSdl = SDL_CreateSoftwareRenderer(mStandIn);
        mHostPresents = mSdl != nullptr;
    }
    if (!mSdl) mSdl = SDL_CreateRenderer(mWindow, -1, SDL_RENDERER_SOFTWARE);
    if (!mSdl) {
        Platform::Log::Error(std::string("renderer: ") + SDL_GetError());
        return false;
    }
    SDL_SetRenderDrawBlendMode(mSdl, SDL_BLENDMODE_BLEND);
    // The output has its size from the start (the text renderer bounds its textures by it).
    if (mHostPresents && !EnsureTarget()) {
        Platform::Log::Error(std::string("renderer: no frame texture: ") + SDL_GetError());
        return false;
    }
    return true;
}

bool Shell::EnsureTarget() {
    if (mPath != DrawPathKind::Accelerated && !mHostPresents) return true;
    SDL_SetRenderTarget(mSdl, nullptr);
    int w = 0, h = 0, tw = -1, th = -1;
    if (mHostPresents)
        SDL_GetWindowSizeInPixels(mWindow, &w, &h);
    else
        SDL_GetRendererOutputSize(mSdl, &w, &h);
    if (mTarget) SDL_QueryTexture(mTarget, nullptr, nullptr, &tw, &th);
    if (!mTarget || tw != w || th != h) {
        if (mTarget) SDL_DestroyTexture(mTarget);
        mTarget = SDL_CreateTexture(mSdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, std::max(w, 1),
                                    std::max(h, 1));
        if (mRenderer) mRenderer->Invalidate();
    }
    if (!mTarget) return false;
    SDL_SetTextureBlendMode(mTarget, SDL_BLENDMODE_NONE);
    return SDL_SetRenderTarget(mSdl, mTarget) == 0;
}

void Shell::ToggleFullScreen() {
    if (!mWindow || mHeadless) return;
    const bool full = (SDL_GetWindowFlags(mWindow) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(mWindow, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    NotePlace();
}

void Shell::RestorePlace() {
    if (mHeadless || !Platform::Services::IsInstalled() || !Platform::Services::Get().Prefs) return;
    const auto place = WindowPlace::Load(*Platform::Services::Get().Prefs);
    if (!place) return;
    // A size on the command line wins over the remembered one.
    SDL_Rect r = place->Rect;
    if (mOptions.Width) r.w = *mOptions.Width;
    if (mOptions.Height) r.h = *mOptions.Height;
    r = WindowPlace::Fit(r, WindowPlace::Displays());
    SDL_SetWindowSize(mWindow, r.w, r.h);
    SDL_SetWindowPosition(mWindow, r.x, r.y);
    mWindowed = r;
    if (place->FullScreen) SDL_SetWindowFullscreen(mWindow, SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void Shell::NotePlace() {
    if (mHeadless || !mWindow) return;
    mPlaceSaveAt = Seconds() + kPlaceSave;
    // The windowed place, kept while full screen hides it.
    if (!(SDL_GetWindowFlags(mWindow) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MAXIMIZED))) {
        SDL_GetWindowPosition(mWindow, &mWindowed.x, &mWindowed.y);
        SDL_GetWindowSize(mWindow, &mWindowed.w, &mWindowed.h);
    }
}

void Shell::SavePlace() {
    mPlaceSaveAt = -1;
    if (mHeadless || !mWindow || !Platform::Services::IsInstalled() || !Platform::Services::Get().Prefs)
        return;
    auto& prefs = *Platform::Services::Get().Prefs;
    if (!WindowPlace::Remembering(prefs)) return;
    WindowPlace::Place p;
    p.FullScreen = (SDL_GetWindowFlags(mWindow) & SDL_WINDOW_FULLSCREEN) != 0;
    p.Rect = mWindowed;
    if (p.Rect.w <= 0 || p.Rect.h <= 0) return; // never seen windowed: nothing to keep
    WindowPlace::Store(prefs, p);
    prefs.Save();
}

void Shell::UpdateMapping() {
    EnsureTarget();
    mRenderer->UpdateViewport();
    int ww = 1, wh = 1;
    SDL_GetWindowSize(mWindow, &ww, &wh);
    const Viewport& v = mRenderer->View();
    mInput->SetMapping(&v, v.OutputWidth / static_cast<float>(std::max(ww, 1)),
                       v.OutputHeight / static_cast<float>(std::max(wh, 1)));
    mNeedsDraw = true;
}

int Shell::Run() {
    // A signal ends the loop as closing the window does (its quit event),
    // waking a loop asleep in its wait.
    mSignals = std::make_unique<SignalStop>([] {
        SDL_Event e{};
        e.type = SDL_QUIT;
        SDL_PushEvent(&e);
        Platform::Wake();
    });
    if (auto status = Start()) return *status;
    Loop();
    if (const int signal = SignalStop::Received())
        Platform::Log::Write("signal " + std::to_string(signal) + " (" + strsignal(signal) +
                             "): ending the game");
    return Finish();
}

std::optional<int> Shell::Start() {
    // The art is painted on worker threads while the rest starts up; SDL_ttf
    // belongs to the painter until it is done. Without threads it is painted
    // here first.
    TTF_Init();
    const auto artStart = Clock::now();
    Clock::time_point artDone;
    std::vector<ArtImage> art;
    auto paint = [&] {
        // A painter for each core this process may use: the start-up on this
        // thread mostly waits for the window system meanwhile (on two cores
        // one painter alone finishes well after the window is up).
        // Only what the start screen shows; the rest is painted when first
        // shown (the art sheet wants all).
        // Without threads nothing is painted ahead: each sprite is painted as
        // it is first drawn, so the first frame waits only for what it shows.
        const unsigned n = mHost.WorkerThreads ? std::max(1u, UsableCores()) : 1u;
        bool (*ahead)(const std::string&) =
            mHost.WorkerThreads ? &ProceduralArt::OnStartScreen : +[](const std::string&) { return false; };
        art = mOptions.ArtSheet.empty() ? ProceduralArt::Generate(n, ahead) : ProceduralArt::Generate(n);
        artDone = Clock::now();
    };
    std::thread painter;
    if (mHost.WorkerThreads)
        painter = std::thread(paint);
    else
        paint();
    struct Join {
        std::thread& T;
        ~Join() {
            if (T.joinable()) T.join();
        }
    } joinPainter{painter};

    // Settings from the file, then the command line on top.
    Platform::Log::Init(mOptions.LogFile, true, mHost.WorkerThreads);
    Platform::Log::Write("harlowpine " HP_VERSION ", assets in " + Platform::AssetDir());
    if (!mOptions.Record.empty() || !mOptions.Replay.empty()) {
        // A replay runs with the options of its recording.
        mSession = std::make_unique<SessionTap>();
        std::string error;
        const bool ok = mOptions.Record.empty()
                            ? mSession->StartReplay(mOptions.Replay, &error) &&
                                  mOptions.TakeRecordedOptions(*mSession->Player(), &error)
                            : mSession->StartRecording(mOptions.Record, mOptions.RecordLimitMb,
                                                       mOptions.RecordedOptions(), &error);
        if (!ok && mOptions.Record.empty()) {
            std::cerr << "harlowpine: " << error << "\n";
            return CommandLine::kUsageError;
        }
        if (!ok) {
            // As when the disk fills up later: the game goes on without the recording.
            std::cerr << "harlowpine: " << error << "; playing on without recording\n";
            Platform::Log::Warn("session: " + error + "; playing on without recording");
            mSession.reset();
        }
        if (mOptions.ReplayMax) mOptions.Headless = true;
    }
    auto& settings = Platform::Settings::reference();
    settings = Platform::Settings::LoadDefault();
    Platform::Settings::Overrides o;
    if (mOptions.ServerHost) o.GameHost = mOptions.ServerHost;
    if (mOptions.GraphBase) o.GraphBase = mOptions.GraphBase;
    if (mOptions.TopUpBase) o.TopUpBase = mOptions.TopUpBase;
    if (mOptions.EnvelopeHost) o.AngPoaHost = mOptions.EnvelopeHost;
    if (mOptions.EnvelopePort) o.AngPoaPort = mOptions.EnvelopePort;
    if (mOptions.ServerPort) o.GamePort = mOptions.ServerPort;
    if (mOptions.WebHost) o.WebHost = mOptions.WebHost;
    if (mOptions.WebPort) o.WebPort = mOptions.WebPort;
    if (mOptions.SilenceLimit) o.SilenceLimit = mOptions.SilenceLimit;
    if (mOptions.Language) o.Language = mOptions.Language;
    if (mOptions.Headless) o.Headless = true;
    settings.ApplyOverrides(o);
    if (mOptions.Width) settings.Width = *mOptions.Width;
    if (mOptions.Height) settings.Height = *mOptions.Height;
    if (mOptions.GameMaster) settings.IsGM = true;
    mHeadless = settings.Headless || !mOptions.ArtSheet.empty();
    if (mSession) mSession->NoteSettings(settings);

    // The start-up's steps in the log, each in milliseconds since the process
    // began, so that a slower start shows where it lost its time.
    auto mark = [this](const std::string& step, const std::string& more = {}) {
        Platform::Log::Write("start: " + step + " " + std::to_string(std::lround(Ms(Clock::now() - mStart))) +
                             "ms" + (more.empty() ? "" : " (" + more + ")"));
    };
    mark("settings");
    if (!StartVideo()) return CommandLine::kRuntimeFailure;
    mark("window");
    if (mOptions.ArtSheet.empty()) {
        if (mSession && mSession->Recorder())
            Platform::Services::Install(mSession->Recorder()->MakeServices(settings));
        else if (mSession && mSession->Player())
            Platform::Services::Install(mSession->Player()->MakeServices(settings));
        else
            Platform::Services::Install(mHost.MakeServices(settings));
        if (auto* device = dynamic_cast<Platform::DesktopDevice*>(Platform::Services::Get().Device.get()))
            device->CaptureHook = [this] { return Capture(); };
    }
    if (mOptions.ArtSheet.empty()) mark("services");
    // While the art is painted: fontconfig's set-up, which the first text
    // drawn would otherwise wait for.
    FontFinder::Prepare();
    const auto waitArt = Clock::now();
    if (painter.joinable()) painter.join();
    if (!mOptions.ArtSheet.empty()) {
        std::string error;
        if (!ArtSheet::Write(art, mOptions.ArtSheet, &error)) {
            std::cerr << "art sheet: " << error << "\n";
            return 1;
        }
        std::cout << art.size() << " sprites painted in " << std::lround(Ms(artDone - artStart)) << " ms\n";
        return 0;
    }
    {
        const auto painted =
            std::count_if(art.begin(), art.end(), [](const ArtImage& a) { return !a.Pixels.empty(); });
        mark("art", std::to_string(painted) + " of " + std::to_string(art.size()) + " sprites painted in " +
                        std::to_string(std::lround(Ms(artDone - artStart))) + " ms, " +
                        std::to_string(std::lround(Ms(Clock::now() - waitArt))) + " ms of it waited for");
    }
    mAtlas = std::make_unique<SpriteAtlas>(mSdl);
    mAtlas->AddAll(std::move(art));
    mText = std::make_unique<TextRenderer>(mSdl);
    mRenderer = std::make_unique<Renderer>(mSdl, *mAtlas, *mText);
    RestorePlace();
    if (!mHeadless) {
        SDL_ShowWindow(mWindow);
        NotePlace();
    }
    // Worker threads wake the loop: an SDL event (thread-safe) for the window,
    // a byte down a pipe for the headless wait.
    const Uint32 wakeType = mWakeEvent;
    const int wakeFd = mWakePipe[1];
    Platform::SetWakeHook([wakeType, wakeFd] {
        if (wakeType != static_cast<Uint32>(-1)) {
            SDL_Event e{};
            e.type = wakeType;
            SDL_PushEvent(&e);
        }
        if (wakeFd >= 0) {
            const char b = 1;
            [[maybe_unused]] ssize_t n = write(wakeFd, &b, 1);
        }
    });

    mScene = std::make_unique<Engine::Scene>();
    mInput = std::make_unique<InputRouter>(*mScene->Root());
    mInput->OnToggleFullScreen = [this] { ToggleFullScreen(); };
    UpdateMapping();
    if (mSession) mSession->StartFrame();
    Game::Build(*mScene);
    if (mSession && mSession->Player()) {
        return ReplayLoop();
    }

    if (!mOptions.Script.empty() || mHost.LiveDriver) {
        mDriver = std::make_unique<AutomationDriver>(
            *mScene, *mInput,
            [this](const std::string& p, std::string* e) {
                if (mSession) mSession->Shot(p);
                return Screenshot(p, e);
            },
            mHost.DriverOut ? *mHost.DriverOut : std::cout, mHost.DriverErr ? *mHost.DriverErr : std::cerr);
        if (mSession) {
            mDriver->OnInput = [this](const std::string& line) { mSession->Inject(line); };
            mDriver->OnCheck = [this](const std::string& line, const std::string& out) {
                mSession->Check(line, out);
            };
        }
        std::string error;
        if (mOptions.Script.empty()) {
            mDriver->OpenLive();
        } else if (!mDriver->Open(mOptions.Script, &error)) {
            std::cerr << "script: " << error << "\n";
            return CommandLine::kUsageError;
        }
    }

    // First frame: run the start-up and show it.
    mark("scene");
    mScene->RunFrame(0);
    if (mSession) mSession->FrameRan(0);
    DrawFrame();
    mark("first frame");
    mDrawnRevision = Engine::Node::Revision();
    mLastStep = Seconds();
    return std::nullopt;
}

int Shell::Finish() {
    SavePlace();
    if (mSession) {
        mSession->LoopEnded();
        mSession->StartFrame();
    }
    Game::OnApplicationQuit();
    // Give the goodbye a frame to go out.
    mScene->RunFrame(0);
    if (mSession) {
        mSession->FrameRan(0);
        mSession->Finish();
    }
    return mExitCode;
}

bool Shell::DrawFrame() {
    // The window's memory is the server's until the last frame is out; the
    // loop waits for it then (Loop).
    if (mPresenter && mPresenter->Busy()) {
        mNeedsDraw = true;
        return false;
    }
    mRenderer->Pressed = mInput->Pressed();
    mRenderer->Hovered = mInput->Hovered();
    mRenderer->CaretVisible = mCaretOn;
    if (!EnsureTarget()) mRenderer->Invalidate();
    const std::vector<SDL_Rect>& regions = mRenderer->DrawChanges(*mScene->Root());
    mNeedsDraw = false;
    if (regions.empty()) return true;
    if (mHostPresents) {
        SDL_RenderFlush(mSdl);
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(mSdl, &w, &h);
        const SDL_Rect whole{0, 0, w, h};
        mPresent.clear();
        for (const SDL_Rect& r : regions) {
            SDL_Rect inside;
            if (SDL_IntersectRect(&r, &whole, &inside) == SDL_TRUE) mPresent.push_back(inside);
        }
        if (!mPresent.empty()) mHost.PresentRegions(mSdl, mPresent);
    } else if (mPath == DrawPathKind::Software) {
        // Straight from the window's memory: only the regions redrawn go out.
        SDL_RenderFlush(mSdl);
        // The window may have been resized since the regions were laid out (the
        // event not handled yet): only what lies inside its memory goes out. X
        // refuses a rectangle outside the image and ends the program for it.
        SDL_Surface* surface = SDL_GetWindowSurface(mWindow);
        if (!surface) return true;
        const SDL_Rect whole{0, 0, surface->w, surface->h};
        mPresent.clear();
        for (const SDL_Rect& r : regions) {
            SDL_Rect inside;
            if (SDL_IntersectRect(&r, &whole, &inside) == SDL_TRUE) mPresent.push_back(inside);
        }
        if (mPresenter)
            mPresenter->Present(mPresent);
        else if (!mPresent.empty())
            SDL_UpdateWindowSurfaceRects(mWindow, mPresent.data(), static_cast<int>(mPresent.size()));
    } else if (mTarget) {
        SDL_SetRenderTarget(mSdl, nullptr);
        SDL_RenderCopy(mSdl, mTarget, nullptr, nullptr);
        SDL_RenderPresent(mSdl);
        SDL_SetRenderTarget(mSdl, mTarget);
    } else {
        SDL_RenderPresent(mSdl);
    }
    auto& stats = DrawStats::Get();
    ++stats.Frames;
    stats.Regions += regions.size();
    stats.PixelsDrawn += mRenderer->PixelsDrawn();
    stats.Layered = mRenderer->LayerCopies();
    return true;
}

void Shell::HandleEvent(const SDL_Event& e) {
    if (e.type == SDL_QUIT) {
        mQuit = true;
        return;
    }
    if (e.type == mWakeEvent) return; // only wakes the loop
    if (mSession) mSession->Event(e, mWindow);
    if (e.type == SDL_WINDOWEVENT) {
        switch (e.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
            // The window's memory may be new even at the same size: all of it is drawn again.
            mRenderer->Invalidate();
            UpdateMapping();
            NotePlace();
            break;
        case SDL_WINDOWEVENT_MOVED:
            NotePlace();
            break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
            // What the system shows may have been lost: all of it goes out again.
            mRenderer->Invalidate();
            mNeedsDraw = true;
            break;
        default:
            break;
        }
        return;
    }
    if (e.type == SDL_RENDER_TARGETS_RESET || e.type == SDL_RENDER_DEVICE_RESET) {
        mRenderer->Invalidate();
        mNeedsDraw = true;
        return;
    }
    if (mInput->Handle(e)) mNeedsDraw = true;
}

void Shell::WaitForEvents(double seconds) {
    if (!(seconds > 0)) return;
    const int ms = static_cast<int>(std::ceil(std::min(seconds, 3600.0) * 1000));
    if (!mHeadless) {
        SDL_WaitEventTimeout(nullptr, ms);
        return;
    }
    // The offscreen driver has no blocking wait; sleep in poll() on the wake
    // pipe and on the script's standard input.
    pollfd fds[2];
    int n = 0;
    if (mWakePipe[0] >= 0) fds[n++] = {mWakePipe[0], POLLIN, 0};
    if (mDriver && mDriver->InputFd() >= 0) fds[n++] = {mDriver->InputFd(), POLLIN, 0};
    poll(fds, static_cast<nfds_t>(n), ms);
    if (mWakePipe[0] >= 0) {
        char buf[256];
        while (read(mWakePipe[0], buf, sizeof buf) > 0) {
        }
    }
}

void Shell::Loop() {
    double wait = 0;
    // A signal ends the loop even when its quit event could not be queued.
    while (SignalStop::Received() == 0 && Step(true, &wait)) {
        if (SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT)) continue;
        // A frame put off while the last one is on its way is drawn as soon as
        // that is out (within the frame's time: input waits no longer than that).
        if (mNeedsDraw && mPresenter && mPresenter->Busy())
            mPresenter->Wait(std::max(wait, 0.0));
        else
            WaitForEvents(wait);
    }
}

bool Shell::Step(bool draw, double* wait) {
    if (mQuit) return false;
    // Woken after a sleep: the scene first catches up to now in a frame of its
    // own, so that the events and the script act at the present game time (a
    // guard such as "a second since the last press" reads the game clock).
    if (const double woke = Seconds(); mLastStep >= 0 && woke - mLastStep > 2 * kFrame) {
        const auto dt = static_cast<float>(woke - mLastStep);
        if (mSession) mSession->StartFrame();
        mScene->RunFrame(dt);
        if (mSession) mSession->FrameRan(dt);
        mLastStep = woke;
    }
    if (mSession) mSession->StartFrame();
    SDL_Event e;
    while (SDL_PollEvent(&e))
        HandleEvent(e);
    if (mQuit) return false;

    const double frameStart = Seconds();
    if (mLastStep < 0) mLastStep = frameStart;
    if (mDriver) {
        mDriver->Step(frameStart);
        if (mDriver->Finished()) {
            mExitCode = mDriver->ExitCode();
            return false;
        }
    }
    const double now = Seconds();
    const auto dt = static_cast<float>(now - mLastStep);
    mScene->RunFrame(dt);
    if (mSession) mSession->FrameRan(dt);
    mLastStep = now;
    if (Platform::Services::Get().Device->QuitRequested()) return false;

    // The caret blinks while an input has the focus.
    const bool focused = mInput->Focused() != nullptr;
    if (focused && now >= mCaretFlip) {
        mCaretOn = !mCaretOn;
        mCaretFlip = now + kCaretBlink;
        mNeedsDraw = true;
    } else if (!focused) {
        mCaretOn = true;
    }
    if (mSession) mSession->Caret(mCaretOn);

    const bool changed = Engine::Node::Revision() != mDrawnRevision || mScene->Animating() || mNeedsDraw;
    if (changed && draw && DrawFrame()) mDrawnRevision = Engine::Node::Revision();
    // The frame's cost (logic and drawing): of every frame drawn, and of any slow one.
    const double workMs = (Seconds() - now) * 1000;
    if ((changed && draw) || workMs > kFrame * 1000) DrawStats::Get().AddFrameTime(workMs);

    double w;
    if (changed) {
        w = frameStart + kFrame - Seconds();
    } else {
        // Asleep until the next deadline (a sequence, a timer, a ping) or
        // until input, a worker's wake-up or a window event comes.
        w = mScene->IdleWait();
        if (mDriver) w = std::min(w, mDriver->NextDue(Seconds()));
        if (focused) w = std::min(w, mCaretFlip - Seconds());
    }
    if (mPlaceSaveAt >= 0) {
        if (Seconds() >= mPlaceSaveAt)
            SavePlace();
        else
            w = std::min(w, mPlaceSaveAt - Seconds());
    }
    if (wait) *wait = w;
    return true;
}

std::optional<Engine::Image> Shell::Capture() {
    if (!mSdl || !mRenderer) return std::nullopt;
    // Bring the output up to date (what changed since the last frame), then read it.
    if (mPresenter) mPresenter->Wait();
    if (mInput) DrawFrame();
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(mSdl, &w, &h);
    Engine::Image img;
    img.Width = w;
    img.Height = h;
    img.HasAlpha = false;
    img.Pixels.resize(static_cast<size_t>(w) * h * 4);
    if (SDL_RenderReadPixels(mSdl, nullptr, SDL_PIXELFORMAT_RGBA32, img.Pixels.data(), w * 4) != 0)
        return std::nullopt;
    for (size_t i = 3; i < img.Pixels.size(); i += 4)
        img.Pixels[i] = 255;
    return img;
}

bool Shell::Screenshot(const std::string& path, std::string* error) {
    auto img = Capture();
    if (!img) {
        if (error) *error = SDL_GetError();
        return false;
    }
    std::error_code ec;
    const auto parent = std::filesystem::path(path).parent_path();
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(img->Pixels.data(), img->Width, img->Height, 32,
                                                        img->Width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!s) {
        if (error) *error = SDL_GetError();
        return false;
    }
    const bool ok = IMG_SavePNG(s, path.c_str()) == 0;
    if (!ok && error) *error = IMG_GetError();
    SDL_FreeSurface(s);
    return ok;
}

} // namespace App
