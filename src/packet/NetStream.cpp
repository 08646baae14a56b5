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

void NetStream::Feed(std::span<const std::uint8_t> bytes) {
    while (!bytes.empty()) {
        bool intact;
        std::size_t taken;
        {
            std::lock_guard lock(mStreamLock);
            const int end = m_client->m_readBufEnd;
            const auto room = static_cast<std::size_t>(NetClient::BUFFER_SIZE - end);
            if (room == 0) break; // cannot happen: reassembly always leaves room
            taken = std::min(room, bytes.size());
            std::memcpy(m_client->m_readBuffer.data() + end, bytes.data(), taken);
            intact = Reassemble(static_cast<int>(taken));
        }
        if (!intact && m_client->Strict()) m_client->Disconnect();
        bytes = bytes.subspan(taken);
    }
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
    int pos = 0;
    while (pos < total) {
        if (pos + 4 >= total) {
            Keep(pos, total);
            return true;
        }
        if (buf[pos] != NetPacket::HEADER_KEY_HIGH || buf[pos + 1] != NetPacket::HEADER_KEY_LOW) {
            ++pos; // look for the next key
            continue;
        }
        const int length = (buf[pos + 2] << 8) | buf[pos + 3];
        // A length of 0 can never complete either; waiting for it would only stall the link until
        // the buffer is full.
        if (length < NetPacket::HEADER_SIZE || length > NetPacket::DEFAULT_SIZE) {
            end = 0;
            return false;
        }
        if (total - pos < length) {
            Keep(pos, total);
            return true;
        }
        Deliver(buf + pos, length);
        pos += length;
    }
    return true;
}

void NetStream::Keep(int from, int total) {
    std::uint8_t* buf = m_client->m_readBuffer.data();
    if (from > 0) std::memmove(buf, buf + from, static_cast<std::size_t>(total - from));
    m_client->m_readBufEnd = total - from;
}

void NetStream::Deliver(const std::uint8_t* frame, int length) {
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
