/*
 * Runs a blocking client connection: Start resolves and connects within a time limit, writeSocket
 * sends text lines, and readSocket takes one waiting binary packet and returns it as text. These
 * steps share mSocket and mSocketReady. A failed read or write only clears the flag, after which
 * reads and writes do nothing until maintainConnection calls Start, which closes the old socket
 * and connects anew.
 */
#include "packet/SimpleTCPClient.h"

#include "packet/NetPacket.h"

#include <boost/asio/buffer.hpp>
#include <boost/asio/connect.hpp>
#include <boost/asio/write.hpp>

#include <chrono>
#include <iostream>
#include <vector>

namespace Brindle {

namespace asio = boost::asio;
using tcp = asio::ip::tcp;
using boost::system::error_code;

SimpleTCPClient::SimpleTCPClient(LogSink log) : mLog(std::move(log)) {}

SimpleTCPClient::~SimpleTCPClient() {
    closeSocket();
}

void SimpleTCPClient::Log(const std::string& line) const {
    if (mLog) {
        mLog(line);
    } else {
        std::cout << line << std::endl;
    }
}

bool SimpleTCPClient::Start() {
    closeSocket();
    try {
        tcp::resolver resolver(mIo);
        const auto endpoints = resolver.resolve(Host, std::to_string(Port));
        mSocket = std::make_unique<tcp::socket>(mIo);
        // Doubles as the "not finished" mark: if it is still would_block after run_for, the
        // connect handler has not run.
        error_code result = asio::error::would_block;
        asio::async_connect(*mSocket, endpoints,
                            [&result](const error_code& ec, const tcp::endpoint&) { result = ec; });
        // An io_context that ran out of work stays stopped, so without this a second Start would
        // return from run_for at once.
        mIo.restart();
        mIo.run_for(std::chrono::milliseconds(CONNECT_TIMEOUT_MS));
        if (result == asio::error::would_block) {
            mSocket->close();
            mIo.restart();
            // The handler writes to the local result, so it must run before this scope ends. Its
            // cancellation code is then replaced by timed_out.
            mIo.run(); // let the cancelled connect finish
            result = asio::error::timed_out;
        }
        // Thrown so that connect errors and timeouts share the logging and cleanup below with
        // resolver failures.
        if (result) throw boost::system::system_error(result);
        mSocketReady = true;
        return true;
    } catch (const std::exception& e) {
        Log(std::string("Socket error:") + e.what());
        closeSocket();
        return false;
    }
}

bool SimpleTCPClient::IsReady() const {
    return mSocketReady && mSocket && mSocket->is_open();
}

void SimpleTCPClient::writeSocket(const std::string& line) {
    if (!IsReady()) return;
    error_code ec;
    asio::write(*mSocket, asio::buffer(line + "\r\n"), ec);
    if (ec) {
        Log("Socket error:" + ec.message());
        mSocketReady = false;
    }
}

std::string SimpleTCPClient::readSocket() {
    if (!IsReady()) return {};
    error_code ec;
    const std::size_t waiting = mSocket->available(ec);
    if (ec) {
        mSocketReady = false;
        return {};
    }
    if (waiting == 0) {
        // Nothing waiting: peek without blocking to notice a connection the server has closed.
        std::uint8_t probe = 0;
        mSocket->non_blocking(true, ec);
        // The peek leaves any byte that has just arrived for the next call. A closed connection
        // gives eof, while would_block only means silence.
        mSocket->receive(asio::buffer(&probe, 1), tcp::socket::message_peek, ec);
        error_code ignored;
        mSocket->non_blocking(false, ignored);
        if (ec && ec != asio::error::would_block && ec != asio::error::try_again) mSocketReady = false;
        return {};
    }

    std::vector<std::uint8_t> bytes(READ_SIZE, 0);
    const std::size_t got = mSocket->read_some(asio::buffer(bytes), ec);
    if (ec) {
        mSocketReady = false; // the stream can no longer be read
        return {};
    }
    // Only the bytes received count towards the packet's length, not the whole READ_SIZE vector.
    NetPacket packet(bytes, static_cast<int>(got));
    packet.ReadHeader();
    const int value = packet.ReadInt();
    const std::string text = packet.ReadString();
    if (packet.Code() == 6) {
        NetPacket answer(7, 0, READ_SIZE);
        answer.WriteInt(1);
        asio::write(*mSocket, asio::buffer(answer.Buffer()), ec);
        if (ec) mSocketReady = false;
    }
    // A value of 5 with the text "hi" gives "5 : hi"; an empty result means nothing was read.
    return std::to_string(value) + " : " + text;
}

void SimpleTCPClient::maintainConnection() {
    if (!IsReady()) Start();
}

void SimpleTCPClient::closeSocket() {
    mSocketReady = false;
    if (!mSocket) return;
    error_code ignored;
    if (mSocket->is_open()) {
        mSocket->shutdown(tcp::socket::shutdown_both, ignored);
        mSocket->close(ignored);
    }
    mSocket.reset();
}

} // namespace Brindle
