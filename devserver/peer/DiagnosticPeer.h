#pragma once

#include <utility>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

// A loopback TCP peer for the packet library's two diagnostic clients.
//
//  - On each connection (when greeting) it sends opcode 1 carrying the string GREETING.
//  - Opcode 2 (string s) is answered with opcode 3: strings "echo" and s, ints s.size() and 3.
//  - A text line ending in "\r\n" is answered with opcode 6: int line size, string line.
//  - A 2048-byte block starting with a zero byte (the unwritten-header reply to opcode 6) is read
//    as a reply whose int sits at offset 8.
// Everything it sees is recorded as an event: "connect", "opcode2:<s>", "opcode<n>",
// "line:<text>", "reply7:<int>", "malformed".
class DiagnosticPeer {
  public:
    static constexpr std::string_view GREETING = "hello";

    // Port 0 picks a free one. Listens on 127.0.0.1.
    explicit DiagnosticPeer(int port = 0, bool greet = true);
    ~DiagnosticPeer();
    DiagnosticPeer(const DiagnosticPeer&) = delete;
    DiagnosticPeer& operator=(const DiagnosticPeer&) = delete;

    // False when the port cannot be bound or the peer already runs.
    bool Start();
    // The bound port (0 before Start).
    int Port() const;
    // Closes the listener and every connection and waits for the network thread,
    // at most StopTimeout before it is made to stop (said on stderr).
    void Stop();

    static constexpr std::chrono::milliseconds StopTimeout{5000};

    std::vector<std::string> Events() const;
    // Waits until `event` has been recorded; false after `timeout`.
    bool WaitForEvent(const std::string& event, std::chrono::milliseconds timeout) const;

  private:
    struct Session;

    void Accept();
    void Read(const std::shared_ptr<Session>& session);
    void Parse(const std::shared_ptr<Session>& session);
    void Send(const std::shared_ptr<Session>& session, std::vector<std::uint8_t> bytes);
    void Flush(const std::shared_ptr<Session>& session);
    void Record(std::string event);

    int mPort;
    bool mGreet;
    boost::asio::io_context mIo;
    std::unique_ptr<boost::asio::ip::tcp::acceptor> mAcceptor;
    std::vector<std::shared_ptr<Session>> mSessions;
    std::thread mThread;
    std::future<void> mExited;
    // Set on the network thread by Stop: handlers that run later start nothing.
    bool mStopping = false;
    mutable std::mutex mLock;
    mutable std::condition_variable mChanged;
    std::vector<std::string> mEvents;
    int mBoundPort = 0;
};
