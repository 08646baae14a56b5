#pragma once
#include <cstdint>
#include <memory>

// A small WebSocket server on 127.0.0.1 (a port chosen by the system) for
// the client tests. It echoes every frame as it came (text or binary), and
// obeys two text commands:
//   "close <code> <reason>"  sends a close frame with that code and reason;
//   "drop"                   drops the TCP connection without a close frame.
class TestWsServer {
  public:
    TestWsServer();
    ~TestWsServer();
    uint16_t Port() const;
    int Accepted() const; // connections accepted so far

  private:
    struct Impl;
    std::unique_ptr<Impl> mImpl;
};
