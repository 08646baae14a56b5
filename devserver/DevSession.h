#pragma once

#include "DevPeer.h"

#include <utility> // before Asio under C++20

#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>

#include <cstdint>
#include <deque>
#include <memory>
#include <string>

class DevHub;

// One WebSocket client of one of the servers. Lives on the network thread; keeps
// itself alive through its pending operations.
class DevSession : public DevPeer, public std::enable_shared_from_this<DevSession> {
  public:
    DevSession(boost::asio::ip::tcp::socket socket, int server, DevHub& hub);
    ~DevSession() override;

    // Runs the WebSocket handshake, then greets and reads.
    void Start();

    std::uint64_t PeerId() const override { return mPeerId; }
    int Server() const override { return mServer; }
    void Send(const std::string& line) override;
    void Close(int code, const std::string& reason) override;
    std::string Address() const override { return mAddress; }

    // Cuts the TCP connection without a close frame.
    void Drop();
    // Forgets frames that are queued but not yet being written.
    void DiscardQueued();

  private:
    struct Outgoing {
        std::string Text;
        bool IsClose = false;
        int Code = 1000;
    };

    void OnHandshake(boost::beast::error_code ec);
    void ReadNext();
    void OnRead(boost::beast::error_code ec);
    void WriteNext();
    void OnWritten(boost::beast::error_code ec);
    void Finish();
    const std::string& Name() const { return mName; }
    bool IsWeb() const;
    bool IsEnvelope() const;

    // A plain socket and no permessage-deflate (never offered): the plainest
    // stream, since Boost.Beast's templates are most of the build.
    boost::beast::websocket::stream<boost::asio::ip::tcp::socket, false> mWs;
    boost::beast::flat_buffer mBuffer;
    std::deque<Outgoing> mQueue;
    int mServer;
    DevHub& mHub;
    std::uint64_t mPeerId;
    std::string mName;
    std::string mAddress;
    bool mOpen = false;
    bool mWriting = false;
    bool mClosing = false;
    bool mFinished = false;
};
