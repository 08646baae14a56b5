#pragma once

#include "packet/NetPacket.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <span>

namespace Brindle {

class NetClient;

// The receive side's frame reassembly and the send side's queue of one NetClient.
//
// Locks: the stream lock serialises reassembly (and delivery to onProcess); the queue lock guards
// the queue, the send buffer and the chain state. Order when nested: stream, queue, then the
// client's socket lock.
class NetStream {
  public:
    explicit NetStream(NetClient& client);

    NetStream(const NetStream&) = delete;
    NetStream& operator=(const NetStream&) = delete;

    // Reassembles after `numBytes` new bytes landed in the read buffer at the kept end. Complete
    // frames go to the client's onProcess in order. Returns false when a malformed frame made it
    // drop what was received (the client is then disconnected if strict).
    bool ReceiveNewBuffer(int numBytes);
    // Feeds bytes as if they had been received, in as many buffer-sized steps as they need.
    void Feed(std::span<const std::uint8_t> bytes);
    int ReadBufEnd() const;

    void SendTCP(std::shared_ptr<NetPacket> packet);
    // Forgets what the previous connection left behind; returns the new connection's generation.
    std::uint64_t Reset();
    std::size_t QueuedPackets() const;

  private:
    struct SendEvent {
        std::uint64_t Generation = 0;
        int Requested = 0;
    };

    bool Reassemble(int numBytes);
    void Keep(int from, int total);
    void Deliver(const std::uint8_t* frame, int length);
    void StartChain(std::uint64_t generation);
    void OnSendTcpCompleted(std::uint64_t generation, int requested, int transferred);
    void OnSendFailed(std::uint64_t generation);

    NetClient* m_client;
    SendEvent send_event;
    std::span<std::uint8_t> m_tcpSendBuffer;
    std::deque<std::shared_ptr<NetPacket>> m_tcpQueue;
    bool m_sendingTcp = false;
    int m_firstPkgOffset = 0;
    int m_sendBufferLength = 0;
    std::uint64_t mGeneration = 0;
    std::shared_ptr<NetPacket> mSpare;
    mutable std::mutex mStreamLock;
    mutable std::mutex mQueueLock;
};

} // namespace Brindle
