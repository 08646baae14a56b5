#pragma once
#include "engine/Widgets.h"

#include <array>
#include <cstdint>

// The announced game type: one caption per type 1..5, and caption 0 for the
// notice that the last card is being turned.
class PanelGameTypeResult : public Engine::Component {
  public:
    static PanelGameTypeResult* reference;
    PanelGameTypeResult();
    ~PanelGameTypeResult() override;

    Engine::Node* Panel = nullptr;
    // LabelType0 .. LabelType5
    std::array<Engine::Label*, 6> LabelType{};

    // Hides every caption; then shows the one of `gametype` when there is one (1..5).
    void ShowType(int32_t gametype);
    void HideCaptions();
    // Two seconds later the captions and the panel hide.
    void AutoHide();
    // The notice that the last card is being turned: the panel with caption 0, hiding itself.
    void ShowLastCardNotice();
};
