#pragma once
#include "engine/Node.h"
#include "net/RouteTable.h"
#include "net/SocketLink.h"
#include "platform/WebSocket.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Engine {
class Scene;
}

// The link to the red-envelope server, open while the lucky draw is used:
// text frames of "#"-separated fields. The profile's red-envelope button
// opens it, the draw screen closes it. A keep-alive "PING" goes out every 20 s;
// after 60 s without the server's "PING" the link is replaced, while the lobby
// top bar shows and the server has not said the player has no draws.
class NetAngPoa : public Engine::Component {
  public:
    static NetAngPoa* reference;
    NetAngPoa();
    ~NetAngPoa() override;
    NetAngPoa(const NetAngPoa&) = delete;
    NetAngPoa& operator=(const NetAngPoa&) = delete;

    static constexpr float kPingInterval = 20;
    static constexpr float kSilenceLimit = 60;

    std::unique_ptr<Platform::IWebSocket> mWebSocket;
    // Set from the start of a connection attempt until Disconnect, a failed
    // connect or the server closing the link.
    bool IsConnect = false;
    // The server said the player has no draws: no automatic reconnection.
    bool IsZeroCount = false;
    float mPingTime = 0;
    float mPingCallbackTime = 0;
    // Every reply word the link understands (filled by the composition root).
    Net::RouteTable<NetAngPoa> Routes;

    void Connect();
    void ReConnect();
    void Disconnect();
    // Clears the zero-draws mark and shows the profile's red-envelope button.
    void Reset();
    void SendStringTCP(const std::string& msg);
    void SendCheckCount();
    void SendGetAngPoa();
    void WsTextMessage(const std::string& msg);
    // The watchdog.
    void FixedUpdate() override;
    double NextDue() const override;

    // Replies
    void HandlePing(const std::string& msg);
    void HandleConnected(const std::string& msg);
    void ReceivedCheckCount(const std::string& msg);
    void ReceivedGetAngPoa(const std::string& msg);

    // "ws://" + the red-envelope server's address and port (settings).
    static std::string Url();

  private:
    // What the socket's events run.
    Net::SocketLink::Events LinkEvents();
    // Makes the socket and starts connecting; throws on failure.
    void Open();
    void OnLinkLost(const std::string& why);
    static float Now();

    // The socket's plumbing; a closed socket finishing its goodbye is kept
    // there until the next connection.
    Net::SocketLink mSocketLink{mWebSocket, LinkEvents()};
};
