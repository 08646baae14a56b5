/*
 * Feeds script lines to the game frame by frame. Lines from a file, a text, standard input or Feed
 * queue in mLines; Step takes them in order and Execute acts on each, going on within one frame
 * until a command gives the game input, holds the script or ends it. mPending is the one wait or
 * until in force. Once mExitCode is set nothing more runs: it is 0 for quit or the end of the
 * script and 2 after a failure. One of the Open calls must come before Step, which does nothing
 * until then.
 */
#include "app/drive/AutomationDriver.h"
#include "app/draw/DrawStats.h"
#include "app/drive/InputRouter.h"
#include "engine/Inspect.h"
#include "engine/Scene.h"
#include "engine/Widgets.h"

#include <SDL.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <fstream>
#include <limits>
#include <ostream>
#include <iomanip>
#include <sstream>

namespace App {

namespace {
constexpr double kDefaultUntilTimeout = 10;

// Carriage returns count as blanks, so a script with CRLF line ends reads like any other.
std::string Trim(const std::string& s) {
    const size_t a = s.find_first_not_of(" \t\r\n");
    if (a == std::string::npos) return "";
    const size_t b = s.find_last_not_of(" \t\r\n");
    return s.substr(a, b - a + 1);
}

// Splits off the first word; rest keeps inner spaces.
std::string FirstWord(const std::string& s, std::string* rest) {
    // Callers pass trimmed text; a leading blank would make the first word empty.
    const size_t sp = s.find_first_of(" \t");
    if (sp == std::string::npos) {
        if (rest) rest->clear();
        return s;
    }
    if (rest) *rest = Trim(s.substr(sp + 1));
    return s.substr(0, sp);
}

// Accepts only a whole, finite, non-negative number. stod alone would take the 5 of "5s" and also
// "inf", which would make a deadline that never comes; it throws on text that is no number or is
// out of range.
std::optional<double> ParseSeconds(const std::string& s) {
    if (s.empty()) return std::nullopt;
    try {
        size_t used = 0;
        const double v = std::stod(s, &used);
        if (used != s.size() || !std::isfinite(v) || v < 0) return std::nullopt;
        return v;
    } catch (...) {
        return std::nullopt;
    }
}

// No indent keeps the output on one line, so a reader can take one reply per line. Bytes that are
// not valid UTF-8 are replaced, where the default would throw.
std::string Json(const nlohmann::json& j) {
    return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

const std::string* TextOf(const Engine::Node& n) {
    if (n.Kind() == Engine::NodeKind::Label) return &static_cast<const Engine::Label&>(n).Text();
    if (n.Kind() == Engine::NodeKind::TextInput) return &static_cast<const Engine::TextInput&>(n).Text();
    return nullptr;
}
} // namespace

// The scene, router and both streams are held by reference and must outlive the driver.
AutomationDriver::AutomationDriver(Engine::Scene& scene, InputRouter& input, ScreenshotFn screenshot,
                                   std::ostream& out, std::ostream& err)
    : mScene(scene), mInput(input), mScreenshot(std::move(screenshot)), mOut(out), mErr(err) {}

bool AutomationDriver::Open(const std::string& source, std::string* error) {
    mOpen = true;
    if (source == "-") {
        // Nothing is read yet: NextLine pulls from standard input when Step asks for a line.
        mStdin = true;
        return true;
    }
    std::ifstream f(source);
    if (!f) {
        if (error) *error = "cannot open " + source;
        return false;
    }
    std::stringstream ss;
    ss << f.rdbuf();
    OpenText(ss.str());
    return true;
}

void AutomationDriver::OpenText(const std::string& text) {
    mOpen = true;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        mLines.push_back(line);
    // This means that no more lines will come, not that the queue is empty; the script ends once
    // the queued lines have run.
    mEof = true;
}

void AutomationDriver::ReadStdin() {
    if (!mStdin || mEof) return;
    for (;;) {
        pollfd p{0, POLLIN, 0};
        // The zero timeout keeps the frame loop from blocking: read is called only when there is
        // data or the other end has closed.
        if (poll(&p, 1, 0) <= 0 || !(p.revents & (POLLIN | POLLHUP))) return;
        char buf[4096];
        const ssize_t n = read(0, buf, sizeof buf);
        if (n < 0 && (errno == EINTR || errno == EAGAIN)) return;
        // End of input and any other read error both end the script, but a last line without a
        // newline still runs.
        if (n <= 0) {
            mEof = true;
            if (!mPartial.empty()) mLines.push_back(mPartial);
            mPartial.clear();
            return;
        }
        mPartial.append(buf, static_cast<size_t>(n));
        // A read may stop in the middle of a line. After "wait 1\ncli" the first line is queued
        // and "cli" stays in mPartial until its rest arrives.
        for (size_t nl; (nl = mPartial.find('\n')) != std::string::npos;) {
            mLines.push_back(mPartial.substr(0, nl));
            mPartial.erase(0, nl + 1);
        }
    }
}

void AutomationDriver::OpenLive() {
    mOpen = true;
    mStdin = false;
    // With mEof false, Step takes an empty queue as a pause and NextDue asks for no frame, so the
    // driver stays open for Feed.
    mEof = false;
}

void AutomationDriver::Feed(const std::string& line) {
    mLines.push_back(line);
}

bool AutomationDriver::NextLine(std::string& line) {
    ReadStdin();
    if (mLines.empty()) return false;
    line = mLines.front();
    mLines.pop_front();
    // Blank and comment lines are counted too, so the number in an error matches the line in the
    // script.
    ++mLineNo;
    return true;
}

void AutomationDriver::Fail(const std::string& why) {
    // One write per line, so the log thread's lines never land inside it.
    mErr << ("script: line " + std::to_string(mLineNo) + ": " + why + "\n") << std::flush;
    // This makes Finished() true, so no later line runs. The caller still has to return false to
    // leave the current step.
    mExitCode = 2;
}

// Leading slashes are optional, and an empty path or "/" is the root. Callers must check for null
// before using the result.
Engine::Node* AutomationDriver::Resolve(const std::string& path) const {
    std::string p = path;
    while (!p.empty() && p.front() == '/')
        p.erase(0, 1);
    if (p.empty()) return mScene.Root();
    return mScene.Root()->Find(p);
}

double AutomationDriver::NextDue(double now) const {
    if (Finished() || !mOpen) return std::numeric_limits<double>::infinity();
    switch (mPending.Type) {
    case Hold::Wait:
    case Hold::Until:
        // A deadline already passed gives 0, not a negative time. For an until this is only the
        // time left to its timeout; the condition itself is tested whenever Step runs.
        return std::max(0.0, mPending.Deadline - now);
    case Hold::None:
        break;
    }
    // More lines ready: run them on the next frame.
    if (!mLines.empty()) return 0;
    if (mEof) return 0; // the script ended: finish now
    return std::numeric_limits<double>::infinity();
}

// The reason in `why` is filled in whatever the result, and means something only when the result
// is false.
bool AutomationDriver::UntilHolds(std::string* why) const {
    const Engine::Node* n = Resolve(mPending.Path);
    // A path that names nothing, or a destroyed node, counts as inactive, so "until PATH inactive"
    // also holds once the node is gone.
    const bool active = n && !n->IsDestroyed() && n->ActiveInHierarchy();
    switch (mPending.Cond) {
    case Condition::Active:
        if (why) *why = n ? "it is inactive" : "unknown path";
        return active;
    case Condition::Inactive:
        if (why) *why = "it is active";
        return !active;
    case Condition::Text: {
        // The whole text must match exactly, and the node need not be active.
        const std::string* t = n ? TextOf(*n) : nullptr;
        if (why) *why = !n ? "unknown path" : !t ? "it has no text" : "its text is \"" + *t + "\"";
        return t && *t == mPending.Text;
    }
    }
    return false;
}

bool AutomationDriver::CheckUntil(double now) {
    // The condition is tested before the deadline, so an until with timeout 0 still passes when it
    // already holds.
    if (UntilHolds(nullptr)) {
        mPending = {};
        return true;
    }
    if (now >= mPending.Deadline) {
        std::string why;
        UntilHolds(&why);
        std::ostringstream msg;
        msg << "until " << mPending.Path << " timed out after " << mPending.Timeout << " s: " << why;
        Fail(msg.str());
    }
    return false;
}

void AutomationDriver::Step(double now) {
    if (!mOpen || Finished()) return;
    for (;;) {
        // A hold must be over before the next line is read. When it is, the script goes on in this
        // same frame.
        if (mPending.Type == Hold::Wait) {
            if (now < mPending.Deadline) return;
            mPending = {};
        } else if (mPending.Type == Hold::Until) {
            if (!CheckUntil(now)) return;
        }
        std::string line;
        if (!NextLine(line)) {
            // An empty queue ends the script only when no more lines can come; otherwise the next
            // Step looks again.
            if (mEof) mExitCode = 0; // the script ended
            return;
        }
        line = Trim(line);
        if (line.empty() || line[0] == '#') continue;
        mErr << ("script> " + line + "\n") << std::flush;
        if (!Execute(line, now) || Finished()) return;
    }
}

// True lets Step read the next line at once. False ends this frame's share, either because the
// game must first react to an input or because the script has stopped.
bool AutomationDriver::Execute(const std::string& line, double now) {
    std::string rest;
    const std::string cmd = FirstWord(line, &rest);
    if (cmd == "wait") {
        const auto s = ParseSeconds(rest);
        if (!s) {
            Fail("wait needs a number of seconds");
            return false;
        }
        mPending = {};
        mPending.Type = Hold::Wait;
        // Time counts from the `now` of this step, so lateness adds up: a wait due at 5.00 but
        // seen at 5.02 makes a following "wait 1" end at 6.02.
        mPending.Deadline = now + *s;
        // True although the script now holds: Step loops round and stops at its own check, and
        // "wait 0" passes straight through.
        return true;
    }
    if (cmd == "click" || cmd == "type") {
        std::string text;
        const std::string path = FirstWord(rest, &text);
        if (path.empty()) {
            Fail(cmd + " needs a path");
            return false;
        }
        Engine::Node* n = Resolve(path);
        if (!n) {
            Fail("unknown path " + path);
            return false;
        }
        if (n->IsDestroyed() || !n->ActiveInHierarchy()) {
            Fail(path + " is not active");
            return false;
        }
        if (cmd == "type") {
            if (n->Kind() != Engine::NodeKind::TextInput) {
                Fail(path + " is not a text input");
                return false;
            }
            auto* in = static_cast<Engine::TextInput*>(n);
            // Told before the input acts, so a listener has the line ahead of whatever the input
            // sets off. Commands refused above are not reported.
            if (OnInput) OnInput(line);
            mInput.Focus(in);
            in->TypeText(text);
            return false; // let a frame run
        }
        const auto kind = n->Kind();
        // These are the kinds InputRouter::Activate handles; the two lists must change together.
        if (kind != Engine::NodeKind::Button && kind != Engine::NodeKind::Switch &&
            kind != Engine::NodeKind::TextInput) {
            Fail(path + " cannot be clicked");
            return false;
        }
        if (kind == Engine::NodeKind::Button && !static_cast<Engine::Button*>(n)->Interactable()) {
            Fail(path + " is not interactable");
            return false;
        }
        if (OnInput) OnInput(line);
        mInput.Activate(*n);
        return false; // let a frame run
    }
    if (cmd == "key") {
        // Every key the game reads.
        static const std::pair<const char*, SDL_Keycode> kKeys[] = {{"escape", SDLK_ESCAPE},
                                                                    {"enter", SDLK_RETURN},
                                                                    {"backspace", SDLK_BACKSPACE},
                                                                    {"space", SDLK_SPACE},
                                                                    {"f1", SDLK_F1},
                                                                    {"f2", SDLK_F2},
                                                                    {"f3", SDLK_F3},
                                                                    {"f11", SDLK_F11},
                                                                    {"c", SDLK_c},
                                                                    {"0", SDLK_0},
                                                                    {"1", SDLK_1},
                                                                    {"2", SDLK_2},
                                                                    {"3", SDLK_3},
                                                                    {"4", SDLK_4},
                                                                    {"5", SDLK_5},
                                                                    {"6", SDLK_6},
                                                                    {"7", SDLK_7},
                                                                    {"8", SDLK_8},
                                                                    {"9", SDLK_9}};
        // The name must match exactly, in lower case and with nothing after it.
        for (auto [name, code] : kKeys)
            if (rest == name) {
                if (OnInput) OnInput(line);
                // Shares the keyboard's path, so focus matters: while a text field has it, digits,
                // space, c and f1 to f3 do nothing, and escape also takes the focus away.
                mInput.PressKeyName(code);
                return false; // the key is down during the next frame
            }
        Fail("unknown key \"" + rest + "\" (escape, enter, backspace, space, f1, f2, f3, f11, c or a digit)");
        return false;
    }
    if (cmd == "until") {
        std::string cond;
        const std::string path = FirstWord(rest, &cond);
        if (path.empty() || cond.empty()) {
            Fail("until needs a path and active, inactive or text=TEXT");
            return false;
        }
        double timeout = kDefaultUntilTimeout;
        // An optional trailing number is the timeout.
        const size_t sp = cond.find_last_of(" \t");
        // A number at the end is always taken as the timeout, even after text=. "text=Pot 50"
        // waits 50 s for "Pot"; to wait for "Pot 50" the line needs its own timeout, as in
        // "text=Pot 50 5". "text=50" has no blank and stays whole.
        if (sp != std::string::npos) {
            if (auto t = ParseSeconds(cond.substr(sp + 1))) {
                timeout = *t;
                cond = Trim(cond.substr(0, sp));
            }
        }
        mPending = {};
        mPending.Type = Hold::Until;
        mPending.Path = path;
        mPending.Timeout = timeout;
        mPending.Deadline = now + timeout;
        if (cond == "active") {
            mPending.Cond = Condition::Active;
        } else if (cond == "inactive") {
            mPending.Cond = Condition::Inactive;
        } else if (cond.rfind("text=", 0) == 0) {
            mPending.Cond = Condition::Text;
            mPending.Text = cond.substr(5);
        } else {
            // The hold was set up before the condition was read, so it is taken back here; Idle()
            // would otherwise report a command in force.
            mPending = {};
            Fail("unknown until condition \"" + cond + "\"");
            return false;
        }
        // Tested at once, so a condition that already holds costs no frame. If it does not, Step
        // tests it again on each later call.
        return CheckUntil(now);
    }
    if (cmd == "dump") {
        // Without a path this dumps the whole tree from the root. Inactive nodes can be dumped
        // too.
        const Engine::Node* n = Resolve(rest);
        if (!n) {
            Fail("unknown path " + rest);
            return false;
        }
        const std::string out = Json(Engine::Inspect::Dump(*n));
        if (OnCheck) OnCheck("dump " + rest, out);
        // endl flushes, so a program reading the output gets the reply while the script is still
        // running.
        mOut << out << std::endl;
        return true;
    }
    if (cmd == "state") {
        const std::string out = Json(Engine::Inspect::State());
        if (OnCheck) OnCheck("state", out);
        mOut << out << std::endl;
        return true;
    }
    if (cmd == "count-changes") {
        // The flag stays on for the rest of the script; no command here clears it.
        DrawStats::Get().CountChanges = true;
        return true;
    }
    if (cmd == "stats") {
        auto& d = DrawStats::Get();
        // Frame times count from the first "stats" (a script asks once it is where it measures).
        if (!mFrameTimesStarted) {
            d.StartFrameTimes();
            mFrameTimesStarted = true;
        }
        const auto ms = [](double v) {
            std::ostringstream o;
            o << std::fixed << std::setprecision(1) << v;
            return o.str();
        };
        // Written by hand as one line of JSON, with times to one decimal (16.66 prints as 16.7).
        // Unlike dump and state, it is not passed to OnCheck.
        mOut << "{\"frames\":" << d.Frames << ",\"regions\":" << d.Regions << ",\"pixels\":" << d.PixelsDrawn
             << ",\"layered\":" << d.Layered << ",\"changed\":" << d.PixelsChanged
             << ",\"frame_ms\":{\"count\":" << d.FrameCount()
             << ",\"median\":" << ms(d.FrameTimeQuantile(0.5)) << ",\"p99\":" << ms(d.FrameTimeQuantile(0.99))
             << ",\"worst\":" << ms(d.WorstFrameTime()) << ",\"over33\":" << d.FramesOver(33) << "}}"
             << std::endl;
        return true;
    }
    if (cmd == "screenshot") {
        if (rest.empty()) {
            Fail("screenshot needs a file name");
            return false;
        }
        std::string error;
        // The file name is the whole rest of the line, so it may hold spaces. The call finishes
        // before the next line runs.
        if (!mScreenshot || !mScreenshot(rest, &error)) {
            Fail("screenshot " + rest + " failed: " + error);
            return false;
        }
        return true;
    }
    if (cmd == "quit") {
        // Lines still queued are left unrun.
        mExitCode = 0;
        return false;
    }
    Fail("unknown command \"" + cmd + "\"");
    return false;
}

} // namespace App
