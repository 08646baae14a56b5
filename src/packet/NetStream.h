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

    // DeliverFrames' answer when it met a malformed frame.
    static constexpr int MALFORMED = -1;

    // Reassembles the read buffer's first m_readBufEnd + numBytes bytes.
    bool Reassemble(int numBytes);
    // Delivers the complete frames in bytes[pos, total), skipping anything before a key. Returns
    // where the unfinished rest starts (total when there is none), or MALFORMED.
    int DeliverFrames(const std::uint8_t* bytes, int pos, int total);
    // Ends a scan of bytes[0, total) that stopped at `stop`: keeps the rest at the start of the read
    // buffer, or drops everything when the scan met a malformed frame. False in that case.
    bool Settle(const std::uint8_t* bytes, int stop, int total);
    // How many of the next `count` bytes complete the frame begun by the kept bytes; 0 when they
    // do not complete it or the kept bytes do not begin a frame with a valid length.
    int RestOfKeptFrame(const std::uint8_t* bytes, int count);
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
