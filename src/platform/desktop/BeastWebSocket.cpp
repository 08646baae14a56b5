// Keep Boost.Beast out of every other translation unit: it is slow to compile.
// For the same reason the stream is the plainest one that does the work: a TCP
// socket bound to the io_context's own executor (not the type-erased default,
// whose every operation is a template of its own), no permessage-deflate (the
// client never offers it) and a timer of its own for the connect timeout.
#include <utility>

#include "platform/desktop/BeastWebSocket.h"

#include "platform/WebSocketUrl.h"
#include "platform/Wake.h"

#include <boost/asio/connect.hpp>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>

#include <deque>
#include <optional>
#include <thread>

namespace Platform {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;
using boost::system::error_code;
using IoExecutor = asio::io_context::executor_type;
using Socket = asio::basic_stream_socket<tcp, IoExecutor>;
using Resolver = asio::ip::basic_resolver<tcp, IoExecutor>;
using Timer = asio::basic_waitable_timer<std::chrono::steady_clock,
                                         asio::wait_traits<std::chrono::steady_clock>, IoExecutor>;

namespace {

// The peer went away without a close frame (as opposed to a timeout or a
// protocol error).
bool IsConnectionLoss(const error_code& ec) {
    // Decides how a failed read is reported: these errors become OnClosed with code 1006, the
    // others, a timeout for one, become OnFailed.
    return ec == asio::error::eof || ec == asio::error::connection_reset || ec == asio::error::broken_pipe ||
           ec == asio::error::connection_aborted || ec == asio::error::not_connected;
}

} // namespace

// Owns the I/O thread and the session in use. The main thread changes nothing here itself but
// posts work to Io, and the session answers through Events, stamped with its generation.
struct BeastWebSocket::Impl {
    // One connection attempt; lives on the I/O thread.
    struct Session : std::enable_shared_from_this<Session> {
        Session(Impl& owner, uint64_t generation)
            : Owner(owner), Generation(generation), Resolve(owner.Io.get_executor()),
              ConnectTimer(owner.Io.get_executor()), Ws(owner.Io.get_executor()) {}

        Impl& Owner;
        uint64_t Generation;
        Resolver Resolve;
        Timer ConnectTimer;
        bool Connected = false;
        bool ConnectTimedOut = false;
        websocket::stream<Socket, false> Ws;
        beast::flat_buffer Buffer;
        WebSocketUrl Url;
        std::deque<std::pair<bool, std::string>> Writes; // (binary, payload)
        bool Open = false;
        bool Writing = false;
        bool Ended = false; // this side closed or dropped it: report nothing more
        std::optional<websocket::close_reason> PendingClose;

        // Hands one event to the main thread, unless this side has ended
        // the connection.
        template <class PushEvent> void Report(PushEvent push) {
            // push is called before Report() returns, so callers may capture by reference.
            if (Ended) return;
            push(Owner.Events, Generation);
            Wake();
        }

        void Fail(const std::string& what, const error_code& ec) {
            if (Ended) return;
            // Reported before Ended is set, since Report() is silent afterwards.
            Report([&](WebSocketEvents& q, uint64_t g) { q.PushFailed(g, what + ": " + ec.message()); });
            Ended = true;
            Shutdown();
        }

        void Start(WebSocketUrl url) {
            Url = std::move(url);
            auto self = shared_from_this();
            Resolve.async_resolve(Url.Host, std::to_string(Url.Port),
                                  [self](const error_code& ec, const tcp::resolver::results_type& results) {
                                      self->OnResolve(ec, results);
                                  });
        }

        void OnResolve(const error_code& ec, const tcp::resolver::results_type& results) {
            if (Ended) return;
            if (ec) return Fail("resolve " + Url.Host, ec);
            auto self = shared_from_this();
            // At the deadline the socket is closed, which ends the connect.
            ConnectTimer.expires_after(Owner.Opts.ConnectTimeout);
            ConnectTimer.async_wait([self](const error_code& ec2) {
                // A cancelled wait carries an error; Connected catches an expiry that was already
                // queued when OnConnect() ran.
                if (ec2 || self->Connected) return;
                self->ConnectTimedOut = true;
                error_code ignored;
                self->Ws.next_layer().close(ignored);
            });
            asio::async_connect(
                Ws.next_layer(), results, [self](const error_code& ec2, const tcp::endpoint&) {
                    self->OnConnect(self->ConnectTimedOut ? error_code(beast::error::timeout) : ec2);
                });
        }

