/*
 * Collects encoded records in memory and writes them to the file in whole batches. A non-empty
 * mError is the stopped state: Add and Flush then do nothing until Open clears it.
 */
#include "platform/session/SessionWriter.h"

#include <cerrno>
#include <cstring>

namespace Platform {

SessionWriter::~SessionWriter() {
    Close();
}

// A limit of 0 means no bound. On failure *error is written, so it must not be null.
bool SessionWriter::Open(const std::string& path, uint64_t limitBytes, std::string* error) {
    Close();
    mPath = path;
    mLimit = limitBytes;
    mWritten = 0;
    mError.clear();
    mFile = std::fopen(path.c_str(), "wb");
    if (!mFile) {
        *error = "cannot write recording " + path + ": " + std::strerror(errno);
        return false;
    }
    mPending = SessionHeader();
    // Writing the header now makes a bound below its 12 bytes fail here.
    if (!Flush()) {
        *error = mError;
        return false;
    }
    return true;
}

void SessionWriter::Add(const SessionRecord& record) {
    if (!mFile || Stopped()) return;
    AppendSessionRecord(record, mPending);
}

bool SessionWriter::Flush() {
    if (!mFile || Stopped()) return false;
    if (mPending.empty()) return true;
    // The batch is refused whole: with 90 bytes written, 20 pending and a bound of 100, the file
    // stays at 90.
    if (mLimit && mWritten + mPending.size() > mLimit) {
        Stop("recording " + mPath + " stopped: it reached its bound of " + std::to_string(mLimit) +
             " bytes (--record-limit)");
        return false;
    }
    const size_t n = std::fwrite(mPending.data(), 1, mPending.size(), mFile);
    const bool ok = n == mPending.size() && std::fflush(mFile) == 0;
    if (!ok) {
        // Saved before building the message, which could change errno.
        const int e = errno;
        Stop("recording " + mPath + " stopped: " + (e == ENOSPC ? "the disk is full" : std::strerror(e)) +
             " after " + std::to_string(mWritten + n) + " bytes");
        return false;
    }
    mWritten += n;
    mPending.clear();
    return true;
}

void SessionWriter::Stop(const std::string& why) {
    mError = why;
    mPending.clear();
}

void SessionWriter::Close() {
    if (!mFile) return;
    Flush();
    std::fclose(mFile);
    mFile = nullptr;
}

} // namespace Platform
