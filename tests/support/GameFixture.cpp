/*
 * Builds the whole game on fake services for a test and lets the test act as the player and the
 * server. SetUp puts the log capture, fakes and settings in place before the scene is built on
 * them, and TearDown undoes this in reverse. The helpers find nodes by path and reach the sockets
 * the client has made.
 */
#include "support/GameFixture.h"
#include "compose/Game.h"
#include "net/TcpWeb.h"
#include "webservice/WebService.h"
#include "platform/Log.h"
#include "platform/Settings.h"

void GameFixture::SetUp() {
    Platform::Log::SetCapture(&mLog);
    mFakes = TestSupport::InstallFakeServices();
    // Drops settings changed by an earlier test in the same program.
    Platform::Settings::reference() = Platform::Settings{};
    mScene = std::make_unique<Engine::Scene>();
    Game::Build(*mScene);
    Frame();
}

void GameFixture::TearDown() {
    // The scene goes while the fakes are still installed, in case its parts use them as they are
    // destroyed.
    mScene.reset();
    Platform::Services::Install(nullptr);
    Platform::Log::SetCapture(nullptr);
}

Platform::FakeWebSocket* GameFixture::Socket() {
    if (TcpWeb::reference && TcpWeb::reference->mWebSocket)
        return dynamic_cast<Platform::FakeWebSocket*>(TcpWeb::reference->mWebSocket.get());
    // Falls back to the last socket made, so its sent texts can still be read once TcpWeb has let
    // go of it.
    return mFakes->LastWebSocket();
}

Platform::FakeWebSocket* GameFixture::WebSocket() {
    if (!WebService::reference || !WebService::reference->mWebSocket) return nullptr;
    return dynamic_cast<Platform::FakeWebSocket*>(WebService::reference->mWebSocket.get());
}

std::vector<std::string> GameFixture::Sent() {
    auto* s = Socket();
    return s ? s->SentText : std::vector<std::string>{};
}

Engine::Node* GameFixture::Find(const std::string& path) {
    return mScene->Find(path);
}

bool GameFixture::Active(const std::string& path) {
    auto* n = Find(path);
    // A wrong path fails here, so a check that something is hidden cannot pass on a missing node.
    EXPECT_NE(n, nullptr) << path;
    return n && n->ActiveInHierarchy();
}

void GameFixture::Receive(const std::string& text) {
    ASSERT_NE(Socket(), nullptr);
    Socket()->ServerText(text);
}

// The ASSERT leaves only this helper; the calling test runs on after the failure.
void GameFixture::Click(const std::string& path) {
    auto* b = dynamic_cast<Engine::Button*>(Find(path));
    ASSERT_NE(b, nullptr) << path;
    EXPECT_TRUE(b->Click()) << path;
}

void GameFixture::ConnectGuest() {
    Click("DialogLogoGame/GoogleButton/ButtonLoginGuest");
    ASSERT_NE(Socket(), nullptr);
    // The click makes the client open a socket; the fake server must accept it before the frame.
    Socket()->ServerOpen();
    Frame();
}