        void OnConnect(const error_code& ec) {
            if (Ended) return;
            if (ec) return Fail("connect", ec);
            Connected = true;
            error_code ignored;
            Ws.next_layer().set_option(tcp::no_delay(true), ignored);
            // The websocket stream takes over the timeouts from here on.
            ConnectTimer.cancel();
            websocket::stream_base::timeout timeouts{};
            // Also bounds the wait for the peer's answer when this side closes.
            timeouts.handshake_timeout = Owner.Opts.ConnectTimeout;
            timeouts.idle_timeout = Owner.Opts.IdleTimeout;
            // Beast pings a quiet peer; if nothing comes back within the idle timeout the read
            // ends with a timeout, which Fail() reports.
            timeouts.keep_alive_pings = true;
            Ws.set_option(timeouts);
            Ws.read_message_max(Owner.Opts.MaxMessageBytes);
            Ws.set_option(websocket::stream_base::decorator(
                [](websocket::request_type& req) { req.set(beast::http::field::user_agent, "harlowpine"); }));
            std::string host = Url.Host.find(':') != std::string::npos ? "[" + Url.Host + "]" : Url.Host;
            if (Url.Port != 80) host += ":" + std::to_string(Url.Port);
            auto self = shared_from_this();
            Ws.async_handshake(host, Url.Path, [self](const error_code& ec2) { self->OnHandshake(ec2); });
        }

        void OnHandshake(const error_code& ec) {
            if (Ended) return;
            if (ec) return Fail("handshake", ec);
            Open = true;
            // Queued before the first read starts, so no message can come ahead of the open event.
            Report([](WebSocketEvents& q, uint64_t g) { q.PushOpen(g); });
            Read();
            WriteNext();
        }

        void Read() {
            auto self = shared_from_this();
            // One read is pending at a time, started again by OnRead(). It also answers pings and
            // the close frame, so it must keep running even when no message is expected.
            Ws.async_read(Buffer, [self](const error_code& ec, size_t) { self->OnRead(ec); });
        }

        void OnRead(const error_code& ec) {
            if (Ended) return; // includes the operation_aborted of a local close or drop
            if (ec == websocket::error::closed) {
                // Beast has answered the peer's close frame and taken the TCP connection down
                // before it reports closed, so no Shutdown() follows.
                Report([&](WebSocketEvents& q, uint64_t g) {
                    q.PushClosed(g, Ws.reason().code, std::string(Ws.reason().reason.c_str()));
                });
                Ended = true;
                return;
            }
            if (ec) {
                if (IsConnectionLoss(ec)) {
                    Report([&](WebSocketEvents& q, uint64_t g) {
                        q.PushClosed(g, kCloseAbnormal, ec.message());
                    });
                    Ended = true;
                    Shutdown();
                    return;
                }
                return Fail("read", ec);
            }
            auto data = Buffer.data();
            const auto* begin = static_cast<const uint8_t*>(data.data());
            if (Ws.got_text()) {
                std::string text(reinterpret_cast<const char*>(begin), data.size());
                Report([&](WebSocketEvents& q, uint64_t g) { q.PushText(g, std::move(text)); });
            } else {
                std::vector<uint8_t> binary(begin, begin + data.size());
                Report([&](WebSocketEvents& q, uint64_t g) { q.PushBinary(g, std::move(binary)); });
            }
            // async_read appends to the buffer; without this the next message would begin with
            // this one.
            Buffer.consume(Buffer.size());
            Read();
        }

        void Send(bool binary, std::string payload) {
            // Checked again on this thread, because the link may have ended after the main thread
            // looked at IsOpen().
            if (!Open || Ended || PendingClose) return;
            Writes.emplace_back(binary, std::move(payload));
            WriteNext();
        }

        // The pump for outgoing frames: it starts the front one, and each completion calls it for
        // the next. With three frames queued the first goes out while two wait; when the queue is
        // empty a requested close gets its turn.
        void WriteNext() {
            if (Writing || !Open) return;
            if (Writes.empty()) {
                if (PendingClose) StartClose();
                return;
            }
            Writing = true;
            Ws.binary(Writes.front().first);
            auto self = shared_from_this();
            // The write reads from the payload at the front, so that element must stay until the
            // handler pops it. Appending to a deque leaves it in place, and Shutdown() does not
            // clear Writes.
            Ws.async_write(asio::buffer(Writes.front().second), [self](const error_code& ec, size_t) {
                self->Writing = false;
                self->Writes.pop_front();
                if (ec) {
                    // The pending read reports the loss of the connection.
                    self->Writes.clear();
                    // After a requested close the read's handler returns at once because of Ended,
                    // so the socket has to be closed from here.
                    if (self->PendingClose) self->Shutdown();
                    return;
                }
                self->WriteNext();
            });
        }

        // Graceful close requested by this side. Nothing more is reported.
        void RequestClose(int code, const std::string& reason) {
            Ended = true;
            // Before the handshake is done there is no link to send a close frame on, so the
            // attempt is just cut off.
            if (!Open) return Shutdown();
            websocket::close_reason cr;
            cr.code = static_cast<websocket::close_code>(code);
            // Two of the 125 bytes hold the code, which leaves 123 for the reason.
            cr.reason = reason.substr(0, 123); // a control frame holds 125 bytes
            PendingClose = cr;
            if (!Writing) WriteNext();
        }

