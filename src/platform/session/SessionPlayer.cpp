/*
 * Replays a recorded session by standing in for the sockets, HTTP, prefs, wall clock and part of
 * the sound. Use sorts the records into queues by kind, and the services from MakeServices take
 * from the fronts of them: what the program does is compared with what it did then, and what came
 * from outside is handed back at its recorded frame. Differ counts and reports a mismatch, and the
 * replay goes on. The recording must be loaded before MakeServices, which copies the prefs, and
 * CheckFinished at the end reports actions that never came.
 */
#include "platform/session/SessionPlayer.h"
#include "platform/session/ForwardingSound.h"

#include "platform/Crypto.h"
#include "platform/desktop/DesktopAppleSignIn.h"
#include "platform/desktop/DesktopDevice.h"
#include "platform/desktop/DesktopFacebook.h"
#include "platform/desktop/DesktopStore.h"
#include "platform/Log.h"
#include "platform/desktop/MixerSound.h"
#include "platform/Services.h"
#include "platform/Settings.h"
#include "platform/UnavailableServices.h"
#include "platform/WallClock.h"

#include <map>
#include <memory>

namespace Platform {
namespace {

constexpr size_t kReplayShown = 160; // characters of a frame shown in a report

std::string ReplayShown(const std::string& text) {
    std::string s = Log::ServerText(text, kReplayShown);
    return "\"" + s + "\"";
}

// Makes no connection. Outgoing calls are checked against the link's Outgoing queue, while the
// open state and the callbacks come from its Incoming queue in Deliver.
class ReplayWebSocket : public IWebSocket {
  public:
    explicit ReplayWebSocket(SessionPlayer& player) : mPlayer(player), mIndex(player.NextLink()) {}
    ~ReplayWebSocket() override { *mAlive = false; }

    void Connect(const std::string& url) override {
        // Not open until Deliver reaches the recorded LinkOpen.
        mOpen = false;
        Expect(SessionKind::LinkConnect, url, 0, "connect to ");
    }
    bool SendText(const std::string& text) override {
        const bool ok = Expect(SessionKind::LinkSendText, text, mOpen, "sent ");
        return ok;
    }
    bool SendBinary(const std::vector<uint8_t>& data) override {
        return Expect(SessionKind::LinkSendBinary, std::string(data.begin(), data.end()), mOpen,
                      "sent binary ");
    }
    void Close(int code, const std::string& reason) override {
        mOpen = false;
        Expect(SessionKind::LinkClose, reason, code, "close ");
    }
    // Shares the kind of Close; the number -1 and the empty reason tell it apart.
    void Drop() override {
        mOpen = false;
        Expect(SessionKind::LinkClose, "", -1, "drop ");
    }
    bool IsOpen() const override { return mOpen; }

    void Deliver() override {
        // A handler may destroy this socket. The copy of the shared flag outlives it, and the loop
        // tests it before touching any member again.
        auto alive = mAlive;
        auto& in = mPlayer.LinkAt(mIndex).Incoming;
        // Records of earlier frames go out too: at frame 12, those of 11 and 12 are delivered and
        // one of 13 waits.
        while (*alive && !in.empty() && in.front().Frame <= mPlayer.Frame()) {
            // Moved out and popped before the handler runs, so the data stays valid and the record
            // is not delivered twice if the handler calls back in.
            const SessionRecord r = std::move(in.front());
            in.pop_front();
            switch (r.Kind) {
            case SessionKind::LinkOpen:
                mOpen = true;
                // The handler is copied before the call, so it may replace OnOpen or destroy the
                // socket while it runs. The other cases do the same.
                if (auto h = OnOpen) h();
                break;
            case SessionKind::LinkText:
                if (auto h = OnText) h(r.Data);
                break;
            case SessionKind::LinkBinary:
                if (auto h = OnBinary) h(std::vector<uint8_t>(r.Data.begin(), r.Data.end()));
                break;
            case SessionKind::LinkFailed:
                mOpen = false;
                if (auto h = OnFailed) h(r.Data);
                break;
            case SessionKind::LinkClosed:
                mOpen = false;
                if (auto h = OnClosed) h(static_cast<int>(r.Number), r.Data);
                break;
            default:
                break;
            }
        }
    }

