/*
 * Runs one HTTP connection as a loop of asynchronous steps: ReadNext waits for a request, OnRead
 * builds and sends the answer, and OnWritten either ends the sending side or calls ReadNext again.
 * The read and write handlers hold a shared pointer, which keeps the session alive while one is
 * pending, so it must be owned by a shared_ptr before it starts. Parser, buffer and response are
 * members because the asynchronous calls use them after the starting method has returned.
 */
#include "DevHttpSession.h"

#include "DevHttp.h"
#include "DevLog.h"

#include <algorithm>
#include <chrono>

namespace beast = boost::beast;
namespace http = beast::http;

namespace {

constexpr auto RequestTimeout = std::chrono::seconds(30);
constexpr std::uint32_t MaxHeaderBytes = 8192;

} // namespace

DevHttpSession::DevHttpSession(boost::asio::ip::tcp::socket socket, const DevHttp& http)
    : mSocket(std::move(socket)), mTimer(mSocket.get_executor()), mHttp(http) {}

void DevHttpSession::Close() {
    // Set before anything is cancelled, so the handlers that the cancelling wakes see it and
    // return without touching the closed socket.
    mClosed = true;
    beast::error_code ignored;
    mTimer.cancel();
    mSocket.shutdown(boost::asio::ip::tcp::socket::shutdown_both, ignored);
    mSocket.close(ignored);
}

void DevHttpSession::ReadNext() {
    // A parser handles a single message, so each request gets a new one. The buffer stays, since
    // it may already hold the start of the next request.
    mParser = std::make_unique<http::request_parser<http::empty_body>>();
    mParser->header_limit(MaxHeaderBytes);
    mParser->body_limit(0);
    // A request not read and answered in time ends the connection.
    mTimer.expires_after(RequestTimeout);
    // The weak pointer keeps a waiting timer from prolonging the session's life. Cancelling or
    // resetting the timer ends the wait with an error, which is ignored here.
    mTimer.async_wait([weak = weak_from_this()](beast::error_code ec) {
        auto self = weak.lock();
        if (ec || !self || self->mClosed) return;
        // Set before the close, which makes the pending read fail; OnRead then knows the reason
        // and does not log it as a failed request.
        self->mTimedOut = true;
        beast::error_code ignored;
        self->mSocket.close(ignored);
    });
    http::async_read(mSocket, mBuffer, *mParser,
                     [self = shared_from_this()](beast::error_code ec, std::size_t) { self->OnRead(ec); });
}

void DevHttpSession::OnRead(beast::error_code ec) {
    if (mClosed) return;
    if (ec) {
        mTimer.cancel();
        // end_of_stream is a client closing between requests, the normal end of a kept-alive
        // connection.
        if (ec != http::error::end_of_stream && !mTimedOut)
            DevLog()->info("[http] request failed: {}", ec.message());
        beast::error_code ignored;
        mSocket.shutdown(boost::asio::ip::tcp::socket::shutdown_both, ignored);
        return;
    }
    const auto& request = mParser->get();
    DevHttpResponse answer;
    if (request.method() == http::verb::get || request.method() == http::verb::head) {
        answer = mHttp.Get(std::string_view(request.target().data(), request.target().size()));
    } else if (request.method() == http::verb::options) {
        // A browser's preflight before a cross-origin request that is not a simple GET.
        answer = {204, "text/plain", "", {}};
        answer.Headers.emplace_back("Access-Control-Allow-Methods", "GET, HEAD");
        answer.Headers.emplace_back("Access-Control-Allow-Headers", "*");
        answer.Headers.emplace_back("Access-Control-Max-Age", "600");
    } else {
        answer = {405, "text/plain", "only GET\n", {}};
    }
    // A browser holding the same file asks with its tag and hears it still holds.
    const auto tag = std::find_if(answer.Headers.begin(), answer.Headers.end(),
                                  [](const auto& field) { return field.first == "ETag"; });
    // An absent header reads as an empty string, which the check below rules out before comparing.
    const auto asked = request[http::field::if_none_match];
    if (answer.Status == 200 && tag != answer.Headers.end() && !asked.empty() &&
        std::string_view(asked.data(), asked.size()) == tag->second) {
        answer.Status = 304;
        answer.Body.clear();
    }
    DevLog()->info("[http] {} {} -> {}", std::string(request.method_string()), std::string(request.target()),
                   answer.Status);
    // Starts from an empty response, or header fields of the previous answer, such as its ETag,
    // would stay on a kept-alive connection.
    mResponse = {};
    mResponse.version(request.version());
    mResponse.result(static_cast<http::status>(answer.Status));
    mResponse.set(http::field::server, "harlowpine-devserver");
    mResponse.set(http::field::content_type, answer.ContentType);
    // Pages from any origin (the web client's own, or another a developer serves it
    // from) may read every answer: nothing here needs credentials.
    mResponse.set(http::field::access_control_allow_origin, "*");
    for (const auto& [name, value] : answer.Headers)
        mResponse.set(name, value);
    mResponse.keep_alive(request.keep_alive());
    if (request.method() != http::verb::head) mResponse.body() = std::move(answer.Body);
    mResponse.prepare_payload();
    const bool close = !request.keep_alive();
    http::async_write(mSocket, mResponse,
                      [self = shared_from_this(), close](beast::error_code ec, std::size_t) {
                          self->OnWritten(ec, close);
                      });
}

void DevHttpSession::OnWritten(beast::error_code ec, bool close) {
    if (mClosed) return;
    // Stopped only once the answer is out, so one 30-second limit spans waiting, reading and
    // writing. ReadNext starts it afresh, which also limits how long a kept-alive connection may
    // sit idle.
    mTimer.cancel();
    if (ec || close) {
        beast::error_code ignored;
        mSocket.shutdown(boost::asio::ip::tcp::socket::shutdown_send, ignored);
        return;
    }
    ReadNext();
}
