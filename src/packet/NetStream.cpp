#include "packet/NetStream.h"

#include "packet/NetClient.h"
#include "packet/NetStatistic.h"

#include <boost/asio/post.hpp>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <stdexcept>

namespace Brindle {

NetStream::NetStream(NetClient& client) : m_client(&client), m_tcpSendBuffer(client.m_sendBuffer) {}

int NetStream::ReadBufEnd() const {
    std::lock_guard lock(mStreamLock);
    return m_client->m_readBufEnd;
}

bool NetStream::ReceiveNewBuffer(int numBytes) {
    bool intact;
    {
        std::lock_guard lock(mStreamLock);
        if (numBytes < 0 || numBytes > NetClient::BUFFER_SIZE - m_client->m_readBufEnd)
            throw std::out_of_range("NetStream::ReceiveNewBuffer: more bytes than the read buffer holds");
        intact = Reassemble(numBytes);
    }
    if (!intact && m_client->Strict()) m_client->Disconnect();
    return intact;
}

namespace {

// The key and the announced length at the start of a frame, as one big-endian word (the compiler
// turns this into a single load and byte swap).
std::uint32_t KeyAndLength(const std::uint8_t* at) {
    return (std::uint32_t{at[0]} << 24) | (std::uint32_t{at[1]} << 16) | (std::uint32_t{at[2]} << 8) |
           std::uint32_t{at[3]};
}

} // namespace

void NetStream::Feed(std::span<const std::uint8_t> bytes) {
    // Each step takes what the read buffer has room for, exactly like a receive would. Frames lying
    // wholly inside the step's bytes are delivered straight from them; only a frame begun in an
    // earlier step and the step's unfinished tail go through the read buffer.
    std::uint8_t* buf = m_client->m_readBuffer.data();
    while (!bytes.empty()) {
        bool intact;
        int taken;
        {
            std::lock_guard lock(mStreamLock);
            const int end = m_client->m_readBufEnd;
            const int room = NetClient::BUFFER_SIZE - end;
            if (room == 0) break; // cannot happen: reassembly always leaves room
            taken = static_cast<int>(std::min<std::size_t>(static_cast<std::size_t>(room), bytes.size()));
            const std::uint8_t* step = bytes.data();
            if (end == 0 && taken > 7) {
                intact = Settle(step, DeliverFrames(step, 0, taken), taken);
            } else if (const int rest = RestOfKeptFrame(step, taken); rest > 0) {
                std::memcpy(buf + end, step, static_cast<std::size_t>(rest));
                m_client->m_readBufEnd = 0;
                Deliver(buf, end + rest);
                intact = Settle(step, DeliverFrames(step, rest, taken), taken);
            } else {
                std::memcpy(buf + end, step, static_cast<std::size_t>(taken));
                intact = Reassemble(taken);
            }
        }
        if (!intact && m_client->Strict()) m_client->Disconnect();
        bytes = bytes.subspan(static_cast<std::size_t>(taken));
    }
}

int NetStream::RestOfKeptFrame(const std::uint8_t* bytes, int count) {
    std::uint8_t* buf = m_client->m_readBuffer.data();
    const int end = m_client->m_readBufEnd;
    if (end + count < NetPacket::HEADER_SIZE) return 0;
    // The kept bytes may stop short of the length field.
    if (end < 4) std::memcpy(buf + end, bytes, static_cast<std::size_t>(4 - end));
    const std::uint32_t head = KeyAndLength(buf);
    const int length = static_cast<int>(head & 0xFFFF);
    if ((head >> 16) != NetPacket::HEADER_KEY || length < NetPacket::HEADER_SIZE ||
        length > NetPacket::DEFAULT_SIZE || length <= end || length > end + count)
        return 0;
    return length - end;
}

// Defined before its callers so that the per-frame path is compiled as one loop.
[[gnu::always_inline]] inline void NetStream::Deliver(const std::uint8_t* frame, int length) {
    // The last packet is reused when the handler did not keep it (nor a clone of it): that saves an
    // allocation per frame, and only the bytes it wrote beyond the new frame need clearing.
    if (!mSpare || mSpare.use_count() != 1 || !mSpare->Recyclable()) {
        mSpare = std::make_shared<NetPacket>(0, 0, NetPacket::DEFAULT_SIZE);
    } else {
        std::atomic_thread_fence(std::memory_order_acquire); // see the handler's last use of it
    }
    mSpare->LoadFrame(frame, length);
    try {
        m_client->ProcessPackets(mSpare);
    } catch (...) {
        // a handler's failure must not stop the stream
    }
}

int NetStream::DeliverFrames(const std::uint8_t* bytes, int pos, int total) {
    while (pos < total) {
        // The key and the length must be there (and one byte more) before the length is judged.
        if (total - pos <= 4) return pos;
        const std::uint32_t head = KeyAndLength(bytes + pos);
        if ((head >> 16) != NetPacket::HEADER_KEY) {
            ++pos; // look for the next key
            continue;
        }
        const int length = static_cast<int>(head & 0xFFFF);
        // A length of 0 can never complete either; waiting for it would only stall the link until
        // the buffer is full.
        if (length < NetPacket::HEADER_SIZE || length > NetPacket::DEFAULT_SIZE) return MALFORMED;
        if (total - pos < length) return pos;
        Deliver(bytes + pos, length);
        pos += length;
    }
    return pos;
}

bool NetStream::Reassemble(int numBytes) {
    const std::uint8_t* buf = m_client->m_readBuffer.data();
    int& end = m_client->m_readBufEnd;
    const int total = end + numBytes;
    if (total <= 7) {
        end = total;
        return true;
    }
    end = 0;
    return Settle(buf, DeliverFrames(buf, 0, total), total);
}

bool NetStream::Settle(const std::uint8_t* bytes, int stop, int total) {
    if (stop == MALFORMED) {
        m_client->m_readBufEnd = 0; // everything received is dropped
        return false;
    }
    std::uint8_t* buf = m_client->m_readBuffer.data();
    if (bytes != buf || stop > 0) std::memmove(buf, bytes + stop, static_cast<std::size_t>(total - stop));
    m_client->m_readBufEnd = total - stop;
    return true;
}

std::uint64_t NetStream::Reset() {
    {
        std::lock_guard lock(mStreamLock);
        m_client->m_readBufEnd = 0;
    }
    std::lock_guard lock(mQueueLock);
    ++mGeneration;
    m_tcpQueue.clear();
    m_sendingTcp = false;
    m_firstPkgOffset = 0;
    m_sendBufferLength = 0;
    send_event = {mGeneration, 0};
    return mGeneration;
}

std::size_t NetStream::QueuedPackets() const {
    std::lock_guard lock(mQueueLock);
    return m_tcpQueue.size();
}

void NetStream::SendTCP(std::shared_ptr<NetPacket> packet) {
    if (!packet || !m_client->Socket()) return;
    packet->WriteHeader();
    packet->Offset(0);
    if (!m_client->IsConnected()) return;

    NetStatistic::BytesOut += packet->Length();
    NetStatistic::PacketsOut += 1;

    try {
        bool start = false;
        std::uint64_t generation = 0;
        {
            std::lock_guard lock(mQueueLock);
            m_tcpQueue.push_back(std::move(packet));
            if (!m_sendingTcp) {
                m_sendingTcp = true;
                start = true;
                generation = mGeneration;
            }
        }
        if (start) StartChain(generation);
    } catch (const std::exception& e) {
        NetClient::Log(std::string("SendTCP() ") + e.what());
        m_client->Disconnect();
    }
}

void NetStream::StartChain(std::uint64_t generation) {
    if (m_client->AsyncPostSend()) {
        m_client->EnsureIoThread();
        boost::asio::post(m_client->mIo, [this, generation] { OnSendTcpCompleted(generation, 0, 0); });
    } else {
        OnSendTcpCompleted(generation, 0, 0);
    }
}

void NetStream::OnSendTcpCompleted(std::uint64_t generation, int requested, int transferred) {
    bool failed = false;
    {
        std::lock_guard lock(mQueueLock);
        if (generation != mGeneration) return; // a chain of an earlier connection
        if (!m_client->IsConnected()) {
            m_tcpQueue.clear(); // sends on a closed link are dropped
            m_sendingTcp = false;
            return;
        }
        try {
            if (transferred < requested) {
                const int rest = requested - transferred;
                std::memmove(m_tcpSendBuffer.data(), m_tcpSendBuffer.data() + transferred,
                             static_cast<std::size_t>(rest));
                m_sendBufferLength = rest;
            } else {
                m_sendBufferLength = 0;
            }

            const int capacity = static_cast<int>(m_tcpSendBuffer.size());
            while (!m_tcpQueue.empty() && m_sendBufferLength < capacity) {
                NetPacket& head = *m_tcpQueue.front();
                const int copied = head.CopyTo(m_tcpSendBuffer, m_sendBufferLength, m_firstPkgOffset);
                if (copied > 0) {
                    m_sendBufferLength += copied;
                    m_firstPkgOffset += copied;
                }
                if (m_firstPkgOffset >= head.Length()) {
                    m_tcpQueue.pop_front();
                    m_firstPkgOffset = 0;
                }
            }

            if (m_sendBufferLength == 0) {
                m_sendingTcp = false;
                return;
            }
            const int length = m_sendBufferLength;
            send_event = {generation, length};
            const bool started = m_client->StartSend(
                length, [this, generation, length](const boost::system::error_code& ec, std::size_t sent) {
                    if (ec) {
                        OnSendFailed(generation);
                    } else {
                        OnSendTcpCompleted(generation, length, static_cast<int>(sent));
                    }
                });
            if (!started) {
                m_tcpQueue.clear();
                m_sendingTcp = false;
            }
        } catch (const std::exception& e) {
            NetClient::Log(std::string("OnSendTcpCompleted() ") + e.what());
            m_tcpQueue.clear();
            m_sendingTcp = false;
            failed = true;
        }
    }
    if (failed) m_client->Disconnect();
}

void NetStream::OnSendFailed(std::uint64_t generation) {
    m_client->Disconnect();
    std::lock_guard lock(mQueueLock);
    if (generation != mGeneration) return;
    m_tcpQueue.clear();
    m_sendingTcp = false;
}

} // namespace Brindle
