#pragma once
#include "engine/Scene.h"
#include "engine/Widgets.h"
#include "platform/Services.h"
#include "support/fakes/FakeServices.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// The whole game on fake platform services and a manual clock. The first
// frame has run (the sign-in screen is up) when a test body starts.
class GameFixture : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    Platform::FakeServices& Fakes() { return *mFakes; }
    // The game-server link's socket (the newest socket before the link has one).
    Platform::FakeWebSocket* Socket();
    // The web-service link's current socket, if any.
    Platform::FakeWebSocket* WebSocket();
    // Text frames the client has sent on the current socket.
    std::vector<std::string> Sent();
    Engine::Node* Find(const std::string& path);
    bool Active(const std::string& path);
    void Frame(float dt = 1.f / 60.f) { mScene->RunFrame(dt); }
    void Advance(double seconds, float step = 1.f / 60.f) { mScene->Advance(seconds, step); }
    // Server text delivered at the next frame.
    void Receive(const std::string& text);
    // Presses the button at `path` (fails the test when it is not there).
    void Click(const std::string& path);
    // Signs in as a guest and lets the first server accept the connection.
    void ConnectGuest();

    std::unique_ptr<Engine::Scene> mScene;
    std::vector<std::string> mLog;
    std::shared_ptr<Platform::FakeServices> mFakes;
};
