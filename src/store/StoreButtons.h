#pragma once
#include "core/ButtonComponent.h"

#include <cstdint>
#include <string>

// An App Store pack button. While AppStoreReady is set it takes one click
// every 3 s (the global AppStoreClickTime) and records its time; how the App Store route should buy is not
// settled, so it sends nothing.
class ButtonAppStore : public ButtonComponent {
  public:
    int32_t Type = 0;
    void OnClick() override;
};

// A carrier-billing price button. Which control starts a carrier-billing
// purchase is not settled, so its click does nothing.
class ButtonEasy2Pay : public ButtonComponent {
  public:
    std::string Baht;
    void OnClick() override {}
};

// The web service's pack check: while GooglePlayEnable is not 0, asks the
// web service whether pack Type (30, 50 or 100) can be bought.
class ButtonGooglePlay : public ButtonComponent {
  public:
    int32_t Type = 0;
    void OnClick() override;
};

// A stand-alone MOL Points top-up button: the channel's payment page, then the
// end of the session (closing the room list, the shop, the profile and the
// rules document first).
class ButtonMOL : public ButtonComponent {
  public:
    void OnClick() override;
};

// A stand-alone One-2-Call top-up button: the channel's payment page, then the
// end of the session (closing the room list, the shop, the profile and the
// rules document first).
class ButtonOne2Call : public ButtonComponent {
  public:
    void OnClick() override;
};

// Sends the top-up code typed into InputSMS to the game server; nothing is
// checked and no answer is awaited.
class ButtonSMS : public ButtonComponent {
  public:
    Engine::TextInput* InputSMS = nullptr;
    void OnClick() override;
};

// A stand-alone TrueMoney top-up button: the channel's payment page, then the
// end of the session (closing the room list, the shop, the profile and the
// rules document first).
class ButtonTrueMoney : public ButtonComponent {
  public:
    void OnClick() override;
};

// A stand-alone Zest card top-up button: the channel's payment page, then the
// end of the session (closing the room list, the shop, the profile and the
// rules document first).
class ButtonZest : public ButtonComponent {
  public:
    void OnClick() override;
};
