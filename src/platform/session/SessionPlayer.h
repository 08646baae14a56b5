#pragma once
#include "platform/session/SessionFile.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Platform {

struct Services;
struct Settings;

// Plays a recorded session back into the game: services with no network
// that hand the recorded link events and HTTP answers over at their recorded
// frames, prefs that start as recorded, and the recorded wall clock and sound
// answers. What the game sends is compared with what it sent then; each
// difference is reported with its frame.
class SessionPlayer {
  public:
    SessionPlayer() = default;
    ~SessionPlayer();
    SessionPlayer(const SessionPlayer&) = delete;
    SessionPlayer& operator=(const SessionPlayer&) = delete;

    bool Load(const std::string& path, std::string* error);
    void Use(SessionFile file);
    const SessionFile& File() const { return mFile; }
    // A Meta value, or "" when the recording has none.
    std::string Meta(const std::string& key) const;
    bool HasMeta(const std::string& key) const { return mMeta.count(key) > 0; }

    // Replay services; installs the recorded wall clock. The player must
    // outlive them.
    std::unique_ptr<Services> MakeServices(const Settings& settings);

    // The shell's own records (frames, input, driver commands, screenshots,
    // checks, the end) in order; nullptr past the last.
    const SessionRecord* NextShellRecord();
    // The frame now running; events of later frames wait.
    void SetFrame(uint64_t frame) { mFrame = frame; }
    uint64_t Frame() const { return mFrame; }

    // A difference from the recording: written to the report at once.
    void Differ(const std::string& what);
    size_t Differences() const { return mDifferences; }
    std::function<void(const std::string& line)> Report;

    // What the game did not do that it did in the recording (frames never
    // sent, requests never made, readings never taken).
    void CheckFinished();

    // Used by the replay services.
    struct Link {
        std::deque<SessionRecord> Incoming; // open, frames, failure, close
        std::deque<SessionRecord> Outgoing; // connect, sends, close from this side
        std::string Name = "link";
    };
    Link& LinkAt(uint64_t index);
    uint64_t NextLink() { return mLinks++; }
    std::deque<SessionRecord>& HttpGets() { return mHttpGets; }
    std::deque<SessionRecord>& HttpAnswers() { return mHttpAnswers; }
    std::deque<SessionRecord>& SoundAnswers() { return mSound; }
    const std::string& BodyOf(uint64_t request) const;
    std::string Describe(const SessionRecord& r) const;

  private:
    SessionFile mFile;
    std::map<std::string, std::string> mMeta;
    std::vector<size_t> mShell; // indices into mFile.Records
    size_t mNextShell = 0;
    std::map<uint64_t, Link> mLinkQueues;
    uint64_t mLinks = 0;
    std::deque<SessionRecord> mHttpGets, mHttpAnswers, mSound, mWall;
    std::map<uint64_t, std::string> mBodies;
    std::vector<SessionRecord> mPrefs;
    uint64_t mFrame = 0;
    size_t mDifferences = 0;
};

} // namespace Platform
