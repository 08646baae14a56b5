// The browser's program: the same shell, its loop handed to the browser's
// animation frames, the web platform services, and the page's ways in (the
// automation driver's commands, typed text, the page being hidden and shown).
#include "app/drive/AutomationDriver.h"
#include "app/shell/CanvasOutput.h"
#include "app/shell/CommandLine.h"
#include "app/drive/InputRouter.h"
#include "app/shell/Shell.h"
#include "platform/Wake.h"
#include "platform/web/WebServices.h"

#include <emscripten.h>
#include <emscripten/eventloop.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Without frames (a hidden tab) the game still runs this often, and at once
// for whatever the network brings.
constexpr double kBackgroundStepMs = 1000;
constexpr double kNoFrameMs = 250; // frames are missing when none came for this long
// A step due later than this gives the animation frames back to the browser
// until then: an idle page asks for no frames at all.
constexpr double kFramesOffAfterMs = 40;
// A frame this early for a step is still in time for it (frames come at the
// display's pace, not to the millisecond).
constexpr double kFrameSlackMs = 8;

App::Shell* gShell = nullptr; // lives as long as the page
App::CanvasOutput gCanvas;
std::ostringstream gDriverOut;
std::ostringstream gDriverErr;
bool gInStep = false;
bool gCommandPending = false;
bool gEnded = false;
bool gTextField = false;
// The game needs its next step at this time (the page's clock, ms), or at once
// when something woke it: input, a network word, a fetch's end, a command.
double gDueAt = 0;
bool gWoken = true;
bool gFramesOn = true;  // animation frames are asked for
double gFramesFrom = 0; // the last frame, or when frames were asked for again
long gDueTimer = 0;     // wakes the game while no frames are asked for
bool gSoon = false;     // that timer is for now, not for the due time

// clang-format off
EM_JS(void, HpCommandDone, (const char* out, const char* err, int failed), {
    if (Module.hpCommandDone) Module.hpCommandDone(UTF8ToString(out), UTF8ToString(err), !!failed);
});
// clang-format on

// clang-format off
EM_JS(void, HpTextField, (int on), {
    if (Module.hpTextField) Module.hpTextField(!!on);
});
// clang-format on

// clang-format off
EM_JS(void, HpEnded, (int status), {
    if (Module.hpEnded) Module.hpEnded(status);
});
// clang-format on

void Finish() {
    if (gEnded) return;
    gEnded = true;
    emscripten_cancel_main_loop();
    const int status = gShell->Finish();
    std::cout << std::flush;
    HpEnded(status);
}

// After a step: a command that has run gets its answer, the on-screen keyboard
// follows the focused field.
void AfterStep() {
    App::AutomationDriver* driver = gShell->Driver();
    if (gCommandPending && driver && (driver->Idle() || driver->Finished())) {
        gCommandPending = false;
        const std::string out = gDriverOut.str(), err = gDriverErr.str();
        gDriverOut.str({});
        gDriverErr.str({});
        HpCommandDone(out.c_str(), err.c_str(), driver->Finished() && driver->ExitCode() != 0);
    }
    const bool field = gShell->Input() && gShell->Input()->Focused() != nullptr;
    if (field != gTextField) {
        gTextField = field;
        HpTextField(field ? 1 : 0);
    }
}

bool PageHidden() {
    EmscriptenVisibilityChangeEvent v{};
    return emscripten_get_visibility_status(&v) == EMSCRIPTEN_RESULT_SUCCESS && v.hidden;
}

// Frames were asked for and none came (a hidden tab).
bool FramesMissing() {
    return gFramesOn && emscripten_get_now() - gFramesFrom > kNoFrameMs;
}

void RunStep(bool draw);

// The due time (or a wake) while no frames are asked for: the step runs here,
// drawn when the page shows, and asks for frames again if something moves.
void OnDueTimer(void*) {
    gDueTimer = 0;
    gSoon = false;
    if (!gFramesOn || FramesMissing()) RunStep(!PageHidden());
}

void CancelDueTimer() {
    if (gDueTimer) emscripten_clear_timeout(gDueTimer);
    gDueTimer = 0;
    gSoon = false;
}

// The game needs a step soon: the next frame runs it, or, while no frames are
// asked for, a timer at once (never inside the caller's own work).
void Wanted() {
    gWoken = true;
    if (gInStep || gEnded) return;
    if (FramesMissing()) {
        RunStep(false);
    } else if (!gFramesOn && !gSoon) {
        CancelDueTimer();
        gSoon = true;
        gDueTimer = emscripten_set_timeout(&OnDueTimer, 0, nullptr);
    }
}

// After a step: frames while something moves or is due within a few of them;
// otherwise none, and a timer at the due time (at once for what came during
// the step).
void Schedule(double waitMs) {
    const double now = emscripten_get_now();
    gDueAt = now + waitMs;
    CancelDueTimer();
    if (waitMs <= kFramesOffAfterMs) {
        if (!gFramesOn) {
            gFramesOn = true;
            gFramesFrom = now;
            emscripten_resume_main_loop();
        }
        return;
    }
    if (gFramesOn) {
        gFramesOn = false;
        emscripten_pause_main_loop();
    }
    gSoon = gWoken;
    gDueTimer = emscripten_set_timeout(&OnDueTimer, gWoken ? 0 : std::min(waitMs, 1e9), nullptr);
}

