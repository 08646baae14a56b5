#pragma once
#include "platform/WebSocket.h"

#include <deque>
#include <memory>
#include <utility>

namespace Platform {

// Test double: records what the client does and lets the test play the
// server. Server* helpers queue events that the next Deliver() hands out,
// with the same generation rules as the real client (events queued before a
// Connect, Close or Drop are never delivered after it).
class FakeWebSocket : public IWebSocket {
  public:
    FakeWebSocket();
    ~FakeWebSocket() override;

    void Connect(const std::string& url) override;
    bool SendText(const std::string& text) override;
    bool SendBinary(const std::vector<uint8_t>& data) override;
    void Close(int code, const std::string& reason) override;
    void Drop() override;
    bool IsOpen() const override { return mOpen; }
    void Deliver() override;

    void ServerOpen();
    void ServerText(const std::string& text);
    void ServerBinary(const std::vector<uint8_t>& data);
    void ServerClose(int code, const std::string& reason);
    void ServerDrop() { ServerClose(kCloseAbnormal, "connection lost"); }
    void ServerFail(const std::string& error);
    size_t QueuedEvents() const { return mQueue.size(); }

    std::vector<std::string> Connected;
    std::vector<std::string> SentText;
    std::vector<std::vector<uint8_t>> SentBinary;
    std::vector<std::pair<int, std::string>> Closes;
    int Drops = 0;
    // The next Connect queues OnFailed(FailNextConnect) instead of waiting for
    // ServerOpen(); cleared by that Connect.
    std::string FailNextConnect;
    // Set by the owner of a registry (see FakeServices); called on destruction.
    std::function<void(FakeWebSocket*)> OnDestroyed;

  private:
    struct Event {
        enum class Kind { Open, Text, Binary, Failed, Closed } What;
        uint64_t Generation;
        std::string Text;
        std::vector<uint8_t> Binary;
        int Code = 0;
    };
    void Queue(Event ev);

    std::deque<Event> mQueue;
    uint64_t mGeneration = 0;
    bool mOpen = false;
    bool mConnected = false; // Connect seen and not yet ended

    std::shared_ptr<bool> mAlive;
};

} // namespace Platform
