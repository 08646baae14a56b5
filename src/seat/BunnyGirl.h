#pragma once
#include "engine/Widgets.h"

// The dealer's eyes: resting on picture 1 for a little over 3 s, then
// through pictures 2, 3 and 2 a tenth of a second each, and back.
class BunnyGirl : public Engine::Component {
  public:
    Engine::Node* Eye1 = nullptr;
    Engine::Node* Eye2 = nullptr;
    Engine::Node* Eye3 = nullptr;
    int32_t State = 0;
    float Time1 = 0;

    void OnAttached() override;
    void Update() override;
    double NextDue() const override;
    // Builds the dealer figure's three eye pictures on `dealer` and animates them.
    static BunnyGirl* Attach(Engine::Node* dealer);

  private:
    void ShowOnly(Engine::Node* eye);
};
