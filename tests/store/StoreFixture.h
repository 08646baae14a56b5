#pragma once
#include "net/TcpWeb.h"
#include "store/DialogShop.h"
#include "store/IAPManager.h"
#include "webservice/WebFixture.h"

#include <string>

// A signed-in player in the lobby with both links up: the game server's and
// the web service's (unless a test keeps the latter down).
class StoreFixture : public WebFixture {
  protected:
    static constexpr const char* kShop = "DialogShop/Box/ButtonMoneyRefill";

    void SetUp() override {
        WebFixture::SetUp();
        TcpWeb::reference->Connect(kPlayer, "Nok");
        Socket()->ServerOpen();
        Frame();
    }

    IAPManager& Iap() { return *IAPManager::reference; }
    DialogShop& Shop() { return *DialogShop::reference; }
    Platform::FakeStore& Store() { return *Fakes().Store; }
    std::string LogText() { return Iap().textLog ? Iap().textLog->Text() : std::string("(no label)"); }
    bool LogShown() { return Iap().TextLogObject && Iap().TextLogObject->ActiveInHierarchy(); }

    // The shop open for a player of this level and count of games.
    void OpenShop(int level = 1, int games = 0) {
        Gm().Level = level;
        Gm().GamesCount = games;
        Shop().Show();
        Frame();
    }
    void ClickPack(int n) {
        Click(std::string(kShop) + "/Panel1/GooglePanel/ButtonChip" + std::to_string(n));
    }
    // Texts the client has sent the web service that start with `prefix`.
    std::vector<std::string> WebSentStarting(const std::string& prefix) {
        std::vector<std::string> out;
        for (const auto& t : WebSent())
            if (t.starts_with(prefix)) out.push_back(t);
        return out;
    }
};
