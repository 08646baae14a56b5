#pragma once

#include "DevEnvelope.h"
#include "DevGame.h"
#include "DevWebService.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <set>
#include <string>
#include <vector>

class DevSession;

// State shared by the listeners and the sessions of one running server. Apart
// from the received-lines log and the client count, it is touched only on the
// network thread.
class DevHub {
  public:
    // The server number of the web service's connections (the first server
    // is 0, the game servers 1 to 11).
    static constexpr int WebServer = 12;

    // The server number of the red-envelope server's connections.
    static constexpr int EnvelopeServer = 13;

    explicit DevHub(DevGameSettings settings, DevWebSettings web = {}, DevEnvelopeSettings envelope = {});

    DevGame& Game() { return mGame; }
    DevWebService& Web() { return mWeb; }
    DevEnvelope& Envelope() { return mEnvelope; }

    bool IsSilent() const { return mSilent; }
    void SetSilent(bool silent) { mSilent = silent; }
    // Set once when the server stops: from then on no handler starts new work
    // (no accept, no timer, no read, no frame), so the network thread runs dry.
    bool IsStopping() const { return mStopping; }
    void SetStopping() { mStopping = true; }

    void Add(DevSession* session);
    void Remove(DevSession* session);
    // A snapshot, so callers may close sessions while walking it.
    std::vector<DevSession*> Sessions() const;
    std::uint64_t NextPeerId() { return mNextPeerId++; }

    void OnOpened() { ++mClientCount; }
    void OnClosed() { --mClientCount; }
    std::size_t ClientCount() const { return mClientCount; }

    // Thread-safe log of received lines; keeps the most recent ones only.
    void Record(std::string line);
    std::vector<std::string> Received() const;

  private:
    static constexpr std::size_t MaxRecorded = 10000;

    DevGame mGame;
    DevWebService mWeb;
    DevEnvelope mEnvelope;
    std::atomic<bool> mSilent{false};
    std::atomic<bool> mStopping{false};
    std::set<DevSession*> mSessions;
    std::uint64_t mNextPeerId = 1;
    std::atomic<std::size_t> mClientCount{0};
    mutable std::mutex mReceivedMutex;
    std::deque<std::string> mReceived;
};
