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
    // Lets `seconds` of game time pass in frames of 0.25 s.
    void Pass(double seconds);
    // One frame of 1/60 s.
    void Frame();

    Platform::FakeServices& Fakes() { return *mFakes; }

  private:
    // Accepts a connection the link has opened since the last event.
    void Accept();

    std::shared_ptr<Platform::FakeServices> mFakes;
    std::unique_ptr<Engine::Scene> mScene;
    size_t mAccepted = 0;
    Platform::FakeWebSocket* mSocket = nullptr;
};

// A valid 2x2 PNG, the kind of answer a picture request gets.
std::string TinyPng();

} // namespace Fuzz
