#pragma once
#include "engine/Widgets.h"

#include <cstdint>

// The game-type chooser: four choices and a ten-second countdown. A chooser
// who lets the time run out sends type 1.
class PanelGameTypeSelect : public Engine::Component {
  public:
    static PanelGameTypeSelect* reference;
    PanelGameTypeSelect();
    ~PanelGameTypeSelect() override;

    static constexpr int32_t CountFrom = 10;
    static constexpr int32_t TimeoutType = 1;

    Engine::Node* Panel = nullptr;
    Engine::Label* LabelTimer = nullptr;
    int32_t State = 0;
    float Timer = 0;
    int32_t Count = 0;

    // Starts the countdown from ten with the choices on screen.
    void Show();
    // The first activation shows the chooser by itself too.
    void Start() override;

    void OnClickType1() { Choose(1); }
    void OnClickType2() { Choose(2); }
    void OnClickType3() { Choose(4); }
    void OnClickType4() { Choose(5); }
    // Ends the countdown, closes the choice and sends `gametype`.
    void Choose(int32_t gametype);

  private:
    void Step();
    void StopCountdown();
    static void Send(int32_t gametype);
};
