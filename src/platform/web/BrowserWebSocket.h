#pragma once
#include "platform/WebSocket.h"
#include "platform/WebSocketEvents.h"

#include <cstddef>
#include <string>
#include <vector>

namespace Platform {

// IWebSocket on the browser's own WebSocket. The browser calls back on the
// main thread between frames; the events wait in a WebSocketEvents until
// Deliver() and each one calls Wake(), so a page that gets no animation
// frames (a hidden tab) still runs the game for what arrived.
class BrowserWebSocket : public IWebSocket {
  public:
    struct Options {
        size_t MaxMessageBytes = 16u << 20;
    };

    BrowserWebSocket();
    explicit BrowserWebSocket(Options options);
    ~BrowserWebSocket() override;
    BrowserWebSocket(const BrowserWebSocket&) = delete;
    BrowserWebSocket& operator=(const BrowserWebSocket&) = delete;

    void Connect(const std::string& url) override;
    bool SendText(const std::string& text) override;
    bool SendBinary(const std::vector<uint8_t>& data) override;
    void Close(int code, const std::string& reason) override;
    void Drop() override;
    bool IsOpen() const override { return mEvents.IsOpen(); }
    void Deliver() override { mEvents.Deliver(*this); }

    // The browser's callbacks (public for the C callbacks that forward to them).
    void Opened(int socket);
    void Received(int socket, const uint8_t* data, size_t size, bool text);
    void Failed(int socket);
    void Closed(int socket, int code, const std::string& reason);

  private:
    // Forgets the browser's socket: its handlers are removed, so nothing of it
    // comes back.
    void Release();

    Options mOptions;
    WebSocketEvents mEvents;
    int mSocket = 0; // the browser's socket id; 0 when there is none
    uint64_t mGeneration = 0;
    bool mOpened = false; // the browser said it opened
    bool mEnding = false; // a failure was reported; the close that follows is not
};

} // namespace Platform
