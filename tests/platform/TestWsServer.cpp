/*
 * Runs an echoing WebSocket endpoint on one background thread. Constructing Impl binds the
 * acceptor and queues the first accept before the thread starts, so io_context::run has work and
 * does not return at once. Each accepted socket moves into a Session that alternates read and
 * write. The handlers hold a shared_ptr to it, so a session lives while an operation is pending
 * and goes away when a handler starts no other.
 */
#include <utility>

#include "TestWsServer.h"

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>

#include <atomic>
#include <sstream>
#include <thread>

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;
using boost::system::error_code;

namespace {

struct Session : std::enable_shared_from_this<Session> {
    explicit Session(tcp::socket socket) : Ws(std::move(socket)) {}

    void Start() {
        auto self = shared_from_this();
        Ws.async_accept([self](const error_code& ec) {
            if (!ec) self->Read();
        });
    }

    void Read() {
        auto self = shared_from_this();
        Ws.async_read(Buffer, [self](const error_code& ec, size_t) {
            if (ec) return;
            std::string text = beast::buffers_to_string(self->Buffer.data());
            self->Buffer.consume(self->Buffer.size());
            bool isText = self->Ws.got_text();
            if (isText && text == "drop") {
                error_code ignored;
                beast::get_lowest_layer(self->Ws).socket().close(ignored);
                return;
            }
            // rfind from position 0 is a prefix test. With "close 4001 room closed", substr(6)
            // leaves "4001 room closed": the number goes to code, std::ws skips the blank and
            // getline takes "room closed".
            if (isText && text.rfind("close ", 0) == 0) {
                std::istringstream in(text.substr(6));
                int code = 1000;
                in >> code;
                std::string reason;
                std::getline(in >> std::ws, reason);
                websocket::close_reason cr;
                cr.code = static_cast<websocket::close_code>(code);
                cr.reason = reason;
                self->Ws.async_close(cr, [self](const error_code&) {});
                return;
            }
            // asio::buffer only points at the string, so the text must stay in the session until
            // the write completes. The next read starts after that, so Echo is not replaced during
            // a write.
            self->Echo = std::move(text);
            self->Ws.text(isText);
            self->Ws.async_write(asio::buffer(self->Echo), [self](const error_code& ec2, size_t) {
                if (!ec2) self->Read();
            });
        });
    }

    websocket::stream<beast::tcp_stream> Ws;
    beast::flat_buffer Buffer;
    std::string Echo;
};

} // namespace

struct TestWsServer::Impl {
    Impl() : Acceptor(Io, tcp::endpoint(asio::ip::make_address("127.0.0.1"), 0)) {
        Accept();
        Thread = std::thread([this] { Io.run(); });
    }
    ~Impl() {
        // The thread uses Io and Acceptor, so it must be joined before they are destroyed; stop
        // makes run return although an accept is still pending.
        Io.stop();
        Thread.join();
    }
    void Accept() {
        Acceptor.async_accept([this](const error_code& ec, tcp::socket socket) {
            if (ec) return;
            ++Count;
            std::make_shared<Session>(std::move(socket))->Start();
            Accept();
        });
    }

    asio::io_context Io;
    tcp::acceptor Acceptor;
    std::thread Thread;
    // Incremented on the server thread and read by the test's thread.
    std::atomic<int> Count{0};
};

TestWsServer::TestWsServer() : mImpl(std::make_unique<Impl>()) {}
TestWsServer::~TestWsServer() = default;
uint16_t TestWsServer::Port() const {
    return mImpl->Acceptor.local_endpoint().port();
}
int TestWsServer::Accepted() const {
    return mImpl->Count;
}
