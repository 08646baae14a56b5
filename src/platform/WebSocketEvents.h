#pragma once
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace Platform {

class IWebSocket;

// The events of a WebSocket client on their way to the main thread, and the
// state of its current connection.
//
// Each connection is one generation. The connection side pushes events from
// any thread, stamped with the generation they belong to; Deliver() hands the
// current generation's events to the socket's handlers in order and drops
// the rest. Once a connection has failed or closed, or this side has ended
// it, nothing more of it is delivered.
//
// Everything but the Push* calls belongs to the main thread.
class WebSocketEvents {
  public:
    WebSocketEvents();
    ~WebSocketEvents();
    WebSocketEvents(const WebSocketEvents&) = delete;
    WebSocketEvents& operator=(const WebSocketEvents&) = delete;

    // A new connection; any earlier one is over. Returns its generation.
    uint64_t BeginConnection();
    // This side ends the current connection (close or drop). Returns the
    // generation that ended.
    uint64_t EndConnection();
    uint64_t Generation() const { return mGeneration; }
    // From the delivery of the open event until the connection ends.
    bool IsOpen() const { return mState == State::Open; }
    // A connection has begun and has not ended (it may not be open yet).
    bool IsConnected() const { return mState != State::Idle; }

    void PushOpen(uint64_t generation);
    void PushText(uint64_t generation, std::string text);
    void PushBinary(uint64_t generation, std::vector<uint8_t> data);
    void PushFailed(uint64_t generation, std::string error);
    void PushClosed(uint64_t generation, int code, std::string reason);
    size_t Queued() const;

    // Calls the handlers of `socket` for every queued event, the events of a
    // handler's own doing waiting for the next call. A handler may reconnect,
    // close or destroy the socket (and with it this queue): Deliver() then
    // skips the events that no longer belong, or stops at once.
    void Deliver(IWebSocket& socket);

  private:
    enum class State { Idle, Connecting, Open };
    struct Event {
        enum class Kind { Open, Text, Binary, Failed, Closed };
        uint64_t Generation = 0;
        Kind What = Kind::Open;
        std::string Text; // text frame, error or close reason
        std::vector<uint8_t> Binary;
        int Code = 0;
    };
    void Push(Event ev);

    mutable std::mutex mMutex;
    std::deque<Event> mQueue; // guarded by mMutex
    uint64_t mGeneration = 0;
    State mState = State::Idle;
    std::shared_ptr<bool> mAlive;
};

} // namespace Platform
