#pragma once
#include "core/DialogWaiting.h"
#include "core/GameManager.h"
#include "lobby/DialogLogoGame.h"
#include "net/TcpWeb.h"
#include "support/GameFixture.h"
#include "table/DialogGame.h"

#include <algorithm>
#include <string>
#include <vector>

// The whole game on fakes, signed in as a guest on the first server.
class NetFixture : public GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        ConnectGuest();
        for (int n = 1; n <= TcpWeb::GameServerCount; ++n)
            Link().UrlGameServer(n) = "ws://10.0.0." + std::to_string(n) + ":5100";
    }

    TcpWeb& Link() { return *TcpWeb::reference; }
    GameManager& Gm() { return *GameManager::reference; }

    // Opens or closes a screen without its opening work: the link only looks at
    // whether it is showing and whether its root is active.
    static void Open(Screen* s) {
        s->Panel->SetActive(true);
        s->IsShowing = true;
    }
    static void Close(Screen* s) {
        s->Panel->SetActive(false);
        s->IsShowing = false;
    }
    // Leaves the sign-in screen with nothing else open.
    void LeaveSignIn() { Close(DialogLogoGame::reference); }

    // Moves the link to game server n and lets that server accept it.
    void OnServer(int n) {
        Link().ConnectToGameServer(Link().UrlGameServer(n));
        Socket()->ServerOpen();
        Frame();
        ASSERT_EQ(Gm().ServerID, n);
    }

    int Count(const std::string& text) {
        auto s = Sent();
        return static_cast<int>(std::count(s.begin(), s.end(), text));
    }
    int PingsSent() {
        auto s = Sent();
        return static_cast<int>(std::count_if(
            s.begin(), s.end(), [](const std::string& t) { return t.starts_with("PINGRECONNECT#"); }));
    }
    bool Logged(const std::string& line) { return std::find(mLog.begin(), mLog.end(), line) != mLog.end(); }
    bool LoggedStartingWith(const std::string& prefix) {
        return std::any_of(mLog.begin(), mLog.end(),
                           [&](const std::string& l) { return l.starts_with(prefix); });
    }
};
