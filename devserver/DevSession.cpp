/*
 * Carries one WebSocket client from the handshake to its removal from the hub. After a successful
 * handshake the client is greeted where its server does so, then a read loop hands each message to
 * the web service, the envelope server or the game, chosen by server number. Answers come back
 * through Send and Close into a queue that WriteNext and OnWritten empty one frame at a time.
 * Pending operations hold a shared pointer to the session, so it lives until the last of them
 * completes, and Finish does the sign-off once.
 */
#include "DevSession.h"

#include "DevHub.h"
#include "DevLog.h"

#include <chrono>

namespace beast = boost::beast;
namespace websocket = beast::websocket;

namespace {

constexpr std::size_t MaxFrameBytes = 1 << 20;
// A close frame carries at most 125 bytes: the two-byte code and the reason.
constexpr std::size_t MaxCloseReasonBytes = 123;

// Cuts a close reason to what a close frame can carry without splitting a UTF-8 sequence.
std::string FitCloseReason(std::string reason) {
    // reason[cut] is the first byte to be lost; while it is a UTF-8 continuation byte (10xxxxxx)
    // the cut would fall inside a character. With 124 bytes ending in a three-byte character at
    // 121 to 123, the cut steps from 123 back to 121 and the whole character goes.
    if (reason.size() <= MaxCloseReasonBytes) return reason;
    std::size_t cut = MaxCloseReasonBytes;
    while (cut > 0 && (static_cast<unsigned char>(reason[cut]) & 0xC0) == 0x80)
        --cut;
    reason.resize(cut);
    return reason;
}

} // namespace

DevSession::DevSession(boost::asio::ip::tcp::socket socket, int server, DevHub& hub)
    : mWs(std::move(socket)), mServer(server), mHub(hub), mPeerId(hub.NextPeerId()),
      mName(server == DevHub::WebServer        ? std::string("web")
            : server == DevHub::EnvelopeServer ? std::string("envelope")
                                               : DevGame::ServerName(server)) {
    // The error-code form keeps a client that has already gone from throwing here; its address
    // then stays empty.
    boost::system::error_code ec;
    const auto remote = mWs.next_layer().remote_endpoint(ec);
    if (!ec) mAddress = remote.address().to_string();
    mHub.Add(this);
}

bool DevSession::IsWeb() const {
    return mServer == DevHub::WebServer;
}

bool DevSession::IsEnvelope() const {
    return mServer == DevHub::EnvelopeServer;
}

DevSession::~DevSession() {
    Finish();
}

// Separate from the constructor because shared_from_this needs a shared pointer that already owns
// the session.
void DevSession::Start() {
    websocket::stream_base::timeout timeout{};
    timeout.handshake_timeout = std::chrono::seconds(30);
    // A client may stay quiet for as long as it likes; only the handshakes, opening and closing,
    // are timed.
    timeout.idle_timeout = websocket::stream_base::none();
    timeout.keep_alive_pings = false;
    mWs.set_option(timeout);
    mWs.read_message_max(MaxFrameBytes);
    mWs.set_option(websocket::stream_base::decorator(
        [](websocket::response_type& res) { res.set(beast::http::field::server, "harlowpine-devserver"); }));
    mWs.async_accept([self = shared_from_this()](beast::error_code ec) { self->OnHandshake(ec); });
}

void DevSession::OnHandshake(beast::error_code ec) {
    if (ec) {
        DevLog()->warn("[{}] handshake failed: {}", Name(), ec.message());
        Finish();
        return;
    }
    if (mFinished) return;
    // mOpen is still false here, so Finish reports no disconnect for a client the hub never
    // counted as opened.
    if (mHub.IsStopping()) {
        Finish();
        return;
    }
    // Must be set before the greeting, since Send discards lines while the session is not open.
    mOpen = true;
    mHub.OnOpened();
    DevLog()->info("[{}] client {} connected", Name(), mPeerId);
    // The web service speaks only when asked; the red-envelope server greets.
    if (IsEnvelope())
        mHub.Envelope().OnConnect(*this);
    else if (!IsWeb())
        mHub.Game().OnConnect(*this);
    ReadNext();
}

void DevSession::ReadNext() {
    mWs.async_read(mBuffer,
                   [self = shared_from_this()](beast::error_code ec, std::size_t) { self->OnRead(ec); });
}

