/*
 * Records the client's calls and turns the test's Server* calls into queued events. Connect()
 * begins a new generation in mEvents, and each event is pushed with the generation it belongs to;
 * Close() and Drop() end the connection there. Sends are recorded only while the socket is open.
 */
#include "support/fakes/FakeWebSocket.h"

namespace Platform {

FakeWebSocket::FakeWebSocket() = default;

FakeWebSocket::~FakeWebSocket() {
    // The destructor body runs before the members are destroyed, so the callback still gets a
    // whole object.
    if (OnDestroyed) OnDestroyed(this);
}

void FakeWebSocket::Connect(const std::string& url) {
    // The failure pushed below must carry the generation of this attempt, so the connection is
    // begun first.
    uint64_t generation = mEvents.BeginConnection();
    Connected.push_back(url);
    if (!FailNextConnect.empty()) {
        mEvents.PushFailed(generation, FailNextConnect);
        FailNextConnect.clear();
    }
}

bool FakeWebSocket::SendText(const std::string& text) {
    if (!IsOpen()) return false;
    SentText.push_back(text);
    return true;
}

bool FakeWebSocket::SendBinary(const std::vector<uint8_t>& data) {
    if (!IsOpen()) return false;
    SentBinary.push_back(data);
    return true;
}

void FakeWebSocket::Close(int code, const std::string& reason) {
    // Recorded even with no connection under way, so Closes counts calls, not connections that
    // ended.
    Closes.emplace_back(code, reason);
    mEvents.EndConnection();
}

void FakeWebSocket::Drop() {
    ++Drops;
    mEvents.EndConnection();
}

void FakeWebSocket::ServerOpen() {
    if (mEvents.IsConnected()) mEvents.PushOpen(mEvents.Generation());
}

void FakeWebSocket::ServerText(const std::string& text) {
    if (mEvents.IsConnected()) mEvents.PushText(mEvents.Generation(), text);
}

void FakeWebSocket::ServerBinary(const std::vector<uint8_t>& data) {
    if (mEvents.IsConnected()) mEvents.PushBinary(mEvents.Generation(), data);
}

void FakeWebSocket::ServerClose(int code, const std::string& reason) {
    if (mEvents.IsConnected()) mEvents.PushClosed(mEvents.Generation(), code, reason);
}

void FakeWebSocket::ServerFail(const std::string& error) {
    if (mEvents.IsConnected()) mEvents.PushFailed(mEvents.Generation(), error);
}

} // namespace Platform
