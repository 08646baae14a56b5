#pragma once

#include <utility>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>

#include <functional>
#include <memory>
#include <string>

namespace Brindle {

// Diagnostic client on a plain blocking socket: writes text lines and reads one packet at a time
// (header, an int, a string). An opcode 6 packet gets a 2048-byte opcode 7 packet back whose
// payload is the int 1; its header is left unwritten.
class SimpleTCPClient {
  public:
    static constexpr const char* DEFAULT_HOST = "192.168.1.100";
    static constexpr int DEFAULT_PORT = 1400;
    static constexpr int READ_SIZE = 2048;
    static constexpr int CONNECT_TIMEOUT_MS = 5000;
    using LogSink = std::function<void(const std::string&)>;

    explicit SimpleTCPClient(LogSink log = {});
    ~SimpleTCPClient();

    SimpleTCPClient(const SimpleTCPClient&) = delete;
    SimpleTCPClient& operator=(const SimpleTCPClient&) = delete;

    std::string Host = DEFAULT_HOST;
    int Port = DEFAULT_PORT;

    // Opens the connection; a failure logs "Socket error:" and the error.
    bool Start();
    bool IsReady() const;
    void writeSocket(const std::string& line);
    // The empty text unless data is waiting; else "<int> : <string>" of the packet read.
    std::string readSocket();
    // Reconnects when the connection can no longer be read.
    void maintainConnection();
    void closeSocket();

  private:
    void Log(const std::string& line) const;

    LogSink mLog;
    boost::asio::io_context mIo;
    std::unique_ptr<boost::asio::ip::tcp::socket> mSocket;
    bool mSocketReady = false;
};

} // namespace Brindle
