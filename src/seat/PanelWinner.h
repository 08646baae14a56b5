/*
 * Declares a win screen whose latest instance is reachable through a static pointer.
 */
#pragma once
#include "core/Money.h"
#include "core/Screen.h"
#include "engine/Widgets.h"

// The banner that tells the local player how much they won.
class PanelWinner : public Screen {
  public:
    static PanelWinner* reference;
    PanelWinner() { reference = this; }
    ~PanelWinner() override {
        // A newer panel may already have taken the pointer, so an older one clears it only while
        // it is still the one named.
        if (reference == this) reference = nullptr;
    }
    Engine::Node* BG = nullptr;
    Engine::Label* LableMoney = nullptr;

    using Screen::Show;
    void Show(int64_t money);
    void Hide() override;
    static std::string ConvertMoney(int64_t v) { return FormatMoney(v, MoneyFormat::Grouped); }

  protected:
    void Build() override;
};
