#pragma once
#include "platform/WebSocket.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Engine {
class Scene;
}

namespace Net {

// The plumbing the three server links share (the game server's, the web
// service's and the red-envelope server's): a socket the platform makes,
// wired to the link's own steps; its events delivered on the main thread by a
// frame pump of the scene from the first connection on; an end the client
// asked for told apart from a lost link; a socket that says goodbye kept
// until its close frame is out; and the keep-alive clock's two tests.
//
// The socket itself stays the link's field (the link sends on it); the helper
// holds a reference to it.
class SocketLink {
  public:
    struct Events {
        std::function<void(const std::string&)> Text;
        std::function<void()> Opened;
        // "failed: <error>" or "closed: <code> <reason>"; also after the
        // client ended the link only when that end was not its own.
        std::function<void(const std::string& why)> Lost;
    };

    SocketLink(std::unique_ptr<Platform::IWebSocket>& socket, Events events);
    ~SocketLink();
    SocketLink(const SocketLink&) = delete;
    SocketLink& operator=(const SocketLink&) = delete;

    // A new socket from the platform, wired to the events and connecting to
    // url; throws std::runtime_error when the platform makes none.
    void Open(const std::string& url);
    // The same socket to another address (the game servers' moves).
    void Redirect(const std::string& url);
    // The client ends the connection at once (the socket is kept for Redirect).
    void Drop();
    // The client says goodbye (1001): the close frame goes out and the socket
    // is kept, not delivered any more, until ReleaseClosing.
    void CloseGently(float now);
    void ReleaseClosing();
    // Lets the closing socket go once `grace` seconds have passed since it closed.
    void ReleaseClosingAfter(float now, float grace);
    // When ReleaseClosingAfter lets the closing socket go; infinity with none.
    double ClosingDue(float grace) const;
    // Set by Drop and CloseGently, cleared by Open and Redirect.
    bool ClosedByClient() const { return mClosedByClient; }

    // The keep-alive clock: a ping is due when `interval` has passed since
    // `lastPing` (which then moves to now); a link is silent when more than
    // `limit` has passed since its server's last word.
    static bool PingDue(float& lastPing, float now, float interval);
    static bool Silent(float lastHeard, float now, float limit) { return now - lastHeard > limit; }

  private:
    void StartPump();

    std::unique_ptr<Platform::IWebSocket>& mSocket;
    Events mEvents;
    std::unique_ptr<Platform::IWebSocket> mClosing;
    float mClosingSince = 0;
    bool mClosedByClient = false;
    int mPumpId = 0;
    Engine::Scene* mPumpScene = nullptr;
};

} // namespace Net