  private:
    // Compares an outgoing action with the recording's next one on this link.
    // Returns the recorded send's result when they agree.
    bool Expect(SessionKind kind, const std::string& data, int64_t number, const char* verb) {
        auto& link = mPlayer.LinkAt(mIndex);
        const std::string what = "link " + std::to_string(mIndex) + " (" + link.Name + ") " + verb +
                                 (kind == SessionKind::LinkClose ? std::to_string(number) + " " : "") +
                                 ReplayShown(data);
        // With nothing to compare, a send counts as failed.
        if (link.Outgoing.empty()) {
            mPlayer.Differ(what + "; the recording has nothing more on this link");
            return false;
        }
        // The record is used up even if it turns out to differ, so the next action is compared
        // with the next record.
        const SessionRecord r = std::move(link.Outgoing.front());
        link.Outgoing.pop_front();
        // For a send, Number is the recorded result and not something the caller passed, so it is
        // not compared. For a close it is the code and must match.
        const bool sameNumber = kind == SessionKind::LinkSendText || kind == SessionKind::LinkSendBinary ||
                                kind == SessionKind::LinkConnect || r.Number == number;
        if (r.Kind != kind || r.Data != data || !sameNumber) {
            mPlayer.Differ(what + "; the recording has " + mPlayer.Describe(r) + " at frame " +
                           std::to_string(r.Frame));
            return false;
        }
        // A different frame alone is reported, but the recorded result still stands.
        if (r.Frame != mPlayer.Frame())
            mPlayer.Differ(what + " one frame off: recorded at frame " + std::to_string(r.Frame));
        return r.Number != 0;
    }

    SessionPlayer& mPlayer;
    uint64_t mIndex;
    bool mOpen = false;
    std::shared_ptr<bool> mAlive = std::make_shared<bool>(true);
};

// Numbers the requests from 1 in the order they are made. That number is the id returned to the
// caller and the Channel by which recorded requests and answers are matched.
class ReplayHttp : public IHttp {
  public:
    explicit ReplayHttp(SessionPlayer& player) : mPlayer(player) {}
    uint64_t Get(const std::string& url, std::function<void(const HttpResponse&)> done) override {
        const uint64_t n = ++mRequests;
        auto& gets = mPlayer.HttpGets();
        // A request the recording lacks leaves the queue alone: if request 3 is made and the front
        // is 4, the front stays for request 4.
        if (gets.empty() || gets.front().Channel != n) {
            mPlayer.Differ("HTTP request " + std::to_string(n) + " was not made in the recording");
        } else {
            // The recording holds the SHA-1 of the address, so a report can say that it differs
            // but not what it was.
            if (gets.front().Data != Sha1Hex(url))
                mPlayer.Differ("HTTP request " + std::to_string(n) +
                               " asks for another address than recorded");
            else if (gets.front().Frame != mPlayer.Frame())
                mPlayer.Differ("HTTP request " + std::to_string(n) +
                               " made one frame off: recorded at frame " +
                               std::to_string(gets.front().Frame));
            gets.pop_front();
        }
        // Kept even after a mismatch, so that an answer recorded under this number still reaches
        // the caller.
        mPending[n] = std::move(done);
        return n;
    }
    // The recorded answer stays queued; Deliver drops it when its frame comes.
    void Cancel(uint64_t id) override { mPending.erase(id); }
    size_t Pending() const override { return mPending.size(); }
    void Deliver() override {
        auto& answers = mPlayer.HttpAnswers();
        while (!answers.empty() && answers.front().Frame <= mPlayer.Frame()) {
            const SessionRecord& r = answers.front();
            // The answer stays at the front until its request is made, and those behind it wait
            // too.
            if (r.Channel > mRequests) return; // not asked for yet (already reported)
            auto it = mPending.find(r.Channel);
            HttpResponse response;
            response.Status = static_cast<int>(r.Number);
            response.Error = r.Name;
            // A Number2 above 0 means the body equals that of an earlier request, stored one
            // higher so that 0 can mean the body is in Data: 4 stands for request 3.
            response.Body = r.Number2 > 0 ? mPlayer.BodyOf(static_cast<uint64_t>(r.Number2 - 1)) : r.Data;
            // `r` refers to the front of the queue, so everything needed from it is read before
            // this.
            answers.pop_front();
            if (it == mPending.end()) continue; // cancelled
            auto done = std::move(it->second);
            // Removed before the call, so the handler can make or cancel requests and Pending no
            // longer counts this one.
            mPending.erase(it);
            if (done) done(response);
        }
    }

