/*
 * Wraps the desktop services so that what passes between them and the game is also written as
 * session records. Each wrapper forwards to the real service it owns and hands a record to the
 * shared recorder, which stamps it with the current frame and queues it in the writer. Link and
 * request numbers come from the recorder's counters and tie later events to the connect or request
 * they belong to. The shell drives the frames: StartFrame moves the number on, EndFrame writes the
 * batch out, and Finish ends the file.
 */
#include "platform/session/SessionRecorder.h"
#include "platform/session/ForwardingSound.h"

#include "platform/Crypto.h"
#include "platform/desktop/DesktopAppleSignIn.h"
#include "platform/desktop/DesktopDevice.h"
#include "platform/desktop/DesktopFacebook.h"
#include "platform/desktop/DesktopStore.h"
#include "platform/desktop/FilePrefs.h"
#include "platform/Log.h"
#include "platform/desktop/MixerSound.h"
#include "platform/Services.h"
#include "platform/Settings.h"
#include "platform/UnavailableServices.h"
#include "platform/WallClock.h"
#include "platform/WebSocketUrl.h"

#include <climits>
#include <iostream>
#include <set>

namespace Platform {
namespace {

// Bodies this long or longer are written once and referred to afterwards.
constexpr size_t kSharedBody = 64;

// Leaves Frame at zero, since SessionRecorder::Add overwrites it.
SessionRecord RecordOf(SessionKind kind, uint64_t channel) {
    SessionRecord r;
    r.Kind = kind;
    r.Channel = channel;
    return r;
}

// Takes one link number when built and keeps it for life, so a second Connect on the same object
// is recorded under the same channel. The inner socket's handlers capture this wrapper and pass
// events on to the handlers the game set on it.
class RecordingWebSocket : public IWebSocket {
  public:
    RecordingWebSocket(std::unique_ptr<IWebSocket> inner, SessionRecorder& rec)
        : mInner(std::move(inner)), mRec(rec), mLink(rec.NextLink()) {
        mInner->OnOpen = [this] {
            // The record comes before the game's handler, here and in the handlers below, so
            // whatever the handler sends in reply lands after its cause in the recording.
            mRec.Add(RecordOf(SessionKind::LinkOpen, mLink));
            // The handler is looked up when the event arrives, so the game may set it after
            // construction, and it is called through a copy, so it may replace or clear OnOpen
            // while it runs.
            if (auto h = OnOpen) h();
        };
        mInner->OnText = [this](const std::string& text) {
            auto r = RecordOf(SessionKind::LinkText, mLink);
            r.Data = text;
            mRec.Add(std::move(r));
            if (auto h = OnText) h(text);
        };
        mInner->OnBinary = [this](const std::vector<uint8_t>& data) {
            auto r = RecordOf(SessionKind::LinkBinary, mLink);
            r.Data.assign(data.begin(), data.end());
            mRec.Add(std::move(r));
            if (auto h = OnBinary) h(data);
        };
        mInner->OnFailed = [this](const std::string& error) {
            auto r = RecordOf(SessionKind::LinkFailed, mLink);
            r.Data = error;
            mRec.Add(std::move(r));
            if (auto h = OnFailed) h(error);
        };
        mInner->OnClosed = [this](int code, const std::string& reason) {
            auto r = RecordOf(SessionKind::LinkClosed, mLink);
            r.Number = code;
            r.Data = reason;
            mRec.Add(std::move(r));
            if (auto h = OnClosed) h(code, reason);
        };
    }

    void Connect(const std::string& url) override {
        auto r = RecordOf(SessionKind::LinkConnect, mLink);
        r.Name = mRec.LinkName(url);
        r.Data = url;
        mRec.Add(std::move(r));
        mInner->Connect(url);
    }
    bool SendText(const std::string& text) override {
        // Sending comes before recording because the record's Number holds the result: 1 for
        // accepted, 0 for refused. Refused sends are recorded too.
        const bool ok = mInner->SendText(text);
        auto r = RecordOf(SessionKind::LinkSendText, mLink);
        r.Number = ok;
        r.Data = text;
        mRec.Add(std::move(r));
        return ok;
    }
    bool SendBinary(const std::vector<uint8_t>& data) override {
        const bool ok = mInner->SendBinary(data);
        auto r = RecordOf(SessionKind::LinkSendBinary, mLink);
        r.Number = ok;
        r.Data.assign(data.begin(), data.end());
        mRec.Add(std::move(r));
        return ok;
    }
    void Close(int code, const std::string& reason) override {
        auto r = RecordOf(SessionKind::LinkClose, mLink);
        r.Number = code;
        r.Data = reason;
        mRec.Add(std::move(r));
        mInner->Close(code, reason);
    }
    void Drop() override {
        auto r = RecordOf(SessionKind::LinkClose, mLink);
        // Sets a drop apart from a Close, which records its own code and reason under the same
        // kind.
        r.Number = -1;
        mRec.Add(std::move(r));
        mInner->Drop();
    }
    bool IsOpen() const override { return mInner->IsOpen(); }
    void Deliver() override { mInner->Deliver(); }

