/*
 * Serves fixed answers over loopback from one background thread, so client tests need no outside
 * network. An accepted connection becomes a session that reads one request, picks the answer by
 * its target, writes it and shuts down its sending side. The sessions run on that one thread; the
 * file body is the state shared with the test thread, and a mutex guards it.
 */
#include <utility>

#include "TestHttpServer.h"

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include <mutex>
#include <thread>

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;
using boost::system::error_code;

struct TestHttpServer::Impl {
    // Kept alive by the self pointer in whichever handler is pending, and gone when the last one
    // is released. The buffers are members because the asynchronous calls use them after the
    // starting method has returned.
    struct Session : std::enable_shared_from_this<Session> {
        Session(Impl& owner, tcp::socket socket) : Owner(owner), Stream(std::move(socket)), Timer(owner.Io) {}

        void Read() {
            auto self = shared_from_this();
            Request = {};
            // On a failed read nothing new is started, so the session ends and its socket closes.
            http::async_read(Stream, Buffer, Request, [self](const error_code& ec, size_t) {
                if (!ec) self->Answer();
            });
        }

        void Answer() {
            std::string target(Request.target());
            Response = {};
            Response.version(Request.version());
            // One request for each connection: the client is told not to reuse it.
            Response.keep_alive(false);
            Response.set(http::field::content_type, "application/octet-stream");
            if (target == "/ok") {
                Response.result(http::status::ok);
                Response.body() = "hello";
            } else if (target == "/redirect") {
                Response.result(http::status::found);
                Response.set(http::field::location, "/ok");
            } else if (target == "/big" || target == "/bigchunk") {
                Response.result(http::status::ok);
                // 17 shifted left by 20 is 17825792 bytes, or 17 MiB.
                Response.body().assign(17u << 20, 'x');
                if (target == "/bigchunk") Response.chunked(true);
            } else if (target == "/slow") {
                // Waits on a timer instead of sleeping, which would hold up the other connections
                // on the thread. The return skips the Write below; the timer's handler does it.
                Timer.expires_after(std::chrono::seconds(1));
                auto self = shared_from_this();
                Timer.async_wait([self](const error_code&) {
                    self->Response.result(http::status::ok);
                    self->Response.body() = "late";
                    self->Write();
                });
                return;
            } else if (target == "/file") {
                Response.result(http::status::ok);
                // SetFile may run on the test's thread meanwhile. The body is copied under the
                // lock, which is released before the writing starts.
                std::lock_guard lock(Owner.Mutex);
                Response.body() = Owner.File;
            } else {
                Response.result(http::status::not_found);
                Response.body() = "not here";
            }
            Write();
        }

        void Write() {
            // prepare_payload would set a Content-Length from the string body, so a chunked answer
            // must go without it.
            if (!Response.chunked()) Response.prepare_payload();
            auto self = shared_from_this();
            http::async_write(Stream, Response, [self](const error_code&, size_t) {
                // Marks the end of the answer once it is fully written. An error is ignored, since
                // the client may have hung up already.
                error_code ignored;
                self->Stream.socket().shutdown(tcp::socket::shutdown_send, ignored);
            });
        }

        Impl& Owner;
        beast::tcp_stream Stream;
        asio::steady_timer Timer;
        beast::flat_buffer Buffer;
        http::request<http::string_body> Request;
        http::response<http::string_body> Response;
    };

    // Port 0 lets the system pick a free one. The acceptor is listening when the constructor ends,
    // so a client may connect at once. Accept comes before the thread starts because run() returns
    // as soon as it has no work.
    Impl() : Acceptor(Io, tcp::endpoint(asio::ip::make_address("127.0.0.1"), 0)) {
        Accept();
        Thread = std::thread([this] { Io.run(); });
    }
    ~Impl() {
        // Makes run() return without waiting for pending work such as the /slow timer. The join
        // must follow, since destroying a joinable thread ends the program.
        Io.stop();
        Thread.join();
    }
    void Accept() {
        Acceptor.async_accept([this](const error_code& ec, tcp::socket socket) {
            if (ec) return;
            std::make_shared<Session>(*this, std::move(socket))->Read();
            // Each accept takes one connection, so the next is asked for here; after an error the
            // chain stops.
            Accept();
        });
    }

    // Declared before the acceptor, which is built from it and must be destroyed before it.
    asio::io_context Io;
    tcp::acceptor Acceptor;
    std::thread Thread;
    std::mutex Mutex;
    std::string File;
};

TestHttpServer::TestHttpServer() : mImpl(std::make_unique<Impl>()) {}
// Defined here, where Impl is complete, as unique_ptr needs that to delete it.
TestHttpServer::~TestHttpServer() = default;
uint16_t TestHttpServer::Port() const {
    // Asks the socket for the port the system picked, as the one requested was 0.
    return mImpl->Acceptor.local_endpoint().port();
}
std::string TestHttpServer::Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(Port()) + path;
}
void TestHttpServer::SetFile(std::string body) {
    std::lock_guard lock(mImpl->Mutex);
    mImpl->File = std::move(body);
}
