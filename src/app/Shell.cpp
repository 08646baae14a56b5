/*
 * Starts the program, runs its main loop and takes it down again. Run paints the art on a second
 * thread while this one loads settings, opens the window and installs the services, then joins the
 * two, builds the scene and draws a first frame. Loop then repeats events, script, scene and
 * drawing, and sleeps until something is due. Changes reach the screen through mNeedsDraw, the
 * node revision or a running animation; other threads end a sleep through the wake hook.
 * Destruction follows the dependencies, users before what they use.
 */
#include "app/Shell.h"
#include "app/ArtSheet.h"
#include "app/AutomationDriver.h"
#include "app/DrawStats.h"
#include "app/InputRouter.h"
#include "app/ProceduralArt.h"
#include "app/Renderer.h"
#include "app/SpriteAtlas.h"
#include "app/TextRenderer.h"
#include "compose/Game.h"
#include "engine/Scene.h"
#include "engine/Widgets.h"
#include "platform/DesktopDevice.h"
#include "platform/Log.h"
#include "platform/Services.h"
#include "platform/Settings.h"
#include "platform/Wake.h"

#include <SDL_image.h>
#include <SDL_ttf.h>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <limits>
#include <thread>

namespace App {

namespace {
constexpr double kFrame = 1.0 / 60;  // while something moves
constexpr double kIdleCap = 0.1;     // longest sleep while idle
constexpr double kCaretBlink = 0.53; // seconds per caret phase

double Ms(Shell::Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}
} // namespace

// The caller supplies the starting moment, so Seconds and the start-up log also count the time
// spent before this object existed.
Shell::Shell(CommandLine options, Clock::time_point processStart)
    : mOptions(std::move(options)), mStart(processStart) {}

Shell::~Shell() {
    // The hook goes first: worker threads may still call it, and it writes to the pipe closed
    // further down.
    Platform::SetWakeHook(nullptr);
    // The driver was built on the input router and the scene, and the router on the scene's root,
    // so they go in that order.
    mDriver.reset();
    mInput.reset();
    mScene.reset();
    // Services outlive the scene because node destructors still use them; DialogAds, for one,
    // cancels its downloads there.
    if (Platform::Services::IsInstalled()) Platform::Services::Install(nullptr);
    // The renderer draws with the atlas and the text renderer, and all three were made with mSdl,
    // so they go before it is destroyed.
    mRenderer.reset();
    mText.reset();
    mAtlas.reset();
    if (mSdl) SDL_DestroyRenderer(mSdl);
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

// Reads mHeadless and the window size, so the settings must be final before the call. On false,
// Run ends with exit code 1.
bool Shell::StartVideo() {
    if (mHeadless) {
        // No display, no sound card: SDL's offscreen video and the dummy audio.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        // The software renderer draws straight into the window's memory; no
        // GL context behind it (that alone costs tens of milliseconds).
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
    // Asks for linear filtering. SDL applies the hint to textures created afterwards, so it has to
    // be set before the atlas is filled.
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
    IMG_Init(IMG_INIT_PNG);
    // Run calls TTF_Init before the log is open, so a failure is reported here. It is a warning
    // only; start-up goes on.
    if (!TTF_WasInit()) Platform::Log::Warn(std::string("fonts: ") + TTF_GetError());
    const auto& settings = Platform::Settings::reference();
    const int w = settings.Width, h = settings.Height;
    Uint32 flags = SDL_WINDOW_RESIZABLE;
    // On a high-density display the output can then have more pixels than the window has units;
    // UpdateMapping works out the ratio.
    if (!mHeadless) flags |= SDL_WINDOW_ALLOW_HIGHDPI;
    mWindow = SDL_CreateWindow("harlowpine", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (!mWindow) {
        Platform::Log::Error(std::string("window: ") + SDL_GetError());
        return false;
    }
    SDL_SetWindowMinimumSize(mWindow, 320, 180);
    // A window tries the accelerated renderer first and falls back to software below; a headless
    // run goes straight to software.
    if (!mHeadless)
        mSdl = SDL_CreateRenderer(mWindow, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!mSdl) mSdl = SDL_CreateRenderer(mWindow, -1, SDL_RENDERER_SOFTWARE);
    if (!mSdl) {
        Platform::Log::Error(std::string("renderer: ") + SDL_GetError());
        return false;
    }
    SDL_SetRenderDrawBlendMode(mSdl, SDL_BLENDMODE_BLEND);
    SDL_StopTextInput(); // only while an input has the focus
    // SDL returns the largest Uint32 when no event numbers are left; the wake hook tests for that
    // value before it pushes.
    mWakeEvent = SDL_RegisterEvents(1);
    if (mHeadless && pipe(mWakePipe) == 0) {
        // Both ends must not block: a worker must not hang on a full pipe, and the emptying loop
        // in WaitForEvents has to stop once nothing is left.
        for (int fd : mWakePipe)
            fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
    }
    return true;
}

// Computes how many output pixels one window unit covers: 1280 pixels across a 640-unit window
// give 2. The lower bound of 1 avoids dividing by zero. It needs both the renderer and the input
// router to exist.
void Shell::UpdateMapping() {
    mRenderer->UpdateViewport();
    int ww = 1, wh = 1;
    SDL_GetWindowSize(mWindow, &ww, &wh);
    const Viewport& v = mRenderer->View();
    mInput->SetMapping(&v, v.OutputWidth / static_cast<float>(std::max(ww, 1)),
                       v.OutputHeight / static_cast<float>(std::max(wh, 1)));
    mNeedsDraw = true;
}

// Returns 1 when video or the art sheet fails, 2 when the script cannot be opened, and otherwise
// mExitCode, which a finished script sets.
int Shell::Run() {
    // The art is painted on worker threads while the rest starts up; SDL_ttf
    // belongs to the painter until it is done.
    TTF_Init();
    const auto artStart = Clock::now();
    Clock::time_point artDone;
    // The painter writes art and artDone, and this thread leaves both alone until the join, so
    // they need no lock.
    std::vector<ArtImage> art;
    std::thread painter([&] {
        // One core stays free for the start-up on this thread.
        // Only what the start screen shows; the rest is painted when first
        // shown (the art sheet wants all).
        const unsigned n = std::max(1u, std::thread::hardware_concurrency() - 1);
        art = mOptions.ArtSheet.empty() ? ProceduralArt::Generate(n, ProceduralArt::OnStartScreen)
                                        : ProceduralArt::Generate(n);
        artDone = Clock::now();
    });
    // Covers the early return when video fails: destroying a thread that is still joinable would
    // terminate the program. Declared after art, it also joins before that vector is destroyed.
    struct Join {
        std::thread& T;
        ~Join() {
            if (T.joinable()) T.join();
        }
    } joinPainter{painter};

    // Settings from the file, then the command line on top.
    Platform::Log::Init(mOptions.LogFile, true);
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
    // Writing an art sheet needs no visible window, so it forces headless mode whatever the
    // settings say.
    mHeadless = settings.Headless || !mOptions.ArtSheet.empty();

    const auto videoStart = Clock::now();
    if (!StartVideo()) return 1;
    const auto servicesStart = Clock::now();
    if (mOptions.ArtSheet.empty()) {
        // The services are made from the settings, so this has to follow the command-line
        // overrides.
        Platform::Services::Install(Platform::Services::MakeReal(settings));
        if (auto* device = dynamic_cast<Platform::DesktopDevice*>(Platform::Services::Get().Device.get()))
            device->CaptureHook = [this] { return Capture(); };
    }
    const auto waitArt = Clock::now();
    painter.join();
    // An art sheet run ends here, before any services, atlas or scene exist; the destructor copes
    // with their absence.
    if (!mOptions.ArtSheet.empty()) {
        std::string error;
        if (!ArtSheet::Write(art, mOptions.ArtSheet, &error)) {
            std::cerr << "art sheet: " << error << "\n";
            return 1;
        }
        std::cout << art.size() << " sprites painted in " << std::lround(Ms(artDone - artStart)) << " ms\n";
        return 0;
    }
    const auto uploadStart = Clock::now();
    mAtlas = std::make_unique<SpriteAtlas>(mSdl);
    // Counted now because the next line moves the vector away, and the log still needs the number.
    const size_t spriteCount = art.size();
    mAtlas->AddAll(std::move(art));
    mText = std::make_unique<TextRenderer>(mSdl);
    mRenderer = std::make_unique<Renderer>(mSdl, *mAtlas, *mText);
    // Worker threads wake the loop: an SDL event (thread-safe) for the window,
    // a byte down a pipe for the headless wait.
    const Uint32 wakeType = mWakeEvent;
    const int wakeFd = mWakePipe[1];
    // The hook captures two plain values instead of this, so a call from a worker thread reads no
    // member of the Shell.
    Platform::SetWakeHook([wakeType, wakeFd] {
        if (wakeType != static_cast<Uint32>(-1)) {
            SDL_Event e{};
            e.type = wakeType;
            SDL_PushEvent(&e);
        }
        if (wakeFd >= 0) {
            const char b = 1;
            // The result can be ignored: if the pipe is full, the bytes already waiting in it will
            // wake the poll.
            [[maybe_unused]] ssize_t n = write(wakeFd, &b, 1);
        }
    });

    const auto buildStart = Clock::now();
    mScene = std::make_unique<Engine::Scene>();
    // The router takes the scene's root, and UpdateMapping needs the router, so these steps keep
    // their order.
    mInput = std::make_unique<InputRouter>(*mScene->Root());
    UpdateMapping();
    Game::Build(*mScene);

    if (!mOptions.Script.empty()) {
        mDriver = std::make_unique<AutomationDriver>(
            *mScene, *mInput, [this](const std::string& p, std::string* e) { return Screenshot(p, e); },
            std::cout, std::cerr);
        std::string error;
        if (!mDriver->Open(mOptions.Script, &error)) {
            std::cerr << "script: " << error << "\n";
            return 2;
        }
    }

    // First frame: run the start-up and show it.
    const auto frameStart = Clock::now();
    // A step of zero seconds lets the start-up code run without moving time forward.
    mScene->RunFrame(0);
    DrawFrame();
    const auto done = Clock::now();
    auto ms = [](Clock::duration d) { return std::to_string(std::lround(Ms(d))); };
    // From settings to frame, the seven stages follow one another without gaps and add up to the
    // total, apart from rounding. The art time overlaps them: art that takes 80 ms and began 60 ms
    // before the join adds a wait of about 20 ms.
    Platform::Log::Write(
        "start-up: first frame after " + ms(done - mStart) + " ms (art " + ms(artDone - artStart) + " for " +
        std::to_string(spriteCount) + " sprites alongside settings " + ms(videoStart - mStart) + ", video " +
        ms(servicesStart - videoStart) + ", services " + ms(waitArt - servicesStart) + "; then waited " +
        ms(uploadStart - waitArt) + ", upload " + ms(buildStart - uploadStart) + ", game " +
        ms(frameStart - buildStart) + ", frame " + ms(done - frameStart) + ")");
    Loop();

    Game::OnApplicationQuit();
    // Give the goodbye a frame to go out.
    mScene->RunFrame(0);
    return mExitCode;
}

void Shell::DrawFrame() {
    mRenderer->Pressed = mInput->Pressed();
    mRenderer->Hovered = mInput->Hovered();
    mRenderer->CaretVisible = mCaretOn;
    mRenderer->Draw(*mScene->Root());
    SDL_RenderPresent(mSdl);
    mNeedsDraw = false;
    // A whole redraw: one region, the whole output.
    auto& stats = DrawStats::Get();
    const Viewport& v = mRenderer->View();
    ++stats.Frames;
    ++stats.Regions;
    // Widened before multiplying, so the product is formed in 64 bits; a 1280 by 720 output adds
    // 921600.
    stats.PixelsDrawn += static_cast<uint64_t>(v.OutputWidth) * static_cast<uint64_t>(v.OutputHeight);
}

// Window events and wake events end here; what remains goes to the input router, which reports
// whether a redraw is needed.
void Shell::HandleEvent(const SDL_Event& e) {
    if (e.type == SDL_QUIT) {
        mQuit = true;
        return;
    }
    if (e.type == mWakeEvent) return; // only wakes the loop
    if (e.type == SDL_WINDOWEVENT) {
        switch (e.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
            UpdateMapping();
            break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
            mNeedsDraw = true;
            break;
        default:
            break;
        }
        return;
    }
    if (e.type == SDL_RENDER_TARGETS_RESET || e.type == SDL_RENDER_DEVICE_RESET) {
        mNeedsDraw = true;
        return;
    }
    if (mInput->Handle(e)) mNeedsDraw = true;
}

void Shell::WaitForEvents(double seconds) {
    // Written as a negation so that NaN returns at once too, along with zero and the negative
    // waits of a late frame.
    if (!(seconds > 0)) return;
    // Rounding up turns 0.0004 s into 1 ms, where 0 would make the loop spin. The cap of an hour,
    // 3600000 ms, keeps the value within an int.
    const int ms = static_cast<int>(std::ceil(std::min(seconds, 3600.0) * 1000));
    if (!mHeadless) {
        // With a null event SDL leaves what arrived in the queue, so Loop still gets to poll and
        // handle it.
        SDL_WaitEventTimeout(nullptr, ms);
        return;
    }
    // The offscreen driver has no blocking wait; sleep in poll() on the wake
    // pipe and on the script's standard input.
    pollfd fds[2];
    int n = 0;
    if (mWakePipe[0] >= 0) fds[n++] = {mWakePipe[0], POLLIN, 0};
    if (mDriver && mDriver->InputFd() >= 0) fds[n++] = {mDriver->InputFd(), POLLIN, 0};
    // With neither descriptor present, n is 0 and this is a plain sleep for the given time.
    poll(fds, static_cast<nfds_t>(n), ms);
    if (mWakePipe[0] >= 0) {
        char buf[256];
        // Empties the pipe, since a leftover byte would end the next poll immediately. Many
        // wake-ups collapse into one this way.
        while (read(mWakePipe[0], buf, sizeof buf) > 0) {
        }
    }
}

void Shell::Loop() {
    auto& device = *Platform::Services::Get().Device;
    // Run has already drawn the first frame, so the current revision counts as shown.
    uint64_t drawnRevision = Engine::Node::Revision();
    double last = Seconds();
    while (!mQuit) {
        SDL_Event e;
        while (SDL_PollEvent(&e))
            HandleEvent(e);
        if (mQuit) break;

        const double frameStart = Seconds();
        if (mDriver) {
            // The script acts before the scene's frame, so its input takes effect in the same
            // pass.
            mDriver->Step(frameStart);
            if (mDriver->Finished()) {
                mExitCode = mDriver->ExitCode();
                break;
            }
        }
        const double now = Seconds();
        // The scene advances by the real time since its last frame, sleep included.
        mScene->RunFrame(static_cast<float>(now - last));
        last = now;
        if (device.QuitRequested()) break;

        // The caret blinks while an input has the focus.
        const bool focused = mInput->Focused() != nullptr;
        if (focused && now >= mCaretFlip) {
            mCaretOn = !mCaretOn;
            mCaretFlip = now + kCaretBlink;
            // The caret's phase is kept here and not in a node, so the revision does not show the
            // change and a redraw must be requested.
            mNeedsDraw = true;
        } else if (!focused) {
            mCaretOn = true;
        }

        const bool changed = Engine::Node::Revision() != drawnRevision || mScene->Animating() || mNeedsDraw;
        if (changed) {
            DrawFrame();
            // Read again after drawing, so a change made by the draw itself does not count as news
            // on the next pass.
            drawnRevision = Engine::Node::Revision();
        }

        double wait;
        if (changed) {
            // Subtracts the time already used: after 5 ms of work about 11.7 ms remain of the
            // 16.7, while 20 ms gives a negative wait and no sleep.
            wait = frameStart + kFrame - Seconds();
        } else {
            // The earliest deadline wins. With the scene idle for 5 s and the caret due in 0.03 s,
            // the cap gives 0.1 and the caret lowers it to 0.03.
            wait = std::min(mScene->IdleWait(), kIdleCap);
            if (mDriver) wait = std::min(wait, mDriver->NextDue(Seconds()));
            if (focused) wait = std::min(wait, mCaretFlip - Seconds());
        }
        // Events can be queued while the frame runs, and the headless poll does not see SDL's
        // queue, so sleeping now would delay them.
        if (!SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT)) WaitForEvents(wait);
    }
}

std::optional<Engine::Image> Shell::Capture() {
    if (!mSdl) return std::nullopt;
    // Draw the current frame again and read it before it is presented.
    mRenderer->Pressed = mInput ? mInput->Pressed() : nullptr;
    mRenderer->Hovered = mInput ? mInput->Hovered() : nullptr;
    mRenderer->Draw(*mScene->Root());
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(mSdl, &w, &h);
    Engine::Image img;
    img.Width = w;
    img.Height = h;
    img.HasAlpha = false;
    img.Pixels.resize(static_cast<size_t>(w) * h * 4);
    if (SDL_RenderReadPixels(mSdl, nullptr, SDL_PIXELFORMAT_RGBA32, img.Pixels.data(), w * 4) != 0)
        return std::nullopt;
    // Bytes come in the order red, green, blue, alpha, so indices 3, 7, 11 and so on are alpha;
    // all become opaque to match HasAlpha.
    for (size_t i = 3; i < img.Pixels.size(); i += 4)
        img.Pixels[i] = 255;
    SDL_RenderPresent(mSdl);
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
    // The error code is set aside on purpose of not throwing; a folder that could not be made
    // shows up as a failed save below.
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    // The surface borrows the image's pixels without copying them, so img has to stay alive until
    // the surface is freed.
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
