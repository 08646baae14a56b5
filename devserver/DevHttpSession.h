#pragma once

#include <utility> // before Asio under C++20

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include <memory>

class DevHttp;

// One HTTP connection to the stand-in: reads GET requests and answers them from
// DevHttp until the client closes or stops asking for keep-alive.
class DevHttpSession : public std::enable_shared_from_this<DevHttpSession> {
  public:
    DevHttpSession(boost::asio::ip::tcp::socket socket, const DevHttp& http);

    void Start() { ReadNext(); }
    // Ends the connection at once, whatever is pending; handlers that run later do nothing.
    void Close();

  private:
    void ReadNext();
    void OnRead(boost::beast::error_code ec);
    void OnWritten(boost::beast::error_code ec, bool close);

    // A plain socket and a timer of its own for the request timeout: the
    // plainest stream, since Boost.Beast's templates are most of the build.
    boost::asio::ip::tcp::socket mSocket;
    boost::asio::steady_timer mTimer;
    bool mTimedOut = false;
    boost::beast::flat_buffer mBuffer;
    std::unique_ptr<boost::beast::http::request_parser<boost::beast::http::empty_body>> mParser;
    boost::beast::http::response<boost::beast::http::string_body> mResponse;
    const DevHttp& mHttp;
    bool mClosed = false;
};
