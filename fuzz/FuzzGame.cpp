/*
 * Runs the whole game in memory for one fuzz input and plays the server's side of its three links:
 * game, web service and red envelope. The constructor installs the fakes, builds the scene and
 * signs a guest in by pressing the real button. A server event looks up the link's current fake
 * socket, accepts a connection opened since the last event, delivers the text or failure, then
 * runs a frame so the game can act on it. When a link has no socket the event is dropped, but the
 * frame still runs.
 */
#include "FuzzGame.h"
#include "FuzzScreen.h"
#include "compose/Game.h"
#include "engine/Scene.h"
#include "engine/Widgets.h"
#include "core/GameManager.h"
#include "envelope/NetAngPoa.h"
#include "lobby/DialogLogoGame.h"
#include "net/TcpWeb.h"
#include "webservice/WebService.h"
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
    // An abort is what the fuzzer reports as a crash.
    std::abort();
}

// Looked up afresh for each event, since the link may have dropped or replaced its socket. Null
// when there is no link or no socket.
Platform::FakeWebSocket* GameSocket() {
    return TcpWeb::reference ? dynamic_cast<Platform::FakeWebSocket*>(TcpWeb::reference->mWebSocket.get())
                             : nullptr;
}

Platform::FakeWebSocket* EnvelopeSocket() {
    return NetAngPoa::reference
               ? dynamic_cast<Platform::FakeWebSocket*>(NetAngPoa::reference->mWebSocket.get())
               : nullptr;
}

Platform::FakeWebSocket* WebSocket() {
    return WebService::reference
               ? dynamic_cast<Platform::FakeWebSocket*>(WebService::reference->mWebSocket.get())
               : nullptr;
}

} // namespace

Game::Game() {
    mFakes = TestSupport::InstallFakeServices();
    mFakes->Device->Id = "fuzz";
    // The fuzzer runs many inputs in one process, so settings changed by the last one are put back
    // to their defaults.
    Platform::Settings::reference() = Platform::Settings{};
    mScene = std::make_unique<Engine::Scene>();
    ::Game::Build(*mScene);
    mScene->RunFrame(1.f / 60.f);
    auto* guest = dynamic_cast<Engine::Button*>(mScene->Find("DialogLogoGame/GoogleButton/ButtonLoginGuest"));
    Require(guest && guest->Click(), "the guest sign-in button did not press");
    mGame.Accept(GameSocket());
    Frame();
}

Game::~Game() {
    // The scene is destroyed while the fake services are still installed, so its teardown can
    // still reach them.
    Screen::Forget();
    mScene.reset();
    Platform::Services::Install(nullptr);
}

// Connected grows with each Connect, and Accepted remembers its size at the last accept. With
// Accepted at 1 and a reconnect making the size 2, the socket is opened once; another call before
// the next Connect does nothing. A different socket starts again from 0.
void Game::Peer::Accept(Platform::FakeWebSocket* current) {
    Require(current != nullptr, "the link made no socket");
    if (current != Socket) {
        Socket = current;
        Accepted = 0;
    }
    if (Socket->Connected.size() > Accepted) {
        Accepted = Socket->Connected.size();
        Socket->ServerOpen();
    }
}

void Game::ServerText(std::string_view text) {
    // A link that has let its socket go (a server's DISCONNECT, say) hears
    // nothing until it connects again.
    if (auto* socket = GameSocket()) {
        mGame.Accept(socket);
        socket->ServerText(std::string(text));
    }
    Frame();
}

void Game::ServerDrop() {
    if (auto* socket = GameSocket()) {
        // Accepted first, so the drop hits an open connection rather than one still being made.
        mGame.Accept(socket);
        socket->ServerDrop();
    }
    Frame();
}

void Game::ServerFail() {
    if (auto* socket = GameSocket()) {
        mGame.Accept(socket);
        socket->ServerFail("fuzz: connection failed");
    }
    Frame();
}

void Game::EnterLobby() {
    auto& gm = *GameManager::reference;
    gm.FacebookID = "10001234";
    gm.FacebookName = "Somchai Dev";
    gm.ID = "100001";
    // The frame after this must make the web-service link open its socket, since Accept aborts
    // when there is none.
    if (auto* logo = DialogLogoGame::reference) logo->Hide();
    Frame();
    mWeb.Accept(WebSocket());
    Frame();
}

void Game::WebText(std::string_view text) {
    // A link that has let its socket go hears nothing until it connects again.
    if (auto* socket = WebSocket()) {
        mWeb.Accept(socket);
        socket->ServerText(std::string(text));
    }
    Frame();
}

void Game::WebDrop() {
    if (auto* socket = WebSocket()) {
        mWeb.Accept(socket);
        socket->ServerDrop();
    }
    Frame();
}

void Game::OpenEnvelope() {
    NetAngPoa::reference->Reset();
    NetAngPoa::reference->Connect();
    mEnvelope.Accept(EnvelopeSocket());
    Frame();
}

void Game::EnvelopeText(std::string_view text) {
    if (auto* socket = EnvelopeSocket()) {
        mEnvelope.Accept(socket);
        socket->ServerText(std::string(text));
    }
    Frame();
}

void Game::EnvelopeDrop() {
    if (auto* socket = EnvelopeSocket()) {
        mEnvelope.Accept(socket);
        socket->ServerDrop();
    }
    Frame();
}

// A path that is missing, hidden or not taking presses is no error, as fuzzed text may have
// changed the screen.
void Game::Press(const std::string& path) {
    auto* button = dynamic_cast<Engine::Button*>(mScene->Find(path));
    if (button && button->ActiveInHierarchy() && button->Interactable()) button->Click();
    Frame();
}

void Game::Pass(double seconds) {
    mScene->Advance(seconds, 0.25f);
}

void Game::Frame() {
    mScene->RunFrame(1.f / 60.f);
}

void Game::Draw() {
    Screen::Draw(*mScene->Root());
}

std::string TinyPng() {
    Engine::Image image;
    image.Width = 2;
    image.Height = 2;
    // 2 x 2 pixels of 4 bytes each make 16.
    image.Pixels.assign(16, 200);
    return Platform::EncodePng(image);
}

} // namespace Fuzz
