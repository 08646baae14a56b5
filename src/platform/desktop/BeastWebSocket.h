#pragma once
#include "platform/WebSocket.h"
#include "platform/WebSocketEvents.h"

#include <chrono>
#include <memory>

namespace Platform {

// WebSocket client on Boost.Beast. Each object runs one I/O thread, which
// pushes the events to a WebSocketEvents and calls Wake(); Deliver() hands
// them out.
class BeastWebSocket : public IWebSocket {
  public:
    struct Options {
        std::chrono::milliseconds ConnectTimeout{10000};
        // With no data from the peer for half this time a ping is sent; with
        // none for the whole time the link fails with "timeout".
        std::chrono::milliseconds IdleTimeout{120000};
        size_t MaxMessageBytes = 16u << 20;
    };

    BeastWebSocket();
    explicit BeastWebSocket(Options options);
    ~BeastWebSocket() override;
    BeastWebSocket(const BeastWebSocket&) = delete;
    BeastWebSocket& operator=(const BeastWebSocket&) = delete;

    void Connect(const std::string& url) override;
    bool SendText(const std::string& text) override;
    bool SendBinary(const std::vector<uint8_t>& data) override;
    void Close(int code, const std::string& reason) override;
    void Drop() override;
    bool IsOpen() const override { return mEvents.IsOpen(); }
    void Deliver() override { mEvents.Deliver(*this); }

  private:
    struct Impl;
    WebSocketEvents mEvents; // outlives mImpl, whose I/O thread pushes to it
    std::unique_ptr<Impl> mImpl;
};

} // namespace Platform
