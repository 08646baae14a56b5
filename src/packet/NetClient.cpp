/*
 * Runs a TCP connection with its completions on one background I/O thread. Connect opens a socket,
 * waits for the result and publishes the socket with a fresh event token; ArmReceive then starts a
 * read into the free tail of the read buffer. OnReceiveCompleted passes the byte count to the
 * NetStream and arms the next read. Disconnect drops socket and token, so late completions are
 * recognised and ignored. mSocketLock guards the socket and the token, mIoThreadLock the start and
 * stop of the thread.
 */
#include "packet/NetClient.h"

#include <boost/asio/buffer.hpp>
#include <boost/asio/ip/address_v4.hpp>
#include <boost/asio/post.hpp>

#include <chrono>
#include <future>
#include <iostream>

namespace Brindle {

namespace asio = boost::asio;
using tcp = asio::ip::tcp;
using boost::system::error_code;

NetClient::NetClient() : mStream(std::make_unique<NetStream>(*this)) {}

// Dispose cannot join the thread it runs on, so the thread is still joinable in that case, and
// destroying a joinable std::thread would end the program.
NetClient::~NetClient() {
    Dispose();
    if (mIoThread.joinable()) mIoThread.detach(); // only when destroyed from its own handler
}

void NetClient::Log(const std::string& line) {
    // Static, so that all clients share it and lines from different threads do not mix.
    static std::mutex lock;
    std::lock_guard guard(lock);
    std::clog << line << '\n';
}

void NetClient::EnsureIoThread() {
    std::lock_guard lock(mIoThreadLock);
    if (mIoThread.joinable()) return;
    // After Dispose the io_context is in the stopped state, where run() returns at once; restart()
    // lets a later Connect use it again.
    mIo.restart();
    // Keeps run() from returning while nothing is pending; without it the thread could end before
    // the connect is queued.
    mWork.emplace(asio::make_work_guard(mIo));
    mIoThread = std::thread([this] {
        // An exception from a handler leaves run(), which may then be called again without
        // restart(). The loop logs it and goes on with the remaining handlers; a normal return
        // ends the thread.
        for (;;) {
            try {
                mIo.run();
                return;
            } catch (const std::exception& e) {
                Log(std::string("NetClient() ") + e.what());
            }
        }
    });
}

bool NetClient::OnIoThread() const {
    return const_cast<asio::io_context&>(mIo).get_executor().running_in_this_thread();
}

bool NetClient::Connect(const std::string& host_ip, int port) {
    // The connect completes on the I/O thread, so waiting for it there would block its own
    // completion until the timeout.
    if (OnIoThread()) {
        Log("Connect() cannot wait for a connection on the client's own thread");
        return false;
    }
    try {
        // Comes before the checks, so even a call with a bad port or address ends the earlier
        // connection.
        Disconnect();
        if (port < 0 || port > 65535) return false;
        error_code ec;
        const auto address = asio::ip::make_address_v4(host_ip, ec);
        if (ec) return false;
        EnsureIoThread();

        auto socket = std::make_shared<Socket_t>(mIo);
        socket->open(tcp::v4());
        socket->set_option(tcp::no_delay(true));
        mNoDelay = true;

        // Shared with the handler, because after a timeout this function returns before the
        // handler has run.
        auto result = std::make_shared<std::promise<error_code>>();
        auto connected = result->get_future();
        socket->async_connect(tcp::endpoint(address, static_cast<unsigned short>(port)),
                              [result](const error_code& e) { result->set_value(e); });
        if (connected.wait_for(std::chrono::milliseconds(CONNECT_TIMEOUT_MS)) != std::future_status::ready) {
            // The connect is still pending on the I/O thread: close it there.
            asio::post(mIo, [socket] {
                error_code ignored;
                socket->close(ignored);
            });
            return false;
        }
        if (connected.get()) {
            socket->close(ec);
            return false;
        }

        // Done before the socket is published and its first read armed, so it cannot overlap with
        // a receive of this connection.
        mStream->Reset();
        {
            std::lock_guard lock(mSocketLock);
            mSocket = std::move(socket);
            // Only the identity of this object counts; its value is not read. A pending handler
            // keeps the old token alive, so a new one cannot get the same address.
            mEvent = std::make_shared<int>(0);
        }
        ArmReceive();
        return true;
    } catch (const std::exception& e) {
        Log(std::string("Connect() ") + e.what());
        Disconnect();
        return false;
    }
}

void NetClient::ArmReceive() {
    if (!IsConnected()) return;
    // Called without mSocketLock, so the callback may itself use methods that take the lock. The
    // socket may be gone afterwards, hence the second test below.
    if (onReceivePacket) onReceivePacket();
    const int end = mStream->ReadBufEnd();
    // New bytes go behind those still waiting: with end at 100, up to 1948 of the 2048 bytes can
    // be read. A full buffer leaves no room for a read, so the connection is closed.
    if (end >= BUFFER_SIZE) {
        Disconnect();
        return;
    }
    std::lock_guard lock(mSocketLock);
    if (!mSocket || !mEvent) return;
    auto socket = mSocket;
    auto event = mEvent;
    mSocket->async_read_some(
        asio::buffer(m_readBuffer.data() + end, static_cast<std::size_t>(BUFFER_SIZE - end)),
        [this, socket, event](const error_code& ec, std::size_t bytes) {
            OnReceiveCompleted(event, ec, bytes);
        });
}

void NetClient::OnReceiveCompleted(const std::shared_ptr<int>& event, const error_code& ec,
                                   std::size_t bytes) {
    {
        // The inner scope releases the lock before Disconnect or ArmReceive takes it again;
        // std::mutex cannot be locked twice by one thread.
        std::lock_guard lock(mSocketLock);
        if (event != mEvent) return; // released by a disconnect
    }
    if (ec || bytes == 0) {
        Disconnect();
        return;
    }
    try {
        mStream->ReceiveNewBuffer(static_cast<int>(bytes));
        ArmReceive();
    } catch (const std::exception& e) {
        Log(std::string("OnReceiveCompleted() ") + e.what());
        Disconnect();
    }
}

// One write may send fewer than length bytes; done receives the real count and has to deal with
// the rest. The send buffer must stay unchanged until then. When the result is false, done is not
// called.
bool NetClient::StartSend(int length, std::function<void(const error_code&, std::size_t)> done) {
    std::lock_guard lock(mSocketLock);
    if (!mSocket || !mSocket->is_open()) return false;
    auto socket = mSocket;
    mSocket->async_write_some(
        asio::buffer(m_sendBuffer.data(), static_cast<std::size_t>(length)),
        [socket, done = std::move(done)](const error_code& ec, std::size_t sent) { done(ec, sent); });
    return true;
}

void NetClient::Disconnect() {
    std::lock_guard lock(mSocketLock);
    if (!mSocket) return;
    const std::shared_ptr<Socket_t> socket = std::move(mSocket);
    mSocket.reset();
    mEvent.reset();
    if (!socket->is_open()) return;
    error_code ec;
    socket->shutdown(tcp::socket::shutdown_both, ec);
    // A peer that has already gone gives not_connected, which is no reason for a log line; the
    // socket is closed in either case.
    if (ec && ec != asio::error::not_connected) Log("Disconnect() " + ec.message());
    socket->close(ec);
    if (ec) Log("Disconnect() " + ec.message());
}

void NetClient::SendTCP(std::shared_ptr<NetPacket> pkg) {
    mStream->SendTCP(std::move(pkg));
}

void NetClient::Dispose() {
    Disconnect();
    std::lock_guard lock(mIoThreadLock);
    mWork.reset();
    mIo.stop();
    // A thread cannot join itself, so a call from a handler only stops the io_context and leaves
    // the thread to the destructor.
    if (mIoThread.joinable() && mIoThread.get_id() != std::this_thread::get_id()) mIoThread.join();
}

void NetClient::Feed(std::span<const std::uint8_t> bytes) {
    mStream->Feed(bytes);
}

std::shared_ptr<NetClient::Socket_t> NetClient::Socket() const {
    std::lock_guard lock(mSocketLock);
    return mSocket;
}

int NetClient::PacketBufSize() const {
    return mStream->ReadBufEnd();
}

bool NetClient::IsConnected() const {
    std::lock_guard lock(mSocketLock);
    return mSocket && mSocket->is_open();
}

// Connect turns the option on for each new socket, so a false set here lasts only until the next
// connection.
void NetClient::noDelay(bool value) {
    mNoDelay = value;
    std::lock_guard lock(mSocketLock);
    if (!mSocket) return;
    error_code ec;
    mSocket->set_option(tcp::no_delay(value), ec);
    if (ec) Log("noDelay() " + ec.message());
}

} // namespace Brindle
