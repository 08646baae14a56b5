/*
 * Turns what the game receives during a run into session records, and in a replay turns such
 * records back into input, driver commands and checks. The recording hooks build a SessionRecord
 * each and pass it to the recorder; FrameRan adds the frame's time last and closes the frame, and
 * without a recorder the hooks do nothing. In a replay the caller hands records to ApplyInput,
 * ApplyInject and RunCheck, which report mismatches through the player and so need a successful
 * StartReplay first. Encode and Decode must agree on names and number order, since the record text
 * is all that links them.
 */
#include "app/drive/SessionTap.h"
#include "app/drive/InputRouter.h"
#include "engine/Inspect.h"
#include "engine/Scene.h"
#include "engine/Widgets.h"
#include "platform/Crypto.h"
#include "platform/Settings.h"

#include <cstring>
#include <iostream>
#include <sstream>

namespace App {
namespace {
using Platform::SessionKind;
using Platform::SessionRecord;

// Sixty-four bits wide so that a limit of 4096 MB, which is 2^32 bytes, still fits.
constexpr uint64_t kMegabyte = 1u << 20;

// Strips blanks at both ends and keeps inner ones: " a b " gives a = 1, b = 3 and so "a b". A
// string of blanks alone must leave early, because substr would throw when given npos.
std::string TapTrim(const std::string& s) {
    const size_t a = s.find_first_not_of(" \t\r\n");
    if (a == std::string::npos) return "";
    const size_t b = s.find_last_not_of(" \t\r\n");
    return s.substr(a, b - a + 1);
}

// Splits at the first blank: "type /form/name hello" gives "type" and leaves "/form/name hello" in
// rest. The string s is still read after rest is written, so the two must not be the same object.
std::string TapFirstWord(const std::string& s, std::string* rest) {
    const size_t sp = s.find_first_of(" \t");
    if (sp == std::string::npos) {
        rest->clear();
        return s;
    }
    *rest = TapTrim(s.substr(sp + 1));
    return s.substr(0, sp);
}

// Leading slashes are dropped, so "/a/b" and "a/b" name the same node, and "/" or an empty path
// means the root. Callers check the result for null.
Engine::Node* TapResolve(Engine::Scene& scene, std::string p) {
    while (!p.empty() && p.front() == '/')
        p.erase(0, 1);
    if (p.empty()) return scene.Root();
    return scene.Root()->Find(p);
}

uint32_t FloatBits(float f) {
    uint32_t u = 0;
    std::memcpy(&u, &f, sizeof u);
    return u;
}

float BitsFloat(uint32_t u) {
    float f = 0;
    std::memcpy(&f, &u, sizeof f);
    return f;
}

// Joins numbers with single blanks, {3, -1, 20} to "3 -1 20", the form that Decode reads back with
// >>.
std::string TapInts(std::initializer_list<long long> values) {
    std::string s;
    for (long long v : values) {
        if (!s.empty()) s += ' ';
        s += std::to_string(v);
    }
    return s;
}

} // namespace

bool SessionTap::StartRecording(const std::string& path, int limitMb,
                                const std::vector<std::pair<std::string, std::string>>& options,
                                std::string* error) {
    mRecorder = std::make_unique<Platform::SessionRecorder>();
    const uint64_t limit = static_cast<uint64_t>(limitMb) * kMegabyte;
    if (!mRecorder->Open(path, limit, error)) {
        // Dropping the recorder on failure keeps the hooks inactive for the rest of the run.
        mRecorder.reset();
        return false;
    }
    for (const auto& [key, value] : options)
        mRecorder->AddMeta(key, value);
    return true;
}

bool SessionTap::StartReplay(const std::string& path, std::string* error) {
    mPlayer = std::make_unique<Platform::SessionPlayer>();
    if (!mPlayer->Load(path, error)) {
        mPlayer.reset();
        return false;
    }
    return true;
}

// Call this after StartRecording or StartReplay, otherwise there is nothing to note or compare.
// The digest is taken from the text of Describe, so any change in that text counts as different
// settings.
void SessionTap::NoteSettings(const Platform::Settings& settings) {
    Platform::Settings s = settings;
    s.Headless = false; // a replay may run headless what was played in the window
    const std::string digest = Platform::Sha1Hex(s.Describe());
    if (mRecorder) mRecorder->AddMeta("settings", digest);
    // A recording without a digest passes silently, and a mismatch only warns; the replay goes on.
    if (mPlayer && mPlayer->HasMeta("settings") && mPlayer->Meta("settings") != digest)
        std::cerr << "replay: warning: the settings (assets/settings.toml) are not those of the recording; "
                     "the replay may go another way\n";
}

void SessionTap::StartFrame() {
    if (mRecorder) mRecorder->StartFrame();
}

// The time record has to be added before EndFrame so that it belongs to the frame being closed.
void SessionTap::FrameRan(float dt) {
    if (!mRecorder) return;
    SessionRecord r;
    r.Kind = SessionKind::Frame;
    r.Number = FloatBits(dt);
    mRecorder->Add(std::move(r));
    mRecorder->EndFrame();
}

void SessionTap::Caret(bool on) {
    // mCaret starts as true, so the phases on, on, off, off, on give just two records, 0 and then
    // 1.
    if (!mRecorder || on == mCaret) return;
    mCaret = on;
    SessionRecord r;
    r.Kind = SessionKind::Input;
    r.Name = "caret";
    r.Number = on;
    mRecorder->Add(std::move(r));
}

void SessionTap::LoopEnded() {
    if (!mRecorder) return;
    SessionRecord r;
    r.Kind = SessionKind::End;
    mRecorder->Add(std::move(r));
    mRecorder->EndFrame();
}

// Undoes the FloatBits of FrameRan, so it makes sense only for Frame records.
float SessionTap::FrameTime(const SessionRecord& r) {
    return BitsFloat(static_cast<uint32_t>(r.Number));
}

void SessionTap::Event(const SDL_Event& e, const SDL_Window* window) {
    if (!mRecorder) return;
    // Size changes are handled here because Encode has no case for window events. With a null
    // window the event falls through to Encode and nothing is recorded.
    if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED && window) {
        SessionRecord r;
        r.Kind = SessionKind::Input;
        r.Name = "resize";
        r.Data = TapInts({e.window.data1, e.window.data2});
        mRecorder->Add(std::move(r));
        return;
    }
    if (auto r = Encode(e)) mRecorder->Add(std::move(*r));
}

