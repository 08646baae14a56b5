/*
 * Gives tests a server that needs no thread of its own. Accept, Read and WaitForClose start one
 * asynchronous operation and run mIo on the calling thread until its handler has run or the time
 * is up. The handlers refer to local variables, so an unfinished operation is cancelled and mIo is
 * run once more to let the handler finish before the function returns.
 */
#include "LoopbackServer.h"

#include <boost/asio/buffer.hpp>
#include <boost/asio/ip/address_v4.hpp>
#include <boost/asio/write.hpp>

#include <array>

namespace asio = boost::asio;
using tcp = asio::ip::tcp;
using boost::system::error_code;

// Port 0 lets the system pick a free port, which is then read back from the bound acceptor.
LoopbackServer::LoopbackServer() : mAcceptor(mIo, tcp::endpoint(asio::ip::make_address_v4("127.0.0.1"), 0)) {
    mPort = mAcceptor.local_endpoint().port();
}

bool LoopbackServer::Accept(std::chrono::milliseconds timeout) {
    bool accepted = false;
    mAcceptor.async_accept([&](const error_code& ec, tcp::socket socket) {
        if (ec) return;
        mSocket.emplace(std::move(socket));
        accepted = true;
    });
    // An io_context that ran out of work stays stopped, and without restart() the next run would
    // return at once.
    mIo.restart();
    mIo.run_for(timeout);
    if (!accepted) {
        mAcceptor.cancel();
        mIo.restart();
        mIo.run();
    }
    return accepted;
}

bool LoopbackServer::Send(std::span<const std::uint8_t> bytes) {
    if (!mSocket) return false;
    error_code ec;
    asio::write(*mSocket, asio::buffer(bytes.data(), bytes.size()), ec);
    return !ec;
}

std::vector<std::uint8_t> LoopbackServer::Read(std::size_t count, std::chrono::milliseconds timeout) {
    std::vector<std::uint8_t> got;
    if (!mSocket) return got;
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    std::array<std::uint8_t, 4096> chunk{};
    bool closed = false;
    while (got.size() < count && !closed && std::chrono::steady_clock::now() < deadline) {
        bool done = false;
        mSocket->async_read_some(asio::buffer(chunk), [&](const error_code& ec, std::size_t n) {
            done = true;
            if (ec) closed = true;
            // A read takes whatever is there, up to 4096 bytes, so the result can be longer than
            // `count`.
            got.insert(got.end(), chunk.begin(), chunk.begin() + n);
        });
        mIo.restart();
        mIo.run_until(deadline);
        if (!done) {
            mSocket->cancel();
            mIo.restart();
            mIo.run();
        }
    }
    return got;
}

bool LoopbackServer::WaitForClose(std::chrono::milliseconds timeout) {
    if (!mSocket) return false;
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    std::array<std::uint8_t, 4096> chunk{};
    for (;;) {
        bool done = false;
        bool closed = false;
        // Arriving bytes are discarded and the wait goes on; an error, including end of stream,
        // counts as closed.
        mSocket->async_read_some(asio::buffer(chunk), [&](const error_code& ec, std::size_t) {
            done = true;
            closed = static_cast<bool>(ec);
        });
        mIo.restart();
        mIo.run_until(deadline);
        if (!done) {
            mSocket->cancel();
            mIo.restart();
            mIo.run();
            return false;
        }
        if (closed) return true;
    }
}

void LoopbackServer::Close() {
    if (!mSocket) return;
    error_code ignored;
    mSocket->shutdown(tcp::socket::shutdown_both, ignored);
    mSocket->close(ignored);
    // With the socket gone, Send and WaitForClose return false and Read returns nothing until the
    // next Accept.
    mSocket.reset();
}
