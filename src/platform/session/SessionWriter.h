#pragma once
#include "platform/session/SessionRecord.h"

#include <cstdio>
#include <string>

namespace Platform {

// Writes a recording as it goes: records collect in memory and go to the
// file on each Flush() (once a frame), so a crash keeps every finished frame.
// When the file would grow past the bound, or a write fails (a full disk),
// recording stops for good: Error() says why and the file keeps what was
// written before.
class SessionWriter {
  public:
    SessionWriter() = default;
    ~SessionWriter();
    SessionWriter(const SessionWriter&) = delete;
    SessionWriter& operator=(const SessionWriter&) = delete;

    bool Open(const std::string& path, uint64_t limitBytes, std::string* error);
    void Add(const SessionRecord& record);
    // False when recording has stopped (see Error()).
    bool Flush();
    void Close();

    bool Stopped() const { return !mError.empty(); }
    const std::string& Error() const { return mError; }
    uint64_t Written() const { return mWritten; }

  private:
    void Stop(const std::string& why);

    std::FILE* mFile = nullptr;
    std::string mPath;
    std::string mPending;
    uint64_t mLimit = 0;
    uint64_t mWritten = 0;
    std::string mError;
};

} // namespace Platform
