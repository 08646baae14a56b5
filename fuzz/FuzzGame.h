#pragma once
#include <memory>
#include <string>
#include <string_view>

namespace Engine {
class Scene;
}
namespace Platform {
struct FakeServices;
class FakeWebSocket;
} // namespace Platform

namespace Fuzz {

// The whole game on fake platform services and a manual clock, signed in as
// the guest "ADfuzz" on the first server, for one fuzz input. The log goes
// nowhere. One at a time: it installs the services and the scene's globals.
class Game {
  public:
    Game();
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // One text frame from the game server, delivered at the next frame.
    void ServerText(std::string_view text);
    void ServerDrop();
    void ServerFail();

    // Opens the lobby for a signed-in (non-guest) player, whose top bar opens
    // the web-service link, and lets the service accept it.
    void EnterLobby();
    // One text frame from the web service.
    void WebText(std::string_view text);
    void WebDrop();

    // Opens the red-envelope link, as the profile's button does, and lets the server accept it.
    void OpenEnvelope();
    // One text frame from the red-envelope server.
    void EnvelopeText(std::string_view text);
    void EnvelopeDrop();

    // Presses the button at `path` when it is there and takes presses.
    void Press(const std::string& path);

    // Lets `seconds` of game time pass in frames of 0.25 s.
    void Pass(double seconds);
    // One frame of 1/60 s.
    void Frame();
    // Draws the scene with its texts, as the headless client does (Fuzz::Screen).
    void Draw();

    Platform::FakeServices& Fakes() { return *mFakes; }

  private:
    // A link's socket as the server sees it: every Connect of the link (the
    // first, each move and each reconnect) is accepted once; a dropped
    // connection stays down until the link connects again.
    struct Peer {
        Platform::FakeWebSocket* Socket = nullptr;
        size_t Accepted = 0;
        // Accepts a connection the link has opened since the last event.
        void Accept(Platform::FakeWebSocket* current);
    };

    std::shared_ptr<Platform::FakeServices> mFakes;
    std::unique_ptr<Engine::Scene> mScene;
    Peer mGame;
    Peer mWeb;
    Peer mEnvelope;
};

// A valid 2x2 PNG, the kind of answer a picture request gets.
std::string TinyPng();

} // namespace Fuzz
