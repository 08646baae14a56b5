/*
 * Carries connection events from the pushing threads to a socket's handlers on the main thread.
 * The Push calls append under the mutex; Deliver() takes the whole queue in one swap and then runs
 * handlers unlocked, checking each event against the current generation and state just before its
 * turn.
 */
#include "platform/WebSocketEvents.h"

#include "platform/WebSocket.h"

#include <utility>

namespace Platform {

WebSocketEvents::WebSocketEvents() : mAlive(std::make_shared<bool>(true)) {}

WebSocketEvents::~WebSocketEvents() {
    *mAlive = false;
}

uint64_t WebSocketEvents::BeginConnection() {
    mState = State::Connecting;
    return ++mGeneration;
}

uint64_t WebSocketEvents::EndConnection() {
    mState = State::Idle;
    // Returns the number that ended and moves on: with generation 3 current, 3 is returned and 4
    // becomes current, so late events stamped 3 are skipped.
    return mGeneration++;
}

void WebSocketEvents::Push(Event ev) {
    std::lock_guard lock(mMutex);
    mQueue.push_back(std::move(ev));
}

void WebSocketEvents::PushOpen(uint64_t generation) {
    Push({generation, Event::Kind::Open, {}, {}, 0});
}

void WebSocketEvents::PushText(uint64_t generation, std::string text) {
    Push({generation, Event::Kind::Text, std::move(text), {}, 0});
}

void WebSocketEvents::PushBinary(uint64_t generation, std::vector<uint8_t> data) {
    Push({generation, Event::Kind::Binary, {}, std::move(data), 0});
}

void WebSocketEvents::PushFailed(uint64_t generation, std::string error) {
    Push({generation, Event::Kind::Failed, std::move(error), {}, 0});
}

void WebSocketEvents::PushClosed(uint64_t generation, int code, std::string reason) {
    Push({generation, Event::Kind::Closed, std::move(reason), {}, code});
}

size_t WebSocketEvents::Queued() const {
    std::lock_guard lock(mMutex);
    return mQueue.size();
}

void WebSocketEvents::Deliver(IWebSocket& socket) {
    std::deque<Event> batch;
    {
        std::lock_guard lock(mMutex);
        batch.swap(mQueue);
    }
    // This copy outlives the object, so the flag can still be read after a handler has destroyed
    // it. It must be tested before any member is touched.
    auto alive = mAlive;
    for (auto& ev : batch) {
        if (!*alive) return;
        // Checked for each event because an earlier handler may have reconnected or closed. The
        // Idle test is needed as well: a failure ends the connection without changing the
        // generation.
        if (ev.Generation != mGeneration || mState == State::Idle) continue;
        switch (ev.What) {
        case Event::Kind::Open:
            mState = State::Open;
            if (socket.OnOpen) socket.OnOpen();
            break;
        case Event::Kind::Text:
            if (socket.OnText) socket.OnText(ev.Text);
            break;
        case Event::Kind::Binary:
            if (socket.OnBinary) socket.OnBinary(ev.Binary);
            break;
        case Event::Kind::Failed:
            // The state changes before the handler runs; set afterwards, it would overwrite the
            // Connecting state of a handler that reconnects.
            mState = State::Idle;
            if (socket.OnFailed) socket.OnFailed(ev.Text);
            break;
        case Event::Kind::Closed:
            mState = State::Idle;
            if (socket.OnClosed) socket.OnClosed(ev.Code, ev.Text);
            break;
        }
    }
}

} // namespace Platform
