#pragma once
#include "engine/Node.h"

#include <array>

// The shop's channel tabs: tab 1 the phone store's packs, 2 One-2-Call,
// 3 TrueMoney, 4 MOL Points (Panel5 is never shown by a tab). The pay buttons
// inside the tabs start the web-page top-up of their channel.
class ButtonMoneyRefill : public Engine::Component {
  public:
    ButtonMoneyRefill() { RunWhenInactive = true; }

    Engine::Node* Panel1 = nullptr;
    Engine::Node* Panel2 = nullptr;
    Engine::Node* Panel3 = nullptr;
    Engine::Node* Panel4 = nullptr;
    Engine::Node* Panel5 = nullptr;
    Engine::Node* ButtonActiveGooglePlay = nullptr;
    Engine::Node* ButtonActiveAIS = nullptr;
    Engine::Node* ButtonActiveTrueMoney = nullptr;
    Engine::Node* ButtonActiveMOL = nullptr;
    Engine::Node* ButtonActiveApple = nullptr;

    void OnClick1() { SwitchTo(1); }
    void OnClick2() { SwitchTo(2); }
    void OnClick3() { SwitchTo(3); }
    void OnClick4() { SwitchTo(4); }
    void DisableAll();
    void OnClickOne2Call();
    void OnClickTrueMoney();
    void OnClickMOL();

  private:
    void SwitchTo(int tab);
};
