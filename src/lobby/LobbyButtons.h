#pragma once
#include "core/ButtonComponent.h"

#include <cstdint>
#include <string>

namespace Engine {
class Node;
}

// Opens the bonus-code entry with "0" in the field.
class ButtonBonus : public ButtonComponent {
  public:
    Engine::Node* Panel = nullptr;
    Engine::TextInput* InputCode = nullptr;
    void OnClick() override;
};

// Closes the bonus-code entry.
class ButtonCancelCode : public ButtonComponent {
  public:
    Engine::Node* Panel = nullptr;
    void OnClick() override;
};

// Drops the game-server link.
class ButtonDisconnect : public ButtonComponent {
  public:
    void OnClick() override;
};

// Opens the rules document.
class ButtonDocument : public ButtonComponent {
  public:
    void OnClick() override;
};

// Sends the typed bonus code (an empty one or "0" is not sent and the entry
// stays open), puts "0" back and closes the entry. The web service's answer
// opens one of the bonus dialogs later.
class ButtonEnterCode : public ButtonComponent {
  public:
    Engine::Node* Panel = nullptr;
    Engine::TextInput* InputCode = nullptr;
    void OnClick() override;
};

// Drops the game-server link and ends the application at once.
class ButtonExit : public ButtonComponent {
  public:
    void OnClick() override;
};

// Opens a ranking row's player on Facebook in the system browser.
class ButtonFacebookOpen : public ButtonComponent {
  public:
    // The identity of the row the button sits on.
    std::string FacebookId;
    void OnClick() override;
};

// A second control of the name-hiding setting: flips it and plays the pop-up
// cue (the profile's switch is not redrawn).
class ButtonHideRealName : public ButtonComponent {
  public:
    void OnClick() override { OnChangeToggle(); }
    void OnChangeToggle();
};

// Signs in with a set identity (a development control).
class ButtonLogin : public ButtonComponent {
  public:
    std::string id;
    std::string namefb;
    void OnClick() override;
};

// Signs in with an identity typed into two inputs.
class ButtonLoginCustom : public ButtonComponent {
  public:
    Engine::TextInput* id = nullptr;
    Engine::TextInput* namefb = nullptr;
    void OnClick() override;
};

// Starts the Facebook sign-in once per visit of the sign-in screen.
class ButtonLoginFacebook : public ButtonComponent {
  public:
    void OnClick() override;
};

// Signs in as the fixed guest "AD" + Number (a development control).
class ButtonLoginGuest : public ButtonComponent {
  public:
    std::string Number = "100000001";
    void OnClick() override;
};

// As ButtonLogin, without the waiting indicator.
class ButtonLoginTest : public ButtonComponent {
  public:
    std::string id;
    std::string namefb;
    void OnClick() override;
};

// Closes the sign-in screen's server-full or server-shutdown notice.
class ButtonServerFull : public ButtonComponent {
  public:
    Engine::Node* Panel = nullptr;
    void OnClick() override;
};

// Opens the store page of sibling game 0 or 1.
class ButtonServerInter : public ButtonComponent {
  public:
    int32_t ButtonType = 0;
    void OnClick() override;
};

// Closes the server-offline notice and opens the fan page.
class ButtonServerOffline : public ButtonComponent {
  public:
    Engine::Node* Panel = nullptr;
    void OnClick() override;
};

// Opens this game's home-edition store page.
class ButtonServerThai : public ButtonComponent {
  public:
    void OnClick() override;
};

// Shares a picture of the game; members only, once per 5 s.
class ButtonShareFB : public ButtonComponent {
  public:
    void OnClick() override;
};

// Asks the top bar for lobby panel Type (see DialogTopBar::SetActiveDialog).
class ButtonTopBar : public ButtonComponent {
  public:
    int32_t Type = 0;
    void OnClick() override;
};

// A tab of the ranking screen: every row goes, then Type 0 selects the chips
// list and Type 1 the level list (the highlights Tab1 and Tab2 follow) and
// asks the web service for it. Any other Type only removes the rows.
class ButtonTopRank : public ButtonComponent {
  public:
    int32_t Type = 0;
    Engine::Node* Tab1 = nullptr;
    Engine::Node* Tab2 = nullptr;
    void OnClick() override;
};

// The old-version notice's button: leaves for the store page and ends the game.
class ButtonUpdateVersion : public ButtonComponent {
  public:
    Engine::Node* Panel = nullptr;
    void OnClick() override;
};
