#pragma once

#include <cstdint>
#include <string>

// One client connection as the game logic sees it. The transport implements it;
// every call happens on the server's single network thread.
class DevPeer {
  public:
    virtual ~DevPeer() = default;

    // Unique for the life of the server.
    virtual std::uint64_t PeerId() const = 0;
    // 0 for the first server, 1..11 for the game servers, DevHub::EnvelopeServer
    // for the red-envelope server.
    virtual int Server() const = 0;
    // Queues one text frame.
    virtual void Send(const std::string& line) = 0;
    // Sends a close frame after the queued frames.
    virtual void Close(int code, const std::string& reason) = 0;
    // The client's network address as text; empty when unknown. Rooms that limit
    // seats per address compare it.
    virtual std::string Address() const { return {}; }
};