  private:
    SessionPlayer& mPlayer;
    uint64_t mRequests = 0;
    std::map<uint64_t, std::function<void(const HttpResponse&)>> mPending;
};

// In memory, starting from the values the recording first read.
class ReplayPrefs : public IPrefs {
  public:
    // Number tells the type: 1 is an int in Number2, 2 a string in Data. Other records are
    // skipped, so their keys give the caller's default.
    explicit ReplayPrefs(const std::vector<SessionRecord>& initial) {
        for (const auto& r : initial) {
            if (r.Number == 1) mInts[r.Name] = static_cast<int>(r.Number2);
            if (r.Number == 2) mStrings[r.Name] = r.Data;
        }
    }
    int GetInt(const std::string& key, int def) const override {
        auto it = mInts.find(key);
        return it == mInts.end() ? def : it->second;
    }
    std::string GetString(const std::string& key, const std::string& def) const override {
        auto it = mStrings.find(key);
        return it == mStrings.end() ? def : it->second;
    }
    void SetInt(const std::string& key, int value) override {
        // A key holds one type at a time: after SetInt, GetString for the same key returns its
        // default.
        mStrings.erase(key);
        mInts[key] = value;
    }
    void SetString(const std::string& key, const std::string& value) override {
        mInts.erase(key);
        mStrings[key] = value;
    }
    void Save() override {}

  private:
    std::map<std::string, int> mInts;
    std::map<std::string, std::string> mStrings;
};

// Sounds really go to the inner sound, but IsPlaying is answered from the recording, because the
// live answer depends on the audio thread or the clock and could change what the program does
// next.
class ReplaySound : public ForwardingSound {
  public:
    ReplaySound(std::unique_ptr<ISound> inner, SessionPlayer& player)
        : ForwardingSound(std::move(inner)), mPlayer(player) {}
    bool IsPlaying(int channel) const override {
        const bool now = mInner->IsPlaying(channel); // unknown channels throw as they did
        auto& q = mPlayer.SoundAnswers();
        // Questions must come in the recorded order. On a mismatch the queue is left as it is and
        // the live answer is used.
        if (q.empty() || q.front().Channel != static_cast<uint64_t>(channel)) {
            mPlayer.Differ("sound channel " + std::to_string(channel) + " asked about more than recorded");
            return now;
        }
        const bool recorded = q.front().Number != 0;
        q.pop_front();
        return recorded;
    }