void DevSession::OnRead(beast::error_code ec) {
    if (ec) {
        // A finished close handshake arrives as error::closed. An aborted operation comes from
        // this side, as when Drop closes the socket, and is not logged.
        if (ec == websocket::error::closed) {
            DevLog()->info("[{}] client {} closed the connection", Name(), mPeerId);
        } else if (ec != boost::asio::error::operation_aborted) {
            DevLog()->info("[{}] client {} gone: {}", Name(), mPeerId, ec.message());
        }
        Finish();
        return;
    }
    if (mHub.IsStopping()) {
        Finish();
        return;
    }
    std::string line = beast::buffers_to_string(mBuffer.data());
    // Without this the next message would be appended to the one just copied out.
    mBuffer.consume(mBuffer.size());
    if (!mWs.got_text()) {
        if (!IsWeb()) {
            DevLog()->warn("[{}] ignored a binary frame of {} bytes", Name(), line.size());
        } else if (mHub.IsSilent()) {
            DevLog()->info("[{}] <- binary frame of {} bytes (silent, not answered)", Name(), line.size());
        } else {
            DevLog()->info("[{}] <- binary frame of {} bytes", Name(), line.size());
            mHub.Web().OnBinary(*this, line);
        }
        if (!mFinished) ReadNext();
        return;
    }
    // Recorded before the silence check, so lines that go unanswered are kept too.
    mHub.Record(line);
    if (mHub.IsSilent()) {
        DevLog()->info("[{}] <- {} (silent, not answered)", Name(), line);
    } else {
        DevLog()->info("[{}] <- {}", Name(), line);
        if (IsWeb())
            mHub.Web().OnLine(*this, line);
        else if (IsEnvelope())
            mHub.Envelope().OnLine(*this, line);
        else
            mHub.Game().OnLine(*this, line);
    }
    if (!mFinished) ReadNext();
}

// A line sent while silent is lost, not held back until silence ends.
void DevSession::Send(const std::string& line) {
    if (!mOpen || mFinished || mClosing || mHub.IsSilent() || mHub.IsStopping()) return;
    DevLog()->info("[{}] -> {}", Name(), line);
    mQueue.push_back(Outgoing{line, false, 0});
    if (!mWriting) WriteNext();
}

// Works while silent, unlike Send. Lines queued earlier still go out first; mClosing then refuses
// further lines and a second close.
void DevSession::Close(int code, const std::string& reason) {
    if (!mOpen || mFinished || mClosing || mHub.IsStopping()) return;
    mClosing = true;
    DevLog()->info("[{}] closing client {} ({} {})", Name(), mPeerId, code, reason);
    mQueue.push_back(Outgoing{FitCloseReason(reason), true, code});
    if (!mWriting) WriteNext();
}

// The stream allows one write at a time, so mWriting stays true until the queue runs empty. A
// close entry is not popped and leaves mWriting set, so nothing can follow it.
void DevSession::WriteNext() {
    if (mQueue.empty() || mFinished || mHub.IsStopping()) {
        mWriting = false;
        return;
    }
    mWriting = true;
    Outgoing& next = mQueue.front();
    if (next.IsClose) {
        websocket::close_reason reason(static_cast<websocket::close_code>(next.Code), next.Text);
        // The read loop ends once the client answers the close frame.
        mWs.async_close(reason, [self = shared_from_this()](beast::error_code ec) {
            if (ec && ec != boost::asio::error::operation_aborted) self->Drop();
        });
        return;
    }
    mWs.text(true);
    // The buffer only points at the text, so the entry must stay at the front until OnWritten pops
    // it.
    mWs.async_write(boost::asio::buffer(next.Text),
                    [self = shared_from_this()](beast::error_code ec, std::size_t) { self->OnWritten(ec); });
}

void DevSession::OnWritten(beast::error_code ec) {
    mQueue.pop_front();
    if (ec) {
        if (ec != boost::asio::error::operation_aborted)
            DevLog()->info("[{}] write to client {} failed: {}", Name(), mPeerId, ec.message());
        mWriting = false;
        // Closing the socket makes the pending read fail, and OnRead then calls Finish.
        Drop();
        return;
    }
    WriteNext();
}

void DevSession::DiscardQueued() {
    // The first entry may be on the wire already and must stay until its write completes.
    const std::size_t keep = mWriting ? 1 : 0;
    // Walks from the back so that an erase does not shift entries still to be visited. Close
    // frames stay: with A being written, then B and a close, only B goes.
    for (std::size_t i = mQueue.size(); i > keep; --i) {
        if (!mQueue[i - 1].IsClose) mQueue.erase(mQueue.begin() + static_cast<std::ptrdiff_t>(i - 1));
    }
}

void DevSession::Drop() {
    beast::error_code ec;
    auto& socket = mWs.next_layer();
    socket.shutdown(boost::asio::ip::tcp::socket::shutdown_both, ec);
    socket.close(ec);
}

void DevSession::Finish() {
    if (mFinished) return;
    // Set first, so anything sent to this client from within OnDisconnect is discarded and a
    // second call, such as the destructor's, does nothing.
    mFinished = true;
    if (mOpen) {
        if (!IsWeb() && !IsEnvelope()) mHub.Game().OnDisconnect(*this);
        mHub.OnClosed();
    }
    mHub.Remove(this);
}