void RunStep(bool draw) {
    if (gEnded || gInStep) return;
    gInStep = true;
    gWoken = false;
    double wait = 0;
    const bool more = gShell->Step(draw, &wait);
    gInStep = false;
    AfterStep();
    if (!more) {
        CancelDueTimer();
        Finish();
        return;
    }
    Schedule(std::max(0.0, wait) * 1000);
}

// An animation frame: the game steps only when something is due; an idle frame
// looks at the clock and the event queue and is done.
void Frame() {
    const double now = emscripten_get_now();
    gFramesFrom = now;
    if (!gWoken && now < gDueAt - kFrameSlackMs && !SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT)) return;
    RunStep(true);
}

void BackgroundStep(void*) {
    if (FramesMissing()) RunStep(false);
}

// Input reaches SDL's queue from the page's own event handlers; this sees it
// before it is queued, so the step runs after.
int OnSdlEvent(void*, SDL_Event* e) {
    if (e->type == SDL_POLLSENTINEL) return 0; // SDL's own mark in the queue as a step reads it
    Wanted();
    return 0;
}

// Query text from the page may arrive as anything: only the command line's own
// options get through, and the parser checks them as it would on the desktop.
std::vector<std::string> Arguments(int argc, char** argv) {
    std::vector<std::string> args(argv, argv + argc);
    return args;
}

} // namespace

extern "C" {

// The page's harlowpineCommand: one automation command line; its output comes
// back through Module.hpCommandDone once it has run (a wait or until holds it).
EMSCRIPTEN_KEEPALIVE void HpCommand(const char* line) {
    App::AutomationDriver* driver = gShell ? gShell->Driver() : nullptr;
    if (!driver || gEnded) {
        HpCommandDone("", "the game has ended\n", 1);
        return;
    }
    driver->Feed(line ? line : "");
    gCommandPending = true;
    Wanted();
}

// Text from the page's field (the on-screen keyboard, an input method).
EMSCRIPTEN_KEEPALIVE void HpTypeText(const char* utf8) {
    if (!gShell || !gShell->Input() || !utf8) return;
    gShell->Input()->TypeText(utf8);
    Wanted();
}

// A key the page's field took (Backspace, Enter) as the keyboard would press it.
EMSCRIPTEN_KEEPALIVE void HpPressKey(int keycode) {
    if (!gShell || !gShell->Input()) return;
    gShell->Input()->PressKeyName(static_cast<SDL_Keycode>(keycode));
    Wanted();
}

// The page calls this inside a tap's own event, so that a text field the tap
// focuses can open the on-screen keyboard (browsers open it only then).
EMSCRIPTEN_KEEPALIVE void HpPumpInput() {
    RunStep(true);
}

} // extern "C"

int main(int argc, char** argv) {
    const auto start = App::Shell::Clock::now();
    // The prefs live in the page's IndexedDB folder, mounted before main.
    setenv("HARLOWPINE_DATA_DIR", "/data", 1);
    const std::vector<std::string> args = Arguments(argc, argv);
    std::vector<const char*> ptrs;
    for (const auto& a : args)
        ptrs.push_back(a.c_str());
    int status = 0;
    auto options = App::CommandLine::Parse(static_cast<int>(ptrs.size()), ptrs.data(), &status);
    if (!options) {
        HpEnded(status);
        return status;
    }
    App::ShellHost host;
    host.MakeServices = Platform::MakeWebServices;
    host.WorkerThreads = false;
    host.LiveDriver = true;
    host.DriverOut = &gDriverOut;
    host.DriverErr = &gDriverErr;
    // SDL's software renderer onto the page's 2D canvas, the regions redrawn
    // only: less work for the browser than WebGL, which most often runs on the
    // CPU where no GPU is at hand, and then copies every frame whole.
    host.DefaultRenderer = "software";
    host.PresentRegions = [](SDL_Renderer* renderer, const std::vector<SDL_Rect>& regions) {
        gCanvas.Present(renderer, regions);
    };
    try {
        gShell = new App::Shell(std::move(*options), start, std::move(host));
        if (auto end = gShell->Start()) {
            HpEnded(*end);
            return *end;
        }
    } catch (const std::exception& e) {
        std::cerr << "harlowpine: " << e.what() << "\n";
        HpEnded(1);
        return 1;
    }
    // What arrives while no frame comes (a hidden tab) runs the game at once;
    // a timer runs it now and then besides.
    Platform::SetWakeHook(&Wanted);
    SDL_AddEventWatch(&OnSdlEvent, nullptr);
    emscripten_set_interval(&BackgroundStep, kBackgroundStepMs, nullptr);
    gFramesFrom = emscripten_get_now();
    emscripten_set_main_loop(&Frame, 0, 0);
    return 0;
}
