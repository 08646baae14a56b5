#pragma once
#include "platform/WebSocket.h"
#include "platform/WebSocketEvents.h"

#include <utility>

namespace Platform {

// Test double: records what the client does and lets the test play the
// server. Server* helpers queue events that the next Deliver() hands out
// through the same WebSocketEvents as the real client, so the same rules
// hold (events queued before a Connect, Close or Drop are never delivered
// after it). With no connection under way the server has nothing to talk on
// and the helpers do nothing.
class FakeWebSocket : public IWebSocket {
  public:
    FakeWebSocket();
    ~FakeWebSocket() override;

    void Connect(const std::string& url) override;
    bool SendText(const std::string& text) override;
    bool SendBinary(const std::vector<uint8_t>& data) override;
    void Close(int code, const std::string& reason) override;
    void Drop() override;
    bool IsOpen() const override { return mEvents.IsOpen(); }
    void Deliver() override { mEvents.Deliver(*this); }

    void ServerOpen();
    void ServerText(const std::string& text);
    void ServerBinary(const std::vector<uint8_t>& data);
    void ServerClose(int code, const std::string& reason);
    void ServerDrop() { ServerClose(kCloseAbnormal, "connection lost"); }
    void ServerFail(const std::string& error);
    size_t QueuedEvents() const { return mEvents.Queued(); }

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
    WebSocketEvents mEvents;
};

} // namespace Platform
