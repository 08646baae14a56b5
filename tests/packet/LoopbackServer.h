#pragma once

#include <utility>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>

#include <chrono>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

// One-connection TCP server on 127.0.0.1 with an ephemeral port. Every operation runs on the
// calling thread and is bounded by its timeout.
class LoopbackServer {
  public:
    LoopbackServer();

    int Port() const { return mPort; }
    bool Accept(std::chrono::milliseconds timeout);
    bool Send(std::span<const std::uint8_t> bytes);
    // Reads until `count` bytes came, the client closed or the timeout passed; returns what came.
    std::vector<std::uint8_t> Read(std::size_t count, std::chrono::milliseconds timeout);
    // True when the client closed its side within the timeout.
    bool WaitForClose(std::chrono::milliseconds timeout);
    void Close();

  private:
    boost::asio::io_context mIo;
    boost::asio::ip::tcp::acceptor mAcceptor;
    std::optional<boost::asio::ip::tcp::socket> mSocket;
    int mPort = 0;
};