void SessionTap::Inject(const std::string& command) {
    if (!mRecorder) return;
    SessionRecord r;
    r.Kind = SessionKind::Inject;
    r.Data = command;
    mRecorder->Add(std::move(r));
}

void SessionTap::Shot(const std::string& path) {
    if (!mRecorder) return;
    SessionRecord r;
    r.Kind = SessionKind::Shot;
    r.Data = path;
    mRecorder->Add(std::move(r));
}

// RunCheck later compares this output character by character, so it must be the text that
// CheckOutput makes for the same command.
void SessionTap::Check(const std::string& command, const std::string& output) {
    if (!mRecorder) return;
    SessionRecord r;
    r.Kind = SessionKind::Check;
    r.Name = command;
    r.Data = output;
    mRecorder->Add(std::move(r));
}

void SessionTap::Finish() {
    if (mRecorder) mRecorder->Finish();
}

// The recorder is kept after Finish, so an earlier explicit call means its Finish runs a second
// time here.
SessionTap::~SessionTap() {
    Finish();
}

// Events without a case, such as key releases, give nullopt and stay out of the recording.
std::optional<SessionRecord> SessionTap::Encode(const SDL_Event& e) {
    SessionRecord r;
    r.Kind = SessionKind::Input;
    switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        r.Name = e.type == SDL_MOUSEBUTTONDOWN ? "down" : "up";
        r.Data = TapInts({e.button.x, e.button.y, e.button.button, e.button.clicks});
        return r;
    case SDL_MOUSEMOTION:
        r.Name = "motion";
        r.Data = TapInts({e.motion.x, e.motion.y, e.motion.state});
        return r;
    case SDL_MOUSEWHEEL: {
        int mx = 0, my = 0;
        SDL_GetMouseState(&mx, &my); // what the router reads for the wheel
        r.Name = "wheel";
        // The precise amount travels as its bit pattern, and the pointer position comes last,
        // where Decode expects it.
        r.Data = TapInts({e.wheel.x, e.wheel.y, FloatBits(e.wheel.preciseY), e.wheel.direction, mx, my});
        return r;
    }
    case SDL_TEXTINPUT:
        r.Name = "text";
        r.Data = e.text.text;
        return r;
    case SDL_TEXTEDITING:
        r.Name = "edit";
        r.Number = e.edit.start;
        r.Data = e.edit.text;
        return r;
    case SDL_TEXTEDITING_EXT:
        r.Name = "edit";
        r.Number = e.editExt.start;
        // The long form holds a pointer that may be null. The text is copied, and the event keeps
        // its own.
        r.Data = e.editExt.text ? e.editExt.text : "";
        return r;
    case SDL_KEYDOWN:
        r.Name = "key";
        r.Data = TapInts({e.key.keysym.sym, e.key.repeat, e.key.keysym.mod, e.key.keysym.scancode});
        return r;
    default:
        return std::nullopt;
    }
}

