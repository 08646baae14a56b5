/*
 * Fetches http and https addresses with GET on one I/O thread and hands the answers to callbacks
 * on the thread that calls Deliver(). Get() files the callback under a new id and posts the
 * address to the worker, whose transfer runs resolve, connect, TLS where needed, send and read as
 * a chain of completion handlers, going back to connect on a redirect. The answer or error lands
 * in a mutex-guarded queue and wakes the main loop, and Deliver() pairs it with its callback by
 * id. The callback map has no lock, so Get(), Cancel() and Deliver() belong on one thread.
 */
#include "platform/desktop/BeastHttp.h"

#include "platform/Log.h"
#include "platform/Wake.h"

#include <boost/asio/connect.hpp>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/address.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/ssl/context.hpp>
#include <boost/asio/ssl/error.hpp>
#include <boost/asio/ssl/host_name_verification.hpp>
#include <boost/asio/ssl/stream.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include <algorithm>
#include <cctype>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <thread>

namespace Platform {

// An http:// or https:// address taken apart.
struct BeastHttpAddress {
    bool Secure = false;
    std::string Host; // without the brackets of an IPv6 literal
    uint16_t Port = 0;
    std::string Target; // path and query, never empty

    bool DefaultPort() const { return Port == (Secure ? 443 : 80); }
    // An IPv6 literal gets its brackets back and a port that is the scheme's default is left out.
    // Host ::1 with port 8080 gives [::1]:8080, while port 443 is left out for https but written
    // for http.
    std::string HostHeader() const {
        std::string h = Host.find(':') != std::string::npos ? "[" + Host + "]" : Host;
        if (!DefaultPort()) h += ":" + std::to_string(Port);
        return h;
    }
};

namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace ssl = asio::ssl;
using tcp = asio::ip::tcp;
using boost::system::error_code;
// The plainest streams that do the work, because Boost.Beast's templates are
// most of the build: sockets bound to the io_context's own executor (not the
// type-erased default, whose every operation is a template of its own), the
// timeouts on timers of the transfer's own.
using IoExecutor = asio::io_context::executor_type;
using Socket = asio::basic_stream_socket<tcp, IoExecutor>;
using TlsSocket = ssl::stream<Socket>;
using Resolver = asio::ip::basic_resolver<tcp, IoExecutor>;
using Timer = asio::basic_waitable_timer<std::chrono::steady_clock,
                                         asio::wait_traits<std::chrono::steady_clock>, IoExecutor>;

// Lower-cases the text but not the prefix, so callers must pass the prefix in lower case. The size
// check comes first because the comparison reads as many characters of the text as the prefix has.
bool StartsWithNoCase(const std::string& s, const char* prefix) {
    const std::string p(prefix);
    if (s.size() < p.size()) return false;
    return std::equal(p.begin(), p.end(), s.begin(),
                      [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
}

// Nothing that could end the request line or a header early, and no
// fragment (it stays with the client).
std::optional<std::string> CleanTarget(const std::string& target) {
    std::string t = target.substr(0, target.find('#'));
    for (char ch : t) {
        const auto c = static_cast<unsigned char>(ch);
        if (c <= 0x20 || c == 0x7f) return std::nullopt;
    }
    if (t.empty() || t[0] == '?') t.insert(0, "/");
    return t;
}

std::optional<BeastHttpAddress> ParseAddress(const std::string& url) {
    BeastHttpAddress a;
    size_t at = 0;
    if (StartsWithNoCase(url, "https://")) {
        a.Secure = true;
        at = 8;
    } else if (StartsWithNoCase(url, "http://")) {
        at = 7;
    } else {
        return std::nullopt;
    }
    const size_t end = std::min(url.find_first_of("/?#", at), url.size());
    const std::string authority = url.substr(at, end - at);
    if (authority.empty() || authority.find('@') != std::string::npos) return std::nullopt;
    std::string port;
    if (authority[0] == '[') {
        const size_t close = authority.find(']');
        if (close == std::string::npos) return std::nullopt;
        a.Host = authority.substr(1, close - 1);
        if (close + 1 < authority.size()) {
            if (authority[close + 1] != ':') return std::nullopt;
            port = authority.substr(close + 2);
        }
    } else {
        const size_t colon = authority.find(':');
        a.Host = authority.substr(0, colon);
        if (colon != std::string::npos) port = authority.substr(colon + 1);
    }
    if (a.Host.empty()) return std::nullopt;
    for (char ch : a.Host) {
        const auto c = static_cast<unsigned char>(ch);
        if (!std::isalnum(c) && c != '.' && c != '-' && c != ':' && c != '_') return std::nullopt;
    }
    a.Port = a.Secure ? 443 : 80;
    // A colon with nothing after it keeps the default port.
    if (!port.empty()) {
        // At most five digits, so std::stoi cannot overflow; the largest value, 99999, is still
        // turned away by the range check.
        if (port.size() > 5 ||
            !std::all_of(port.begin(), port.end(), [](char c) { return c >= '0' && c <= '9'; }))
            return std::nullopt;
        const int p = std::stoi(port);
        if (p < 1 || p > 65535) return std::nullopt;
        a.Port = static_cast<uint16_t>(p);
    }
    auto target = CleanTarget(end < url.size() ? url.substr(end) : "/");
    if (!target) return std::nullopt;
    a.Target = *target;
    return a;
}

// Where a redirect's Location points, seen from the address that answered.
std::optional<BeastHttpAddress> Resolve(const BeastHttpAddress& from, const std::string& location) {
    if (StartsWithNoCase(location, "http://") || StartsWithNoCase(location, "https://"))
        return ParseAddress(location);
    if (location.rfind("//", 0) == 0) return ParseAddress((from.Secure ? "https:" : "http:") + location);
    // A colon ahead of the first slash, ? or # marks a scheme: mailto:x is refused, a/b:c is a
    // path. npos is the largest size_t, so a location with no colon passes.
    if (location.find(':') < location.find_first_of("/?#")) return std::nullopt; // another scheme
    BeastHttpAddress to = from;
    std::string target;
    if (!location.empty() && location[0] == '/') {
        target = location;
    } else {
        // The query is cut off first because it may hold slashes of its own. From /a/b?x=1/2 the
        // location c leads to /a/c.
        const std::string path = from.Target.substr(0, from.Target.find('?'));
        target = path.substr(0, path.rfind('/') + 1) + location;
    }
    auto clean = CleanTarget(target);
    if (!clean) return std::nullopt;
    to.Target = *clean;
    return to;
}

bool IsRedirect(unsigned status) {
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

bool IsIpLiteral(const std::string& host) {
    error_code ec;
    asio::ip::make_address(host, ec);
    return !ec;
}

} // namespace

// Owns the I/O thread and what runs on it. Submit() and CancelTransfer() may be called from
// another thread because they just post; Active, Tls and the transfers are touched in posted work
// and completion handlers, and so need no lock.
struct BeastHttp::Worker {
    // A completion handler behind one type: what AnyStream hands to the stream
    // underneath. Called once.
    class ErasedHandler {
      public:
        template <class Handler,
                  class = std::enable_if_t<!std::is_same_v<std::decay_t<Handler>, ErasedHandler>>>
        explicit ErasedHandler(Handler&& handler)
            : mCall(std::make_unique<Of<std::decay_t<Handler>>>(std::forward<Handler>(handler))) {}

        void operator()(const error_code& ec, size_t bytes) {
            auto call = std::move(mCall); // the handler may start the next operation
            call->Call(ec, bytes);
        }

      private:
        struct Base {
            virtual ~Base() = default;
            virtual void Call(const error_code& ec, size_t bytes) = 0;
        };
        template <class Handler> struct Of : Base {
            explicit Of(Handler&& handler) : Held(std::move(handler)) {}
            void Call(const error_code& ec, size_t bytes) override { Held(ec, bytes); }
            Handler Held;
        };
        std::unique_ptr<Base> mCall;
    };

    // The plain or the TLS socket behind one stream type, so that Beast's HTTP
    // operations are compiled once for both (they are most of this file's build).
    // Runs on the io_context's one thread, like everything of the transfer.
    class AnyStream {
      public:
        using executor_type = IoExecutor;

        explicit AnyStream(Socket& plain) : mPlain(&plain) {}
        explicit AnyStream(TlsSocket& tls) : mTls(&tls) {}

        executor_type get_executor() { return mTls ? mTls->get_executor() : mPlain->get_executor(); }

        template <class MutableBuffers, class Handler>
        auto async_read_some(const MutableBuffers& buffers, Handler&& handler) {
            return asio::async_initiate<Handler, void(error_code, size_t)>(
                [this](auto&& done, const MutableBuffers& b) {
                    ReadSome(Flatten<asio::mutable_buffer>(b),
                             ErasedHandler(std::forward<decltype(done)>(done)));
                },
                handler, buffers);
        }

        template <class ConstBuffers, class Handler>
        auto async_write_some(const ConstBuffers& buffers, Handler&& handler) {
            return asio::async_initiate<Handler, void(error_code, size_t)>(
                [this](auto&& done, const ConstBuffers& b) {
                    WriteSome(Flatten<asio::const_buffer>(b),
                              ErasedHandler(std::forward<decltype(done)>(done)));
                },
                handler, buffers);
        }

      private:
        // Copies the buffer descriptors, not the bytes: whatever sequence type Beast passes
        // becomes one vector type, so the sockets' own operations are instantiated for that type
        // alone. The memory stays with the Beast operation.
        template <class Buffer, class Buffers> static std::vector<Buffer> Flatten(const Buffers& buffers) {
            return std::vector<Buffer>(asio::buffer_sequence_begin(buffers),
                                       asio::buffer_sequence_end(buffers));
        }

        void ReadSome(const std::vector<asio::mutable_buffer>& buffers, ErasedHandler done) {
            if (mTls) {
                mTls->async_read_some(buffers, std::move(done));
            } else {
                mPlain->async_read_some(buffers, std::move(done));
            }
        }

        void WriteSome(const std::vector<asio::const_buffer>& buffers, ErasedHandler done) {
            if (mTls) {
                mTls->async_write_some(buffers, std::move(done));
            } else {
                mPlain->async_write_some(buffers, std::move(done));
            }
        }

        // Exactly one of the two is set, for the life of the object. Both point into the
        // Transfer's optionals, so the AnyStream must be replaced when those are.
        Socket* mPlain = nullptr;
        TlsSocket* mTls = nullptr;
    };

    // One request, from the first connection to the last redirect's answer;
    // lives on the I/O thread.
    struct Transfer : std::enable_shared_from_this<Transfer> {
        // Must be owned by a shared_ptr: each pending handler holds one, which keeps the transfer
        // alive after it has left Active.
        Transfer(Worker& owner, uint64_t id, BeastHttpAddress address)
            : Owner(owner), Id(id), Address(std::move(address)), Lookup(owner.Io.get_executor()),
              Deadline(owner.Io.get_executor()), ConnectDeadline(owner.Io.get_executor()) {}

        // The total deadline is set once and not touched by redirects, so all hops share it. A
        // cancelled wait arrives with an error and is ignored.
        void Start() {
            Deadline.expires_after(Owner.Opts.TotalTimeout);
            auto self = shared_from_this();
            Deadline.async_wait([self](const error_code& ec) {
                if (!ec)
                    self->Fail("timed out after " + std::to_string(self->Owner.Opts.TotalTimeout.count()) +
                               " ms");
            });
            Connect();
        }

        Socket& Lowest() { return Tls ? Tls->next_layer() : *Plain; }

        // The time left of the whole transfer, at most `cap`.
        std::chrono::steady_clock::duration Left(std::chrono::milliseconds cap) const {
            // With 30 s in total and 25 s used up, a 10 s cap gives 5 s. A deadline already past
            // gives 1 ms, not a negative time.
            const auto left = Deadline.expiry() - std::chrono::steady_clock::now();
            return std::clamp<std::chrono::steady_clock::duration>(left, std::chrono::milliseconds(1), cap);
        }

        // Starts a connection to Address, for the first request and again for each redirect. The
        // sockets are made anew, since a closed TLS stream cannot be used for another session.
        void Connect() {
            // Stream points into Plain or Tls, so it goes first.
            Stream.reset();
            Plain.reset();
            Tls.reset();
            if (Address.Secure) {
                Tls.emplace(Owner.Io.get_executor(), Owner.TlsContext());
                Stream.emplace(*Tls);
            } else {
                Plain.emplace(Owner.Io.get_executor());
                Stream.emplace(*Plain);
            }
            auto self = shared_from_this();
            Lookup.async_resolve(Address.Host, std::to_string(Address.Port),
                                 [self](const error_code& ec, const tcp::resolver::results_type& results) {
                                     self->OnResolve(ec, results);
                                 });
        }

        void OnResolve(const error_code& ec, const tcp::resolver::results_type& results) {
            // Cancelling does not recall a handler that is already queued, so each step checks
            // Finished before it goes on.
            if (Finished) return;
            if (ec) return Fail("cannot resolve " + Address.Host + ": " + ec.message());
            auto self = shared_from_this();
            // At the connect deadline the socket is closed, which ends the connect.
            ConnectTimedOut = false;
            ConnectDeadline.expires_after(Left(Owner.Opts.ConnectTimeout));
            // The number tells this wait from later ones. The first connect waits as 1 and its
            // completion makes Connects 2, so an expiry queued just before the cancel finds 1 != 2
            // and leaves the socket alone.
            ConnectDeadline.async_wait([self, attempt = ++Connects](const error_code& ec2) {
                if (ec2 || attempt != self->Connects || self->Finished) return;
                self->ConnectTimedOut = true;
                error_code ignored;
                self->Lowest().close(ignored);
            });
            asio::async_connect(Lowest(), results, [self](const error_code& ec2, const tcp::endpoint&) {
                ++self->Connects; // a deadline already due no longer closes the socket
                self->ConnectDeadline.cancel();
                // Closing the socket ends the connect with an abort error, so the flag is what
                // turns it into a timeout for OnConnect().
                self->OnConnect(self->ConnectTimedOut ? error_code(beast::error::timeout) : ec2);
            });
        }

        void OnConnect(const error_code& ec) {
            if (Finished) return;
            if (ec == beast::error::timeout) return Fail("connect timed out");
            if (ec) return Fail("cannot connect to " + Address.HostHeader() + ": " + ec.message());
            // From here the transfer's deadline bounds the rest.
            if (!Tls) return Send();
            // The server name extension takes host names, not IP addresses. Servers with several
            // names on one address choose their certificate by it.
            if (!IsIpLiteral(Address.Host))
                SSL_set_tlsext_host_name(Tls->native_handle(), Address.Host.c_str());
            // Both must be set before the handshake: the mode demands a valid certificate chain
            // and the callback checks that the certificate is for this host.
            Tls->set_verify_mode(ssl::verify_peer);
            Tls->set_verify_callback(ssl::host_name_verification(Address.Host));
            auto self = shared_from_this();
            Tls->async_handshake(ssl::stream_base::client, [self](const error_code& ec2) {
                if (self->Finished) return;
                if (ec2) return self->Fail("TLS: " + ec2.message());
                self->Send();
            });
        }

        void Send() {
            Request = {};
            Request.method(http::verb::get);
            Request.target(Address.Target);
            Request.version(11);
            Request.set(http::field::host, Address.HostHeader());
            Request.set(http::field::user_agent, "harlowpine");
            Request.set(http::field::accept, "*/*");
            Request.keep_alive(false);
            auto self = shared_from_this();
            auto done = [self](const error_code& ec, size_t) {
                if (self->Finished) return;
                if (ec) return self->Fail("send: " + ec.message());
                self->Read();
            };
            http::async_write(*Stream, Request, done);
        }

        void Read() {
            // Bytes left from the previous hop's connection must not be read as the start of this
            // answer, and a Beast parser handles one message, so both start afresh.
            Buffer.clear();
            Parser.emplace();
            Parser->body_limit(Owner.Opts.MaxBody);
            auto self = shared_from_this();
            auto done = [self](const error_code& ec, size_t) { self->OnHeader(ec); };
            http::async_read_header(*Stream, Buffer, *Parser, done);
        }

        // The declared length is looked at before any of the body is read:
        // the parser's own limit misses a body that comes in the header's
        // buffer.
        void OnHeader(const error_code& ec) {
            if (Finished) return;
            if (ec) return OnRead(ec);
            const auto declared = Parser->content_length();
            if (declared && *declared > Owner.Opts.MaxBody) return Finish({0, {}, "body too large"});
            if (Parser->is_done()) return OnRead({});
            auto self = shared_from_this();
            auto done = [self](const error_code& ec2, size_t) { self->OnRead(ec2); };
            http::async_read(*Stream, Buffer, *Parser, done);
        }

        void OnRead(error_code ec) {
            if (Finished) return;
            // A TLS server that closes without saying so ends a body that
            // runs to the end of the connection just as well.
            if (ec == ssl::error::stream_truncated && Parser->is_header_done() && Parser->need_eof()) {
                // Applies to an answer with neither a length nor chunks, where the end of the
                // connection is the end of the body. A body cut short of its declared length stays
                // an error. put_eof() completes the message and may set an error of its own.
                ec = {};
                Parser->put_eof(ec);
            }
            if (ec == http::error::body_limit) return Finish({0, {}, "body too large"});
            if (ec == beast::error::timeout) return Fail("timed out");
            if (ec) return Fail("receive: " + ec.message());
            auto& response = Parser->get();
            const unsigned status = response.result_int();
            // A redirect without a Location is passed on as an ordinary answer.
            if (IsRedirect(status) && response.count(http::field::location) > 0) {
                if (++Redirects > Owner.Opts.MaxRedirects)
                    return Fail("more than " + std::to_string(Owner.Opts.MaxRedirects) + " redirects");
                auto next = Resolve(Address, std::string(response[http::field::location]));
                if (!next) return Fail("redirect to an address that is not http or https");
                Address = std::move(*next);
                Close();
                return Connect();
            }
            Finish({static_cast<int>(status), std::move(response.body()), {}});
        }

        void Close() {
            error_code ignored;
            if (Tls) Tls->next_layer().close(ignored);
            if (Plain) Plain->close(ignored);
        }

        void Fail(const std::string& why) { Finish({0, {}, why}); }

        void Finish(HttpResponse response) {
            // The first outcome wins: after a timeout the aborted read still reports, and must not
            // complete the id twice.
            if (Finished) return;
            Finished = true;
            // Waiting timers hold the transfer and keep the io_context busy, so they are cancelled
            // and not left to run out.
            Deadline.cancel();
            ConnectDeadline.cancel();
            Lookup.cancel();
            Close();
            // Drops the map's reference; the handler that is running still holds one, so the
            // members stay valid through the next line.
            Owner.Active.erase(Id);
            Owner.Complete(Id, std::move(response));
        }

        // Ends without an answer (cancelled, or the client going away).
        void Drop() {
            // Leaves Active to the caller, because the destructor calls this while looping over
            // that map.
            Finished = true;
            Deadline.cancel();
            ConnectDeadline.cancel();
            Lookup.cancel();
            Close();
        }

        Worker& Owner;
        uint64_t Id;
        BeastHttpAddress Address;
        int Redirects = 0;
        bool Finished = false;
        Resolver Lookup;
        Timer Deadline;
        Timer ConnectDeadline;
        uint64_t Connects = 0; // counts connects begun and ended: the connect deadline's own
        bool ConnectTimedOut = false;
        std::optional<Socket> Plain;
        std::optional<TlsSocket> Tls;
        std::optional<AnyStream> Stream; // the one of the two in use
        beast::flat_buffer Buffer;
        http::request<http::empty_body> Request;
        std::optional<http::response_parser<http::string_body>> Parser;
    };

    // The work guard keeps run() from returning while there is nothing to do. The thread starts in
    // the body, when the members declared after it, Mutex and Done, exist.
    explicit Worker(Options options) : Opts(options), Work(asio::make_work_guard(Io)) {
        Thread = std::thread([this] { Io.run(); });
    }

    // Drops the transfers on their own thread, then lets run() return once the aborted handlers
    // have been through. Requests still open get no callback.
    ~Worker() {
        asio::post(Io, [this] {
            for (auto& [id, t] : Active)
                t->Drop();
            Active.clear();
        });
        // Must come after the post: with the guard gone first, run() could return before the
        // cleanup was queued.
        Work.reset();
        Thread.join();
    }

    // Made with the first https address: a client that never speaks TLS
    // never loads the certificates.
    ssl::context& TlsContext() {
        if (!Tls) {
            Tls.emplace(ssl::context::tls_client);
            Tls->set_default_verify_paths();
            Tls->set_verify_mode(ssl::verify_peer);
        }
        return *Tls;
    }

    // The address is parsed on the I/O thread and a bad one is reported through the queue, so the
    // callback runs from Deliver() and not inside Get().
    void Submit(uint64_t id, const std::string& url) {
        asio::post(Io, [this, id, url] {
            auto address = ParseAddress(url);
            if (!address) return Complete(id, HttpResponse{0, {}, "not an http or https address"});
            auto t = std::make_shared<Transfer>(*this, id, std::move(*address));
            Active.emplace(id, t);
            t->Start();
        });
    }

    void CancelTransfer(uint64_t id) {
        asio::post(Io, [this, id] {
            auto it = Active.find(id);
            if (it == Active.end()) return;
            it->second->Drop();
            Active.erase(it);
        });
    }

    void Complete(uint64_t id, HttpResponse response) {
        {
            // The lock ends before Wake(), because the wake hook runs on this thread and should
            // not hold up Deliver().
            std::lock_guard lock(Mutex);
            Done.emplace_back(id, std::move(response));
        }
        Wake();
    }

    Options Opts;
    asio::io_context Io;
    asio::executor_work_guard<asio::io_context::executor_type> Work;
    std::optional<ssl::context> Tls;                      // I/O thread only
    std::map<uint64_t, std::shared_ptr<Transfer>> Active; // I/O thread only
    std::thread Thread;

    std::mutex Mutex;
    std::deque<std::pair<uint64_t, HttpResponse>> Done;
};

BeastHttp::BeastHttp() : BeastHttp(Options{}) {}
BeastHttp::BeastHttp(Options options) : mWorker(std::make_unique<Worker>(options)) {}
BeastHttp::~BeastHttp() = default;

uint64_t BeastHttp::Get(const std::string& url, std::function<void(const HttpResponse&)> done) {
    uint64_t id = mNextId++;
    // Ids count up and are not reused, so a late answer cannot reach another request's callback.
    mCallbacks.emplace(id, std::move(done));
    mWorker->Submit(id, url);
    return id;
}

void BeastHttp::Cancel(uint64_t id) {
    // An id that is unknown, delivered or already cancelled does nothing. An answer already in the
    // queue is skipped by Deliver(), as its callback is gone.
    if (mCallbacks.erase(id) > 0) mWorker->CancelTransfer(id);
}

void BeastHttp::Deliver() {
    std::deque<std::pair<uint64_t, HttpResponse>> batch;
    {
        std::lock_guard lock(mWorker->Mutex);
        // Takes the whole queue in one step and lets go of the lock, so callbacks run without it;
        // answers that come in meanwhile wait for the next call.
        batch.swap(mWorker->Done);
    }
    for (auto& [id, response] : batch) {
        auto it = mCallbacks.find(id);
        if (it == mCallbacks.end()) continue; // cancelled
        // Moved out and erased before the call: the callback may call Get(), which can rehash the
        // map, and Pending() no longer counts this request.
        auto done = std::move(it->second);
        mCallbacks.erase(it);
        if (!done) continue;
        // A std::exception from one callback is logged, so that the rest of the batch is still
        // delivered.
        try {
            done(response);
        } catch (const std::exception& e) {
            Log::Error(std::string("http callback: ") + e.what());
        }
    }
}

} // namespace Platform
