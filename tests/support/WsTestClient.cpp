/*
 * Gives tests blocking WebSocket calls on top of Asio's asynchronous ones. Each call starts an
 * operation, or picks up a pending read, and runs the io_context on the calling thread until a
 * handler sets a flag or the deadline passes. No background thread exists, so pending work
 * advances only inside a call. Connect must succeed before Send or Read can exchange frames.
 */
#include "support/WsTestClient.h"

#include <utility> // before Asio under C++20

#include <boost/asio/connect.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>

namespace net = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using tcp = net::ip::tcp;

struct WsTestClient::State {
    net::io_context Io;
    websocket::stream<tcp::socket> Ws{Io};
    beast::flat_buffer Buffer;
    bool ReadPending = false;
    bool ReadDone = false;
    beast::error_code ReadError;

    // `done` is a reference because the handlers run inside this loop and change it.
    bool RunUntil(const bool& done, std::chrono::milliseconds timeout) {
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        while (!done && std::chrono::steady_clock::now() < deadline) {
            // An io_context that has run out of work stays stopped and would run no later handler
            // until restarted.
            if (Io.stopped()) Io.restart();
            Io.run_one_until(deadline);
        }
        return done;
    }

    // The outcome of one connect, handshake or write. Its handler owns it, so a
    // handler that completes after its call gave up writes nowhere else.
    struct Op {
        bool Done = false;
        beast::error_code Error;
    };
    // Runs the operation that `start` begins until it completes or the timeout
    // passes; a timed-out operation leaves the stream half used, so the
    // connection is cut.
    template <class Start> bool Run(Start start, std::chrono::milliseconds timeout) {
        // Shared with the handler, which may still run during a later call, after this one has
        // returned.
        auto op = std::make_shared<Op>();
        start([op](beast::error_code e, auto&&...) {
            op->Error = e;
            op->Done = true;
        });
        if (!RunUntil(op->Done, timeout)) {
            beast::error_code ignored;
            beast::get_lowest_layer(Ws).close(ignored);
            return false;
        }
        return !op->Error;
    }
};

WsTestClient::WsTestClient() : mState(std::make_unique<State>()) {}

// Closes the socket directly, without a WebSocket close handshake, so destruction does not wait
// for the server.
WsTestClient::~WsTestClient() {
    beast::error_code ignored;
    beast::get_lowest_layer(mState->Ws).close(ignored);
}

// The host must be a numeric address: make_address parses text and looks up no names, so
// "localhost" gives false.
bool WsTestClient::Connect(const std::string& host, int port, std::chrono::milliseconds timeout) {
    beast::error_code ec;
    const tcp::endpoint endpoint(net::ip::make_address(host, ec), static_cast<unsigned short>(port));
    if (ec) return false;
    State& s = *mState;
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    if (!s.Run([&](auto handler) { beast::get_lowest_layer(s.Ws).async_connect(endpoint, handler); },
               timeout))
        return false;
    // The handshake gets only what the TCP connect left over: if 200 ms of 3000 are used, about
    // 2800 remain.
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    return s.Run([&](auto handler) { s.Ws.async_handshake(host + ":" + std::to_string(port), "/", handler); },
                 left);
}

bool WsTestClient::ConnectUrl(const std::string& url, std::chrono::milliseconds timeout) {
    constexpr std::string_view scheme = "ws://";
    if (url.rfind(scheme, 0) != 0) return false;
    const std::string rest = url.substr(scheme.size());
    const auto colon = rest.rfind(':');
    if (colon == std::string::npos) return false;
    return Connect(rest.substr(0, colon), std::stoi(rest.substr(colon + 1)), timeout);
}

bool WsTestClient::Send(const std::string& text, std::chrono::milliseconds timeout) {
    State& s = *mState;
    // The frame's bytes must outlive a write that is given up on.
    auto frame = std::make_shared<std::string>(text);
    s.Ws.text(true);
    return s.Run(
        [&](auto handler) {
            // The wrapping handler holds `frame`, since async_write does not copy the bytes it is
            // given.
            s.Ws.async_write(net::buffer(*frame),
                             [frame, handler](beast::error_code e, std::size_t n) { handler(e, n); });
        },
        timeout);
}

std::optional<std::string> WsTestClient::Read(std::chrono::milliseconds timeout) {
    State& s = *mState;
    // A stream allows one read at a time, so a read left over from a timed-out call is waited for
    // again instead of starting a second. Unlike a timed-out Send, this leaves the connection
    // open.
    if (!s.ReadPending) {
        s.ReadPending = true;
        s.ReadDone = false;
        s.Ws.async_read(s.Buffer, [&s](beast::error_code e, std::size_t) {
            s.ReadError = e;
            s.ReadDone = true;
        });
    }
    if (!s.RunUntil(s.ReadDone, timeout)) {
        mLastOutcome = Outcome::Timeout;
        return std::nullopt;
    }
    s.ReadPending = false;
    if (s.ReadError) {
        if (s.ReadError == websocket::error::closed) {
            mLastOutcome = Outcome::Closed;
            mCloseCode = s.Ws.reason().code;
            mCloseReason = std::string(s.Ws.reason().reason.c_str());
        } else {
            mLastOutcome = Outcome::Error;
        }
        return std::nullopt;
    }
    mLastOutcome = Outcome::Line;
    std::string line = beast::buffers_to_string(s.Buffer.data());
    // async_read appends to the buffer; without this the next frame would come back joined to this
    // one.
    s.Buffer.consume(s.Buffer.size());
    return line;
}

// Frames with other words are read and dropped. For word "HELLO", "HELLO#1" matches and so does a
// bare "HELLO", because without a "#" the whole frame is compared. The timeout covers all the
// reads together.
std::optional<std::string> WsTestClient::ReadCommand(std::string_view word,
                                                     std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (true) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            mLastOutcome = Outcome::Timeout;
            return std::nullopt;
        }
        auto line = Read(left);
        if (!line) return std::nullopt;
        if (std::string_view(*line).substr(0, line->find('#')) == word) return line;
    }
}