// The name selects the layout; too few numbers or an unknown name give nullopt. The mouse point is
// written for wheel records only.
std::optional<SDL_Event> SessionTap::Decode(const SessionRecord& r, SDL_Point* mouse) {
    SDL_Event e{};
    std::istringstream in(r.Data);
    // These are wider than int because a float's bits are stored unsigned: -1.0f is 3212836864,
    // which reading into an int would reject.
    long long a = 0, b = 0, c = 0, d = 0, f = 0, g = 0;
    if (r.Name == "down" || r.Name == "up") {
        if (!(in >> a >> b >> c >> d)) return std::nullopt;
        e.type = r.Name == "down" ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.x = static_cast<Sint32>(a);
        e.button.y = static_cast<Sint32>(b);
        e.button.button = static_cast<Uint8>(c);
        e.button.clicks = static_cast<Uint8>(d);
        e.button.state = r.Name == "down" ? SDL_PRESSED : SDL_RELEASED;
        return e;
    }
    if (r.Name == "motion") {
        if (!(in >> a >> b >> c)) return std::nullopt;
        e.type = SDL_MOUSEMOTION;
        e.motion.x = static_cast<Sint32>(a);
        e.motion.y = static_cast<Sint32>(b);
        e.motion.state = static_cast<Uint32>(c);
        return e;
    }
    if (r.Name == "wheel") {
        if (!(in >> a >> b >> c >> d >> f >> g)) return std::nullopt;
        e.type = SDL_MOUSEWHEEL;
        e.wheel.x = static_cast<Sint32>(a);
        e.wheel.y = static_cast<Sint32>(b);
        e.wheel.preciseY = BitsFloat(static_cast<uint32_t>(c));
        e.wheel.direction = static_cast<Uint32>(d);
        if (mouse) *mouse = {static_cast<int>(f), static_cast<int>(g)};
        return e;
    }
    if (r.Name == "text") {
        e.type = SDL_TEXTINPUT;
        std::strncpy(e.text.text, r.Data.c_str(), sizeof e.text.text - 1);
        return e;
    }
    if (r.Name == "edit") {
        // Always the long form: the router frees its text.
        e.type = SDL_TEXTEDITING_EXT;
        // The event owns this copy, so a caller that doesn't pass it to the router has to free it
        // with SDL_free.
        e.editExt.text = SDL_strdup(r.Data.c_str());
        e.editExt.start = static_cast<Sint32>(r.Number);
        return e;
    }
    if (r.Name == "key") {
        if (!(in >> a >> b >> c >> d)) return std::nullopt;
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = static_cast<SDL_Keycode>(a);
        e.key.repeat = static_cast<Uint8>(b);
        e.key.keysym.mod = static_cast<Uint16>(c);
        e.key.keysym.scancode = static_cast<SDL_Scancode>(d);
        e.key.state = SDL_PRESSED;
        return e;
    }
    return std::nullopt;
}

