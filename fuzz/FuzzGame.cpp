#include "FuzzGame.h"
#include "compose/Game.h"
#include "engine/Scene.h"
#include "engine/Widgets.h"
#include "net/TcpWeb.h"
#include "platform/Picture.h"
#include "support/fakes/FakeServices.h"
#include "platform/Log.h"
#include "platform/Services.h"
#include "platform/Settings.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace Fuzz {

namespace {

void Require(bool condition, const char* what) {
    if (condition) return;
    // A broken harness must not pass for a clean run.
    std::fprintf(stderr, "fuzz harness: %s\n", what);
    std::abort();
}

} // namespace

Game::Game() {
    mFakes = TestSupport::InstallFakeServices();
    mFakes->Device->Id = "fuzz";
    Platform::Settings::reference() = Platform::Settings{};
    mScene = std::make_unique<Engine::Scene>();
    ::Game::Build(*mScene);
    mScene->RunFrame(1.f / 60.f);
    auto* guest = dynamic_cast<Engine::Button*>(mScene->Find("DialogLogoGame/GoogleButton/ButtonLoginGuest"));
    Require(guest && guest->Click(), "the guest sign-in button did not press");
    Accept();
    Frame();
}

Game::~Game() {
    mScene.reset();
    Platform::Services::Install(nullptr);
}

void Game::Accept() {
    // The game-server link's own socket (other links have theirs).
    auto* socket = TcpWeb::reference
                       ? dynamic_cast<Platform::FakeWebSocket*>(TcpWeb::reference->mWebSocket.get())
                       : nullptr;
    Require(socket != nullptr, "the game-server link made no socket");
    if (socket != mSocket) {
        mSocket = socket;
        mAccepted = 0;
    }
    // Every Connect of the link (the first, each move and each reconnect) is
    // accepted once; a dropped connection stays down until the link connects again.
    if (mSocket->Connected.size() > mAccepted) {
        mAccepted = mSocket->Connected.size();
        mSocket->ServerOpen();
    }
}

void Game::ServerText(std::string_view text) {
    Accept();
    mSocket->ServerText(std::string(text));
    Frame();
}

void Game::ServerDrop() {
    Accept();
    mSocket->ServerDrop();
    Frame();
}

void Game::ServerFail() {
    Accept();
    mSocket->ServerFail("fuzz: connection failed");
    Frame();
}

void Game::Pass(double seconds) {
    mScene->Advance(seconds, 0.25f);
}

void Game::Frame() {
    mScene->RunFrame(1.f / 60.f);
}

std::string TinyPng() {
    Engine::Image image;
    image.Width = 2;
    image.Height = 2;
    image.Pixels.assign(16, 200);
    return Platform::EncodePng(image);
}

} // namespace Fuzz
