#include "DiagnosticPeer.h"

#include "packet/NetPacket.h"

#include <boost/asio/buffer.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/write.hpp>

#include <algorithm>
#include <array>
#include <cstdio>
#include <deque>
#include <future>

namespace asio = boost::asio;
using tcp = asio::ip::tcp;
using boost::system::error_code;

namespace {

constexpr std::size_t REPLY_BLOCK = 2048;
constexpr std::size_t MAX_LINE = 4096;

// Copies just Length() bytes, leaving out spare room in the buffer. The copy also lets the bytes
// outlive the caller's local packet while they wait to be written.
std::vector<std::uint8_t> Frame(Brindle::NetPacket& packet) {
    packet.WriteHeader();
    const auto& bytes = packet.Buffer();
    return {bytes.begin(), bytes.begin() + packet.Length()};
}

} // namespace

// Held by shared pointer: each pending callback keeps its own reference, so the buffers outlive
// the removal of the session from mSessions.
struct DiagnosticPeer::Session {
    explicit Session(tcp::socket s) : Socket(std::move(s)) {}
    tcp::socket Socket;
    std::array<std::uint8_t, 4096> Chunk{};
    // Bytes received but not yet parsed; a message may arrive spread over several reads.
    std::vector<std::uint8_t> Pending;
    // The front entry is the one being written. Adding to the back of a deque does not move it, so
    // the write's buffer stays valid.
    std::deque<std::vector<std::uint8_t>> Outbox;
    bool Writing = false;
};

DiagnosticPeer::DiagnosticPeer(int port, bool greet) : mPort(port), mGreet(greet) {}

DiagnosticPeer::~DiagnosticPeer() {
    Stop();
}

bool DiagnosticPeer::Start() {
    // Refuses a second start while the thread has not been joined.
    if (mThread.joinable()) return false;
    try {
        // An io_context whose run has returned stays stopped, and without this a start after Stop
        // would return from run at once.
        mIo.restart();
        mAcceptor = std::make_unique<tcp::acceptor>(mIo);
        const tcp::endpoint endpoint(asio::ip::make_address_v4("127.0.0.1"),
                                     static_cast<unsigned short>(mPort));
        mAcceptor->open(endpoint.protocol());
        mAcceptor->set_option(tcp::acceptor::reuse_address(true));
        mAcceptor->bind(endpoint);
        mAcceptor->listen();
        {
            std::lock_guard lock(mLock);
            // With port 0 the system picks the number, so it is read back from the bound socket.
            mBoundPort = mAcceptor->local_endpoint().port();
        }
    } catch (const std::exception&) {
        mAcceptor.reset();
        return false;
    }
    mStopping = false;
    // Must come before the thread starts: run returns as soon as there is no work, and the waiting
    // accept is that work.
    Accept();
    std::promise<void> exited;
    // A thread cannot be joined with a time limit, so Stop waits on this future first.
    mExited = exited.get_future();
    mThread = std::thread([this, exited = std::move(exited)]() mutable {
        mIo.run();
        exited.set_value();
    });
    return true;
}

int DiagnosticPeer::Port() const {
    std::lock_guard lock(mLock);
    return mBoundPort;
}

void DiagnosticPeer::Stop() {
    if (!mThread.joinable()) return;
    // Posted, not done here, because the sockets and mSessions are used by the network thread
    // without a lock.
    asio::post(mIo, [this] {
        mStopping = true;
        error_code ignored;
        if (mAcceptor) mAcceptor->close(ignored);
        for (auto& session : mSessions) {
            // Closing cancels the waiting reads and writes. Their callbacks come back with an
            // error and start nothing new, so run has no work left and returns.
            session->Socket.shutdown(tcp::socket::shutdown_both, ignored);
            session->Socket.close(ignored);
        }
        mSessions.clear();
    });
    if (mExited.wait_for(StopTimeout) != std::future_status::ready) {
        std::fprintf(stderr,
                     "diagnostic peer: the network thread still had work after %lld ms; stopping it\n",
                     static_cast<long long>(StopTimeout.count()));
        // Makes run return without waiting for the remaining work, so the join below cannot hang
        // on a callback that never comes.
        mIo.stop();
    }
    mThread.join();
    mAcceptor.reset();
    std::lock_guard lock(mLock);
    mBoundPort = 0;
}

std::vector<std::string> DiagnosticPeer::Events() const {
    std::lock_guard lock(mLock);
    return mEvents;
}

// Looks through all events so far, so one recorded before the call counts and returns at once.
// False means the time ran out.
bool DiagnosticPeer::WaitForEvent(const std::string& event, std::chrono::milliseconds timeout) const {
    std::unique_lock lock(mLock);
    return mChanged.wait_for(
        lock, timeout, [&] { return std::find(mEvents.begin(), mEvents.end(), event) != mEvents.end(); });
}

void DiagnosticPeer::Record(std::string event) {
    {
        std::lock_guard lock(mLock);
        mEvents.push_back(std::move(event));
    }
    // Notified after the lock is released, so a woken waiter can take it straight away.
    mChanged.notify_all();
}

