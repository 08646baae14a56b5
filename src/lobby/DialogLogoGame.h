#pragma once
#include "core/Screen.h"
#include "engine/Widgets.h"
#include "platform/Social.h"

// The sign-in screen: provider buttons, the server's refusal notices and the
// hand-over to the lobby.
class DialogLogoGame : public Screen {
  public:
    static DialogLogoGame* reference;
    DialogLogoGame() { reference = this; }
    ~DialogLogoGame() override {
        if (reference == this) reference = nullptr;
    }

    Engine::Node* PanelError = nullptr;          // old-version notice
    Engine::Node* PanelOffline = nullptr;        // server-offline notice
    Engine::Node* PanelUserActivating = nullptr; // account in use elsewhere
    Engine::Node* PanelServerFull = nullptr;
    // The server is going down for maintenance.
    Engine::Node* PanelServerShutdown = nullptr;
    Engine::Label* LabelVersion = nullptr;
    Engine::Label* LabelId = nullptr;
    Engine::Node* GoogleButton = nullptr;
    Engine::Node* AppleButton = nullptr;
    Engine::Node* PanelTest = nullptr; // development sign-ins (editor builds)

    void Show() override;
    void ShowCompleted() override;
    // To the lobby.
    void Hide() override;
    void HideCompleted() override;
    // Straight back to a table, without opening the lobby.
    void Hide2();
    void HideCompleted2();
    void FixedUpdate() override;

    void OnClickLoginGuest();
    void OnClickLoginFacebook();
    void OnClickLoginApple();
    // Apple's answer.
    void OnLogin(const Platform::AppleSignInResult& result);
    // The link could not open or lost its connection while this screen is up.
    void ShowServerOffline();
    void ShowSessionNotice(SessionNotice notice) override;

    std::string FixedGuestNumber = "100000001";

  protected:
    void Build() override;

  private:
    void BuildTestPanel();
};