  private:
    SessionPlayer& mPlayer;
};

} // namespace

SessionPlayer::~SessionPlayer() {
    // The source set in MakeServices captures this player, so it must be gone before the player
    // is.
    WallTime::SetSource(nullptr);
}

bool SessionPlayer::Load(const std::string& path, std::string* error) {
    SessionFile file;
    if (!SessionFile::Load(path, &file, error)) return false;
    Use(std::move(file));
    return true;
}

// Adds to the queues without clearing them, so a player takes one recording. The shell's records
// are kept as indices into mFile, the others as copies that can be popped.
void SessionPlayer::Use(SessionFile file) {
    mFile = std::move(file);
    for (size_t i = 0; i < mFile.Records.size(); ++i) {
        const SessionRecord& r = mFile.Records[i];
        switch (r.Kind) {
        case SessionKind::Meta:
            mMeta[r.Name] = r.Data;
            break;
        case SessionKind::Frame:
        case SessionKind::Input:
        case SessionKind::Inject:
        case SessionKind::Shot:
        case SessionKind::Check:
        case SessionKind::End:
            mShell.push_back(i);
            break;
        case SessionKind::LinkConnect:
            // Only the connect record sets the link's name, which the reports show.
            mLinkQueues[r.Channel].Name = r.Name;
            mLinkQueues[r.Channel].Outgoing.push_back(r);
            break;
        case SessionKind::LinkSendText:
        case SessionKind::LinkSendBinary:
        case SessionKind::LinkClose:
            mLinkQueues[r.Channel].Outgoing.push_back(r);
            break;
        case SessionKind::LinkOpen:
        case SessionKind::LinkText:
        case SessionKind::LinkBinary:
        case SessionKind::LinkFailed:
        case SessionKind::LinkClosed:
            mLinkQueues[r.Channel].Incoming.push_back(r);
            break;
        case SessionKind::HttpGet:
            mHttpGets.push_back(r);
            break;
        case SessionKind::HttpAnswer:
            // Bodies are kept apart from the answers, which are popped as they are delivered,
            // because a later answer may refer to an earlier body.
            if (r.Number2 == 0) mBodies[r.Channel] = r.Data;
            mHttpAnswers.push_back(r);
            break;
        case SessionKind::Pref:
            mPrefs.push_back(r);
            break;
        case SessionKind::Wall:
            mWall.push_back(r);
            break;
        case SessionKind::Sound:
            mSound.push_back(r);
            break;
        }
    }
}

std::string SessionPlayer::Meta(const std::string& key) const {
    auto it = mMeta.find(key);
    return it == mMeta.end() ? std::string() : it->second;
}

const std::string& SessionPlayer::BodyOf(uint64_t request) const {
    // Static, because the function returns a reference that must outlive the call.
    static const std::string kNone;
    auto it = mBodies.find(request);
    return it == mBodies.end() ? kNone : it->second;
}

SessionPlayer::Link& SessionPlayer::LinkAt(uint64_t index) {
    // An index the recording lacks gets an empty link, so the first action of an extra socket is
    // reported as a difference.
    return mLinkQueues[index];
}

std::string SessionPlayer::Describe(const SessionRecord& r) const {
    std::string s = SessionKindName(r.Kind);
    if (r.Kind == SessionKind::LinkClose) s += " " + std::to_string(r.Number);
    if (!r.Data.empty()) s += " " + ReplayShown(r.Data);
    return s;
}

// The services and the clock source refer to this player, so it must outlive the services.
std::unique_ptr<Services> SessionPlayer::MakeServices(const Settings& settings) {
    auto s = std::make_unique<Services>();
    s->NewWebSocket = [this] { return std::make_unique<ReplayWebSocket>(*this); };
    s->Http = std::make_unique<ReplayHttp>(*this);
    s->Sound = std::make_unique<ReplaySound>(std::make_unique<MixerSound>(settings.Headless), *this);
    s->Prefs = std::make_unique<ReplayPrefs>(mPrefs);
    Services::AddDesktopServices(*s, settings);
    WallTime::SetSource([this] {
        // Readings are handed out in order, whatever the frame. Once they run out, the real time
        // is used and each further reading is reported.
        if (mWall.empty()) {
            Differ("the wall clock was read more often than recorded");
            return WallTime::System();
        }
        WallTime w;
        // Number counts nanoseconds since the clock's epoch, so 1500000000 is 1.5 seconds after
        // it. The cast fits it to the system clock's own tick, which may be coarser.
        w.At = std::chrono::system_clock::time_point(
            std::chrono::duration_cast<std::chrono::system_clock::duration>(
                std::chrono::nanoseconds(mWall.front().Number)));
        w.UtcOffset = static_cast<long>(mWall.front().Number2);
        mWall.pop_front();
        return w;
    });
    return s;
}

// Each call moves on by one record, and null means the end. The pointer leads into mFile, so it is
// good only while the records stay unchanged.
const SessionRecord* SessionPlayer::NextShellRecord() {
    if (mNextShell >= mShell.size()) return nullptr;
    return &mFile.Records[mShell[mNextShell++]];
}

// Does not stop the replay, so a caller still has to return some value of its own. Report may be
// unset; the log gets the line either way.
void SessionPlayer::Differ(const std::string& what) {
    ++mDifferences;
    const std::string line = "replay: frame " + std::to_string(mFrame) + ": " + what;
    Log::Warn(line);
    if (Report) Report(line);
}

// Meant for the end of the replay, when anything still queued was not done. A link counts as one
// difference however many actions remain, and the queues are left as they are, so a second call
// would report them again.
void SessionPlayer::CheckFinished() {
    for (auto& [index, link] : mLinkQueues)
        if (!link.Outgoing.empty())
            Differ("link " + std::to_string(index) + " (" + link.Name + ") did not do " +
                   std::to_string(link.Outgoing.size()) + " recorded actions, the first " +
                   Describe(link.Outgoing.front()) + " at frame " +
                   std::to_string(link.Outgoing.front().Frame));
    if (!mHttpGets.empty())
        Differ(std::to_string(mHttpGets.size()) + " recorded HTTP requests were not made");
    if (!mWall.empty()) Differ(std::to_string(mWall.size()) + " recorded wall-clock readings were not taken");
}

} // namespace Platform
