#pragma once

#include <utility>

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>

#include "packet/NetPacket.h"
#include "packet/NetStream.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <thread>

namespace Brindle {

// A TCP client for binary packets. Completions (and so onProcess) run on the client's own I/O
// thread; sends may be started from any thread.
class NetClient {
  public:
    static constexpr int BUFFER_SIZE = 2048;
    static constexpr int CONNECT_TIMEOUT_MS = 5000;

    using Socket_t = boost::asio::ip::tcp::socket;
    using PacketHandler = std::function<void(const std::shared_ptr<NetPacket>&)>;

    NetClient();
    ~NetClient();

    NetClient(const NetClient&) = delete;
    NetClient& operator=(const NetClient&) = delete;

    // Kept for callers that set them; the client does not invoke onConnect or onDisconnect.
    std::function<void()> onConnect;
    std::function<void()> onDisconnect;
    // Invoked each time a receive is about to be armed.
    std::function<void()> onReceivePacket;
    // Invoked with each complete packet, on the I/O thread. Failures inside are swallowed. Keep a
    // copy of the pointer to hold on to the packet.
    PacketHandler onProcess;

    // host_ip is a numeric IPv4 address. Waits at most CONNECT_TIMEOUT_MS. Must not be called from
    // onProcess (the I/O thread), where it returns false.
    bool Connect(const std::string& host_ip, int port);
    void Disconnect();
    void SendTCP(std::shared_ptr<NetPacket> pkg);
    // Disconnects and stops the I/O thread.
    void Dispose();
    // Inline: reassembly hands every frame through here.
    void ProcessPackets(const std::shared_ptr<NetPacket>& pkg) {
        if (onProcess) onProcess(pkg);
    }
    // Runs bytes through reassembly as if they had been received (no socket needed).
    void Feed(std::span<const std::uint8_t> bytes);

    std::shared_ptr<Socket_t> Socket() const;
    std::span<std::uint8_t> SendBuffer() { return m_sendBuffer; }
    std::span<const std::uint8_t> PacketBuf() const { return m_readBuffer; }
    int PacketBufSize() const;
    bool IsConnected() const;
    bool Strict() const { return m_strict; }
    void Strict(bool value) { m_strict = value; }
    bool AsyncPostSend() const { return m_asyncPostSend; }
    void AsyncPostSend(bool value) { m_asyncPostSend = value; }
    bool noDelay() const { return mNoDelay; }
    void noDelay(bool value);

  private:
    friend class NetStream;

    void EnsureIoThread();
    void ArmReceive();
    void OnReceiveCompleted(const std::shared_ptr<int>& event, const boost::system::error_code& ec,
                            std::size_t bytes);
    // Starts one write of the send buffer's first `length` bytes; false when there is no socket.
    bool StartSend(int length, std::function<void(const boost::system::error_code&, std::size_t)> done);
    bool OnIoThread() const;
    static void Log(const std::string& line);

    boost::asio::io_context mIo;
    std::optional<boost::asio::executor_work_guard<boost::asio::io_context::executor_type>> mWork;
    std::thread mIoThread;
    std::mutex mIoThreadLock;

    mutable std::mutex mSocketLock;
    std::shared_ptr<Socket_t> mSocket;
    // Alive while the current connection's receive is armed; completions of an older one are ignored.
    std::shared_ptr<int> mEvent;
    std::unique_ptr<NetStream> mStream;
    std::atomic<bool> m_strict{false};
    std::atomic<bool> m_asyncPostSend{true};
    std::atomic<bool> mNoDelay{false};
    std::array<std::uint8_t, BUFFER_SIZE> m_readBuffer{};
    std::array<std::uint8_t, BUFFER_SIZE> m_sendBuffer{};
    int m_readBufEnd = 0;
};

} // namespace Brindle
