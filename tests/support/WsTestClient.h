#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

// A blocking WebSocket client for tests. Every call has a deadline, so a test
// never hangs on a silent server. A read that times out stays pending and is
// picked up by the next Read.
class WsTestClient {
  public:
    enum class Outcome { Line, Timeout, Closed, Error };
    static constexpr std::chrono::milliseconds DefaultTimeout{3000};

    WsTestClient();
    ~WsTestClient();
    WsTestClient(const WsTestClient&) = delete;
    WsTestClient& operator=(const WsTestClient&) = delete;

    bool Connect(const std::string& host, int port, std::chrono::milliseconds timeout = DefaultTimeout);
    // "ws://host:port"
    bool ConnectUrl(const std::string& url, std::chrono::milliseconds timeout = DefaultTimeout);
    bool Send(const std::string& text, std::chrono::milliseconds timeout = DefaultTimeout);
    // The next text frame, or nothing (see LastOutcome).
    std::optional<std::string> Read(std::chrono::milliseconds timeout = DefaultTimeout);
    // Reads until a frame whose command word (before the first "#") is `word`.
    std::optional<std::string> ReadCommand(std::string_view word,
                                           std::chrono::milliseconds timeout = DefaultTimeout);

    Outcome LastOutcome() const { return mLastOutcome; }
    // After Outcome::Closed: the close frame's code and reason.
    int CloseCode() const { return mCloseCode; }
    const std::string& CloseReason() const { return mCloseReason; }

  private:
    struct State;
    std::unique_ptr<State> mState;
    Outcome mLastOutcome = Outcome::Timeout;
    int mCloseCode = 0;
    std::string mCloseReason;
};