        void StartClose() {
            auto self = shared_from_this();
            // async_close sends the frame and reads on until the peer's own close frame, so
            // OnRead() need not start another read.
            Ws.async_close(*PendingClose, [self](const error_code&) {
                // Either way the connection is finished; make sure the socket goes.
                self->Shutdown();
            });
            PendingClose.reset();
            // Keeps WriteNext() from starting a write after the close frame.
            Open = false;
        }

        void Drop() {
            Ended = true;
            Shutdown();
        }

        // May run more than once, hence the is_open() check. Closing the socket ends pending
        // operations with an error, and as their handlers go, so do the references they hold to
        // the session.
        void Shutdown() {
            Open = false;
            error_code ignored;
            Resolve.cancel();
            ConnectTimer.cancel();
            auto& sock = Ws.next_layer();
            if (sock.is_open()) {
                sock.shutdown(tcp::socket::shutdown_both, ignored);
                sock.close(ignored);
            }
        }
    };

    // The events object must outlive this one, since the I/O thread pushes into it until it is
    // joined. The thread starts in the body, once Current exists.
    Impl(Options options, WebSocketEvents& events)
        : Opts(options), Events(events), Work(asio::make_work_guard(Io)) {
        Thread = std::thread([this] { Io.run(); });
    }

    ~Impl() {
        // Posted, because the session belongs to the I/O thread. The guard goes after the post, so
        // run() cannot return before the drop, and the join waits for the aborted handlers.
        asio::post(Io, [this] {
            if (Current) Current->Drop();
            Current.reset();
        });
        Work.reset();
        Thread.join();
    }

    Options Opts;
    WebSocketEvents& Events;
    asio::io_context Io;
    asio::executor_work_guard<asio::io_context::executor_type> Work;
    std::thread Thread;
    std::shared_ptr<Session> Current; // I/O thread only
};

BeastWebSocket::BeastWebSocket() : BeastWebSocket(Options{}) {}

BeastWebSocket::BeastWebSocket(Options options) : mImpl(std::make_unique<Impl>(options, mEvents)) {}

BeastWebSocket::~BeastWebSocket() = default;

void BeastWebSocket::Connect(const std::string& url) {
    // The new generation counts from here, before the I/O thread has dropped the old session. If 4
    // is replaced by 5, what session 4 still pushes is stamped 4 and Deliver() skips it.
    uint64_t generation = mEvents.BeginConnection();
    auto parsed = WebSocketUrl::Parse(url);
    Impl* impl = mImpl.get();
    asio::post(impl->Io, [impl, generation, parsed, url] {
        if (impl->Current) impl->Current->Drop();
        impl->Current = std::make_shared<Impl::Session>(*impl, generation);
        if (!parsed) {
            // A bad address gets a session too, so the failure travels through the queue with its
            // generation and OnFailed runs from Deliver(), not inside Connect().
            impl->Current->Report(
                [&](WebSocketEvents& q, uint64_t g) { q.PushFailed(g, "bad address: " + url); });
            impl->Current->Ended = true;
            return;
        }
        impl->Current->Start(*parsed);
    });
}

bool BeastWebSocket::SendText(const std::string& text) {
    if (!IsOpen()) return false;
    Impl* impl = mImpl.get();
    // Posted work runs in order, so frames keep the order of the calls. The raw pointer holds
    // because ~Impl() runs what is posted and joins the thread before the object goes.
    asio::post(impl->Io, [impl, generation = mEvents.Generation(), text] {
        // A frame meant for an earlier connection is not sent on a newer one.
        if (impl->Current && impl->Current->Generation == generation) impl->Current->Send(false, text);
    });
    return true;
}

bool BeastWebSocket::SendBinary(const std::vector<uint8_t>& data) {
    if (!IsOpen()) return false;
    Impl* impl = mImpl.get();
    // The bytes travel in a std::string so that text and binary frames share one queue; the flag
    // tells them apart.
    asio::post(impl->Io,
               [impl, generation = mEvents.Generation(), payload = std::string(data.begin(), data.end())] {
                   if (impl->Current && impl->Current->Generation == generation)
                       impl->Current->Send(true, payload);
               });
    return true;
}

void BeastWebSocket::Close(int code, const std::string& reason) {
    // Delivery stops here on the main thread; the session is told later and sends what is queued
    // before the close frame. With no matching session nothing is sent.
    uint64_t generation = mEvents.EndConnection();
    Impl* impl = mImpl.get();
    asio::post(impl->Io, [impl, generation, code, reason] {
        if (impl->Current && impl->Current->Generation == generation)
            impl->Current->RequestClose(code, reason);
    });
}

void BeastWebSocket::Drop() {
    // Like Close() for the events, but frames still waiting are not sent and the peer gets no
    // close frame.
    uint64_t generation = mEvents.EndConnection();
    Impl* impl = mImpl.get();
    asio::post(impl->Io, [impl, generation] {
        if (impl->Current && impl->Current->Generation == generation) impl->Current->Drop();
    });
}

} // namespace Platform
