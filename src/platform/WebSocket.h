#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Platform {

// A WebSocket client link. All members are called on the main thread.
//
// Events are queued by the connection and handed to the handler fields only
// from Deliver(), in arrival order. Handlers may call Connect, Send*, Close
// and Drop on this object re-entrantly; a handler may also destroy the
// object, in which case Deliver() stops at once.
//
// Connect() on an object that is already connected (or connecting) first
// drops the old connection. Close() and Drop() end the connection from this
// side: no further event of that connection is delivered (not even OnClosed).
class IWebSocket {
  public:
    virtual ~IWebSocket() = default;

    // url: "ws://host:port/path"; the port defaults to 80 and the path to "/".
    // A malformed address is reported through OnFailed.
    virtual void Connect(const std::string& url) = 0;
    // Queued in order. When the link is not open the frame is dropped and
    // false is returned.
    virtual bool SendText(const std::string& text) = 0;
    virtual bool SendBinary(const std::vector<uint8_t>& data) = 0;
    // Frames sent before Close() still go out, then the close frame.
    virtual void Close(int code, const std::string& reason) = 0;
    // Drops the TCP connection at once.
    virtual void Drop() = 0;
    // True from the delivery of OnOpen until the link closes, fails, or this
    // side closes or drops it.
    virtual bool IsOpen() const = 0;
    virtual void Deliver() = 0;

    std::function<void()> OnOpen;
    std::function<void(const std::string&)> OnText;
    std::function<void(const std::vector<uint8_t>&)> OnBinary;
    // The connection could not be made, or was lost with an error (timeout...).
    std::function<void(const std::string& error)> OnFailed;
    // The peer closed the link (its code and reason) or dropped the TCP
    // connection (code 1006, reason describing the loss).
    std::function<void(int code, const std::string& reason)> OnClosed;
};

// The close code reported when the peer drops the connection without a close
// frame.
constexpr int kCloseAbnormal = 1006;

} // namespace Platform