void DiagnosticPeer::Accept() {
    mAcceptor->async_accept([this](const error_code& ec, tcp::socket socket) {
        // An accept that completed just before Stop closed the listener still arrives.
        if (ec || mStopping) return;
        auto session = std::make_shared<Session>(std::move(socket));
        mSessions.push_back(session);
        Record("connect");
        if (mGreet) {
            Brindle::NetPacket greeting(1);
            greeting.WriteString(GREETING);
            Send(session, Frame(greeting));
        }
        Read(session);
        // Each async_accept takes one connection, so the next has to be asked for here.
        Accept();
    });
}

void DiagnosticPeer::Read(const std::shared_ptr<Session>& session) {
    session->Socket.async_read_some(asio::buffer(session->Chunk), [this, session](const error_code& ec,
                                                                                  std::size_t got) {
        if (ec || mStopping) {
            // The end of the connection also arrives as an error and drops the session from the
            // list.
            std::erase(mSessions, session);
            return;
        }
        session->Pending.insert(session->Pending.end(), session->Chunk.begin(), session->Chunk.begin() + got);
        Parse(session);
        Read(session);
    });
}

// Takes as many whole messages as Pending holds and leaves an unfinished one for the next read.
// The first byte tells the form: a packet header, a block that starts with zero, or a text line
// ending in CRLF.
void DiagnosticPeer::Parse(const std::shared_ptr<Session>& session) {
    std::vector<std::uint8_t>& in = session->Pending;
    for (;;) {
        if (in.empty()) return;
        // When only the first key byte has arrived, it is treated as a packet and waits, since the
        // second byte decides between packet and line.
        if (in[0] == Brindle::NetPacket::HEADER_KEY_HIGH &&
            (in.size() < 2 || in[1] == Brindle::NetPacket::HEADER_KEY_LOW)) {
            if (in.size() < 4) return;
            // Big-endian and counts the header too: bytes 1 and 44 give 256 + 44 = 300.
            const std::size_t length = (std::size_t{in[2]} << 8) | in[3];
            // A length of 0 would remove nothing and keep the loop turning forever. After a bad
            // length the next message's start is unknown, so everything pending is dropped.
            if (length < Brindle::NetPacket::HEADER_SIZE || length > Brindle::NetPacket::DEFAULT_SIZE) {
                in.clear();
                Record("malformed");
                return;
            }
            if (in.size() < length) return;
            Brindle::NetPacket packet(std::span<const std::uint8_t>(in.data(), length),
                                      static_cast<int>(length));
            packet.ReadHeader();
            in.erase(in.begin(), in.begin() + static_cast<std::ptrdiff_t>(length));
            if (packet.Code() == 2) {
                const std::string text = packet.ReadString();
                Record("opcode2:" + text);
                Brindle::NetPacket answer(3);
                answer.WriteString("echo");
                answer.WriteString(text);
                // The length is in bytes: "abc" is answered with "echo", "abc", 3 and the fixed 3.
                answer.WriteInt(static_cast<std::int32_t>(text.size()));
                answer.WriteInt(3);
                Send(session, Frame(answer));
            } else {
                Record("opcode" + std::to_string(packet.Code()));
            }
        } else if (in[0] == 0) {
            if (in.size() < REPLY_BLOCK) return;
            // Bytes 8 to 11, highest first: 0, 0, 1, 2 give 258. They are widened to unsigned
            // before the shift, so a high top byte does not overflow a signed int.
            const std::int32_t value =
                static_cast<std::int32_t>((std::uint32_t{in[8]} << 24) | (std::uint32_t{in[9]} << 16) |
                                          (std::uint32_t{in[10]} << 8) | std::uint32_t{in[11]});
            in.erase(in.begin(), in.begin() + REPLY_BLOCK);
            Record("reply7:" + std::to_string(value));
        } else {
            static constexpr std::uint8_t CRLF[] = {'\r', '\n'};
            const auto end = std::search(in.begin(), in.end(), std::begin(CRLF), std::end(CRLF));
            if (end == in.end()) {
                // Keeps a sender that never ends its line from growing the buffer without limit.
                if (in.size() > MAX_LINE) in.clear();
                return;
            }
            // Copied before the erase, which makes end invalid.
            std::string line(in.begin(), end);
            in.erase(in.begin(), end + 2);
            Record("line:" + line);
            Brindle::NetPacket answer(6);
            answer.WriteInt(static_cast<std::int32_t>(line.size()));
            answer.WriteString(line);
            Send(session, Frame(answer));
        }
    }
}

// Starts a write only when none is running; otherwise the chain in Flush reaches the new bytes in
// turn. Two writes at once could mix their bytes on the socket.
void DiagnosticPeer::Send(const std::shared_ptr<Session>& session, std::vector<std::uint8_t> bytes) {
    session->Outbox.push_back(std::move(bytes));
    if (!session->Writing) Flush(session);
}

void DiagnosticPeer::Flush(const std::shared_ptr<Session>& session) {
    if (session->Outbox.empty()) {
        session->Writing = false;
        return;
    }
    session->Writing = true;
    // The buffer only refers to the front entry, so that entry is removed after the write has
    // finished and not before.
    asio::async_write(session->Socket, asio::buffer(session->Outbox.front()),
                      [this, session](const error_code& ec, std::size_t) {
                          if (ec) return;
                          session->Outbox.pop_front();
                          Flush(session);
                      });
}
