/*
 * Keeps the open sessions as plain pointers it does not own, next to a bounded log of received
 * lines with its own mutex.
 */
#include "DevHub.h"

#include <utility>

// The web service and the envelope are given mGame, so it must stay declared before them.
DevHub::DevHub(DevGameSettings settings, DevWebSettings web, DevEnvelopeSettings envelope)
    : mGame(std::move(settings)), mWeb(std::move(web), mGame), mEnvelope(envelope, mGame) {}

void DevHub::Add(DevSession* session) {
    mSessions.insert(session);
}

void DevHub::Remove(DevSession* session) {
    mSessions.erase(session);
}

std::vector<DevSession*> DevHub::Sessions() const {
    return {mSessions.begin(), mSessions.end()};
}

void DevHub::Record(std::string line) {
    std::lock_guard lock(mReceivedMutex);
    mReceived.push_back(std::move(line));
    if (mReceived.size() > MaxRecorded) mReceived.pop_front();
}

std::vector<std::string> DevHub::Received() const {
    std::lock_guard lock(mReceivedMutex);
    return {mReceived.begin(), mReceived.end()};
}