  private:
    std::unique_ptr<IWebSocket> mInner;
    SessionRecorder& mRec;
    uint64_t mLink;
};

// Records each request and its answer under one number, whichever order the answers arrive in.
class RecordingHttp : public IHttp {
  public:
    RecordingHttp(std::unique_ptr<IHttp> inner, SessionRecorder& rec) : mInner(std::move(inner)), mRec(rec) {}
    uint64_t Get(const std::string& url, std::function<void(const HttpResponse&)> done) override {
        // This number exists only in the recording. The game gets the inner service's id back from
        // Get, and Cancel takes that one.
        const uint64_t n = mRec.NextRequest();
        auto r = RecordOf(SessionKind::HttpGet, n);
        r.Data = Sha1Hex(url); // addresses may carry an access token
        mRec.Add(std::move(r));
        return mInner->Get(url, [this, n, done = std::move(done)](const HttpResponse& response) {
            // Recorded even when the caller passed no callback, and before the callback runs, so
            // requests it makes follow the answer.
            mRec.AddHttpAnswer(n, response.Status, response.Error, response.Body);
            if (done) done(response);
        });
    }
    void Cancel(uint64_t id) override { mInner->Cancel(id); }
    void Deliver() override { mInner->Deliver(); }
    size_t Pending() const override { return mInner->Pending(); }

  private:
    std::unique_ptr<IHttp> mInner;
    SessionRecorder& mRec;
};

// Notes each key's value the first time the game looks at it (unless the
// game wrote it first): the replay starts from those values.
class RecordingPrefs : public IPrefs {
  public:
    RecordingPrefs(std::unique_ptr<IPrefs> inner, SessionRecorder& rec)
        : mInner(std::move(inner)), mRec(rec) {}
    int GetInt(const std::string& key, int def) const override {
        Note(key);
        return mInner->GetInt(key, def);
    }
    std::string GetString(const std::string& key, const std::string& def) const override {
        Note(key);
        return mInner->GetString(key, def);
    }
    void SetInt(const std::string& key, int value) override {
        // A key the game has written counts as known, so a later read does not record the game's
        // own value as the starting one.
        mKnown.insert(key);
        mInner->SetInt(key, value);
    }
    void SetString(const std::string& key, const std::string& value) override {
        mKnown.insert(key);
        mInner->SetString(key, value);
    }
    void Save() override { mInner->Save(); }

  private:
    // Called before each read is forwarded. It is const because the getters are, which is why
    // mKnown is mutable.
    void Note(const std::string& key) const {
        if (!mKnown.insert(key).second) return;
        SessionRecord r;
        r.Kind = SessionKind::Pref;
        r.Name = key;
        // The interface has no "kind of" call: two different defaults tell a
        // present value from an absent one.
        const std::string s1 = mInner->GetString(key, std::string("\x01", 1));
        const std::string s2 = mInner->GetString(key, std::string("\x02", 1));
        const int i1 = mInner->GetInt(key, INT_MIN), i2 = mInner->GetInt(key, INT_MAX);
        // Reads that agree in spite of different defaults must come from the store. A stored int 7
        // gives 7 for both int reads and is recorded as Number 1, Number2 7. The string test goes
        // first, and when neither pair agrees Number stays 0, meaning absent.
        if (s1 == s2) {
            r.Number = 2;
            r.Data = s1;
        } else if (i1 == i2) {
            r.Number = 1;
            r.Number2 = i1;
        }
        mRec.Add(std::move(r));
    }

    std::unique_ptr<IPrefs> mInner;
    SessionRecorder& mRec;
    mutable std::set<std::string> mKnown;
};

// The muted sound follows each clip's length on the system clock: its answers
// to IsPlaying reach the game, so they are noted.
class RecordingSound : public ForwardingSound {
  public:
    RecordingSound(std::unique_ptr<ISound> inner, SessionRecorder& rec)
        : ForwardingSound(std::move(inner)), mRec(rec) {}
    // Adds a record per call, even when the answer has not changed, so the recording holds the
    // answers in the order they were asked for.
    bool IsPlaying(int channel) const override {
        const bool playing = mInner->IsPlaying(channel);
        auto r = RecordOf(SessionKind::Sound, static_cast<uint64_t>(channel));
        r.Number = playing;
        mRec.Add(std::move(r));
        return playing;
    }

