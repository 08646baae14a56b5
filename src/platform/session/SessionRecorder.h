#pragma once
#include "platform/session/SessionRecord.h"
#include "platform/session/SessionWriter.h"

#include <map>
#include <memory>
#include <string>

namespace Platform {

struct Services;
struct Settings;

// Records a session while it runs: the desktop services wrapped so that
// everything reaching the game from outside (link events, HTTP answers, the
// prefs as first read, sound-state answers, wall-clock readings) is noted
// with the frame that delivered it, next to what the game sent. The shell
// adds the frames, the input and the driver's checks. Nothing of the
// settings is written, so the cipher's pass phrase and the sign-in stand-ins'
// tokens stay out; HTTP addresses are kept only as digests.
class SessionRecorder {
  public:
    SessionRecorder() = default;
    ~SessionRecorder();
    SessionRecorder(const SessionRecorder&) = delete;
    SessionRecorder& operator=(const SessionRecorder&) = delete;

    bool Open(const std::string& path, uint64_t limitBytes, std::string* error);
    // The desktop services of Services::MakeReal, wrapped; installs the
    // recording wall clock. The recorder must outlive them.
    std::unique_ptr<Services> MakeServices(const Settings& settings);

    void AddMeta(const std::string& key, const std::string& value);
    // Stamps the record with the current frame.
    void Add(SessionRecord record);
    // The frame loop: StartFrame before a frame's input, EndFrame after it
    // ran (writes the frame out).
    void StartFrame();
    void EndFrame();
    // Writes what is left and closes the file.
    void Finish();

    uint64_t Frame() const { return mFrame; }
    bool Stopped() const { return mWriter.Stopped(); }
    const std::string& Error() const { return mWriter.Error(); }
    uint64_t Written() const { return mWriter.Written(); }

    // Used by the wrapped services.
    uint64_t NextLink() { return mLinks++; }
    uint64_t NextRequest() { return ++mRequests; }
    std::string LinkName(const std::string& url) const;
    void AddHttpAnswer(uint64_t request, int status, const std::string& error, const std::string& body);

  private:
    SessionWriter mWriter;
    uint64_t mFrame = 0;
    bool mStarted = false;
    bool mReported = false;
    uint64_t mLinks = 0;
    uint64_t mRequests = 0;
    std::map<std::string, uint64_t> mBodies;       // body digest -> first request that carried it
    std::map<std::string, std::string> mLinkNames; // "host:port" -> name
};

} // namespace Platform
