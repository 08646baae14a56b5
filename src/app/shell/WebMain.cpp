// The browser's program: the same shell, its loop handed to the browser's
// animation frames, the web platform services, and the page's ways in (the
// automation driver's commands, typed text, the page being hidden and shown).
#include "app/drive/AutomationDriver.h"
#include "app/shell/CommandLine.h"
#include "app/drive/InputRouter.h"
#include "app/shell/Shell.h"
#include "platform/Wake.h"
#include "platform/web/WebServices.h"

#include <emscripten.h>
#include <emscripten/html5.h>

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

App::Shell* gShell = nullptr; // lives as long as the page
std::ostringstream gDriverOut;
std::ostringstream gDriverErr;
bool gInStep = false;
bool gCommandPending = false;
bool gEnded = false;
bool gTextField = false;
double gLastFrame = 0;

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

void RunStep(bool draw) {
    if (gEnded || gInStep) return;
    gInStep = true;
    double wait = 0;
    const bool more = gShell->Step(draw, &wait);
    gInStep = false;
    if (!more) {
        AfterStep();
        Finish();
        return;
    }
    AfterStep();
}

void Frame() {
    gLastFrame = emscripten_get_now();
    RunStep(true);
}

bool FramesMissing() {
    return emscripten_get_now() - gLastFrame > kNoFrameMs;
}

void BackgroundStep(void*) {
    if (FramesMissing()) RunStep(false);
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
    if (FramesMissing()) RunStep(false);
}

// Text from the page's field (the on-screen keyboard, an input method).
EMSCRIPTEN_KEEPALIVE void HpTypeText(const char* utf8) {
    if (!gShell || !gShell->Input() || !utf8) return;
    gShell->Input()->TypeText(utf8);
}

// A key the page's field took (Backspace, Enter) as the keyboard would press it.
EMSCRIPTEN_KEEPALIVE void HpPressKey(int keycode) {
    if (!gShell || !gShell->Input()) return;
    gShell->Input()->PressKeyName(static_cast<SDL_Keycode>(keycode));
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
    Platform::SetWakeHook([] {
        if (FramesMissing()) RunStep(false);
    });
    emscripten_set_interval(&BackgroundStep, kBackgroundStepMs, nullptr);
    gLastFrame = emscripten_get_now();
    emscripten_set_main_loop(&Frame, 0, 0);
    return 0;
}