  private:
    SessionRecorder& mRec;
};

// Builds the key of mLinkNames for both MakeServices and LinkName; the two must agree or no
// address is found.
std::string LinkHostPort(const std::string& host, int port) {
    return host + ":" + std::to_string(port);
}

} // namespace

SessionRecorder::~SessionRecorder() {
    // The clock source installed by MakeServices captures this recorder, so it must not stay in
    // place after it.
    WallTime::SetSource(nullptr);
}

bool SessionRecorder::Open(const std::string& path, uint64_t limitBytes, std::string* error) {
    return mWriter.Open(path, limitBytes, error);
}

std::unique_ptr<Services> SessionRecorder::MakeServices(const Settings& settings) {
    // When two servers share a host and port, the later assignment replaces the earlier name.
    mLinkNames[LinkHostPort(settings.GameServerHost(), settings.GamePort)] = "game";
    mLinkNames[LinkHostPort(settings.WebServerHost(), settings.WebServerPort())] = "web";
    mLinkNames[LinkHostPort(settings.AngPoaHost, settings.AngPoaPort)] = "envelope";
    auto s = std::make_unique<Services>();
    // Runs once per socket the game asks for, so each gets its own wrapper and link number.
    s->NewWebSocket = [this] {
        return std::make_unique<RecordingWebSocket>(Services::NewRealWebSocket(), *this);
    };
    s->Http = std::make_unique<RecordingHttp>(Services::MakeRealHttp(), *this);
    s->Sound = std::make_unique<RecordingSound>(std::make_unique<MixerSound>(settings.Headless), *this);
    auto file = std::make_unique<FilePrefs>(FilePrefs::DefaultPath());
    // A device id made during the session would be made again, differently,
    // by its replay: make it now, before the recording reads the prefs.
    DesktopDevice(*file, settings.Headless).DeviceId();
    s->Prefs = std::make_unique<RecordingPrefs>(std::move(file), *this);
    Services::AddDesktopServices(*s, settings);
    WallTime::SetSource([this] {
        // Reads the system clock directly and returns the same reading it recorded, so the game
        // sees exactly what the file holds.
        const WallTime w = WallTime::System();
        SessionRecord r;
        r.Kind = SessionKind::Wall;
        r.Number = std::chrono::duration_cast<std::chrono::nanoseconds>(w.At.time_since_epoch()).count();
        r.Number2 = w.UtcOffset;
        Add(std::move(r));
        return w;
    });
    return s;
}

// An address that does not parse is called "link"; one that parses but matches no configured
// server is called "game".
std::string SessionRecorder::LinkName(const std::string& url) const {
    const auto parsed = WebSocketUrl::Parse(url);
    if (!parsed) return "link";
    auto it = mLinkNames.find(LinkHostPort(parsed->Host, parsed->Port));
    return it == mLinkNames.end() ? "game" : it->second;
}

void SessionRecorder::AddHttpAnswer(uint64_t request, int status, const std::string& error,
                                    const std::string& body) {
    SessionRecord r;
    r.Kind = SessionKind::HttpAnswer;
    r.Channel = request;
    r.Number = status;
    r.Name = error;
    if (body.size() >= kSharedBody) {
        // The digest maps to the first request that carried the body, and emplace leaves that
        // entry alone on a repeat. If request 3 brings a long body and request 5 the same one, the
        // second record has empty Data and Number2 = 4. The added one keeps 0 free to mean that
        // the body, if there is one, is in Data.
        const auto [it, fresh] = mBodies.emplace(Sha1(body), request);
        if (fresh)
            r.Data = body;
        else
            r.Number2 = static_cast<int64_t>(it->second) + 1;
    } else {
        r.Data = body;
    }
    Add(std::move(r));
}

void SessionRecorder::AddMeta(const std::string& key, const std::string& value) {
    SessionRecord r;
    r.Kind = SessionKind::Meta;
    r.Name = key;
    r.Data = value;
    Add(std::move(r));
}

void SessionRecorder::Add(SessionRecord record) {
    // Replaces any frame the caller set.
    record.Frame = mFrame;
    mWriter.Add(record);
}

void SessionRecorder::StartFrame() {
    // The first call leaves the number at 0, so records added before the loop share frame 0 with
    // the first frame; the second call makes it 1.
    if (mStarted) ++mFrame;
    mStarted = true;
}

void SessionRecorder::EndFrame() {
    // A stopped writer fails every later flush, so mReported limits the message to one. A writer
    // that was never opened fails as well but is not stopped, and nothing is reported.
    if (mWriter.Flush() || mReported || !mWriter.Stopped()) return;
    mReported = true;
    Log::Error(mWriter.Error());
    std::cerr << "harlowpine: " << mWriter.Error() << "\n";
}

void SessionRecorder::Finish() {
    // Flushes through EndFrame first so that a failure in the last batch is reported; Close
    // ignores the result of its own flush.
    EndFrame();
    mWriter.Close();
}

} // namespace Platform
