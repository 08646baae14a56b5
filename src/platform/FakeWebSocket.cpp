/*
 * Records a client's connects, sends and closes while a test plays the server, with no network
 * involved. The Server helpers stamp events with the current generation and queue them; Deliver
 * later hands them to the callbacks. Connect, Close and Drop raise the generation, which voids
 * whatever is still queued. Sends are refused until an open event has been delivered.
 */
#include "platform/FakeWebSocket.h"

namespace Platform {

FakeWebSocket::FakeWebSocket() : mAlive(std::make_shared<bool>(true)) {}

FakeWebSocket::~FakeWebSocket() {
    *mAlive = false;
    if (OnDestroyed) OnDestroyed(this);
}

void FakeWebSocket::Connect(const std::string& url) {
    ++mGeneration;
    mOpen = false;
    mConnected = true;
    Connected.push_back(url);
    // Comes last because Queue needs mConnected set and stamps the event with the new generation.
    if (!FailNextConnect.empty()) {
        Queue({Event::Kind::Failed, 0, FailNextConnect, {}, 0});
        FailNextConnect.clear();
    }
}

bool FakeWebSocket::SendText(const std::string& text) {
    if (!mOpen) return false;
    SentText.push_back(text);
    return true;
}

bool FakeWebSocket::SendBinary(const std::vector<uint8_t>& data) {
    if (!mOpen) return false;
    SentBinary.push_back(data);
    return true;
}

void FakeWebSocket::Close(int code, const std::string& reason) {
    Closes.emplace_back(code, reason);
    ++mGeneration;
    mOpen = false;
    mConnected = false;
}

void FakeWebSocket::Drop() {
    ++Drops;
    ++mGeneration;
    mOpen = false;
    mConnected = false;
}

void FakeWebSocket::Queue(Event ev) {
    if (!mConnected) return; // no connection for the server to talk on
    ev.Generation = mGeneration;
    mQueue.push_back(std::move(ev));
}

void FakeWebSocket::ServerOpen() {
    Queue({Event::Kind::Open, 0, {}, {}, 0});
}
void FakeWebSocket::ServerText(const std::string& text) {
    Queue({Event::Kind::Text, 0, text, {}, 0});
}
void FakeWebSocket::ServerBinary(const std::vector<uint8_t>& data) {
    Queue({Event::Kind::Binary, 0, {}, data, 0});
}
void FakeWebSocket::ServerClose(int code, const std::string& reason) {
    Queue({Event::Kind::Closed, 0, reason, {}, code});
}
void FakeWebSocket::ServerFail(const std::string& error) {
    Queue({Event::Kind::Failed, 0, error, {}, 0});
}

void FakeWebSocket::Deliver() {
    std::deque<Event> batch;
    // Events queued by a callback land in the emptied mQueue and wait for the next Deliver.
    batch.swap(mQueue);
    // A callback may destroy this socket; the copied pointer keeps the flag readable afterwards.
    auto alive = mAlive;
    for (auto& ev : batch) {
        if (!*alive) return;
        // If a callback calls Close, the generation goes from 1 to 2 and the rest of the batch,
        // stamped 1, is skipped.
        if (ev.Generation != mGeneration) continue;
        switch (ev.What) {
        case Event::Kind::Open:
            mOpen = true;
            if (OnOpen) OnOpen();
            break;
        case Event::Kind::Text:
            if (OnText) OnText(ev.Text);
            break;
        case Event::Kind::Binary:
            if (OnBinary) OnBinary(ev.Binary);
            break;
        case Event::Kind::Failed:
            // State is cleared before the callback so that a Connect made inside it is not undone.
            mOpen = false;
            mConnected = false;
            if (OnFailed) OnFailed(ev.Text);
            break;
        case Event::Kind::Closed:
            mOpen = false;
            mConnected = false;
            if (OnClosed) OnClosed(ev.Code, ev.Text);
            break;
        }
    }
}

} // namespace Platform