// The result tells whether the record could be applied, not whether the router needs a redraw.
bool SessionTap::ApplyInput(const SessionRecord& r, InputRouter& input, SDL_Window* window) {
    if (r.Name == "resize") {
        std::istringstream in(r.Data);
        int w = 0, h = 0;
        // Without a window the resize is skipped and still counts as applied.
        if (in >> w >> h && window) SDL_SetWindowSize(window, w, h);
        return true;
    }
    SDL_Point mouse{0, 0};
    auto e = Decode(r, &mouse);
    if (!e) {
        mPlayer->Differ("input \"" + r.Name + " " + r.Data + "\" cannot be read");
        return false;
    }
    // Set before Handle, because the router asks for the position while it handles a wheel event.
    // The point is captured by value, as the function outlives this call.
    input.MousePosition = [mouse] { return mouse; };
    input.Handle(*e);
    return true;
}

// Understands "key", "click" and "type". A command that matches no branch, including an unknown
// key name, drops to the report at the end.
bool SessionTap::ApplyInject(const SessionRecord& r, Engine::Scene& scene, InputRouter& input) {
    std::string rest;
    const std::string cmd = TapFirstWord(r.Data, &rest);
    if (cmd == "key") {
        static const std::pair<const char*, SDL_Keycode> kKeys[] = {
            {"escape", SDLK_ESCAPE}, {"enter", SDLK_RETURN}, {"backspace", SDLK_BACKSPACE}};
        for (auto [name, code] : kKeys)
            if (rest == name) {
                input.PressKeyName(code);
                return true;
            }
    } else if (cmd == "click" || cmd == "type") {
        std::string text;
        const std::string path = TapFirstWord(rest, &text);
        Engine::Node* n = TapResolve(scene, path);
        // A recorded path may now lead to no node or an inactive one, which means the replay has
        // gone another way.
        if (!n || n->IsDestroyed() || !n->ActiveInHierarchy()) {
            mPlayer->Differ("\"" + r.Data + "\": " + path + " is not there or not active");
            return false;
        }
        if (cmd == "click") {
            input.Activate(*n);
            return true;
        }
        // The kind is checked first because the static_cast is valid only for a TextInput; "type"
        // on another node is reported below.
        if (n->Kind() == Engine::NodeKind::TextInput) {
            auto* in = static_cast<Engine::TextInput*>(n);
            input.Focus(in);
            in->TypeText(text);
            return true;
        }
    }
    mPlayer->Differ("\"" + r.Data + "\" cannot be applied");
    return false;
}

// An unknown command or a missing node sets known to false, which keeps that apart from real
// output.
std::string SessionTap::CheckOutput(const std::string& command, Engine::Scene& scene, bool* known) {
    std::string rest;
    const std::string cmd = TapFirstWord(command, &rest);
    nlohmann::json j;
    *known = true;
    if (cmd == "state") {
        j = Engine::Inspect::State();
    } else if (cmd == "dump") {
        const Engine::Node* n = TapResolve(scene, rest);
        if (!n) {
            *known = false;
            return "";
        }
        j = Engine::Inspect::Dump(*n);
    } else {
        *known = false;
        return "";
    }
    // Writes compact JSON on one line. Invalid UTF-8 is replaced, where the default handler would
    // throw.
    return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void SessionTap::RunCheck(const SessionRecord& r, Engine::Scene& scene) {
    bool known = false;
    const std::string now = CheckOutput(r.Name, scene, &known);
    if (!known) {
        mPlayer->Differ("\"" + r.Name + "\" cannot be checked: no such node");
        return;
    }
    if (now == r.Data) return;
    size_t at = 0;
    // Stops at the first difference, or at the end of the shorter text when one begins with the
    // other. The index therefore never exceeds either length, and both substr calls below stay in
    // range.
    while (at < now.size() && at < r.Data.size() && now[at] == r.Data[at])
        ++at;
    // Shows up to 60 characters of context before the difference: at 100 the excerpts start at 40
    // and run to 199.
    const size_t from = at > 60 ? at - 60 : 0;
    mPlayer->Differ("\"" + r.Name + "\" differs from the recording at character " + std::to_string(at) +
                    ": now ..." + now.substr(from, 160) + "... recorded ..." + r.Data.substr(from, 160) +
                    "...");
}

} // namespace App
