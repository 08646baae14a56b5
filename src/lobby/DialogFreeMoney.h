#pragma once
#include "core/Screen.h"
#include "engine/Widgets.h"

class ChipShower;

// "Free chips received": shows the amount in Label1 under a shower of chips
// and hides itself 3 s after each Show. No timer is cancelled, so the first
// one ends it.
class DialogFreeMoney : public Screen {
  public:
    static DialogFreeMoney* reference;
    DialogFreeMoney() { reference = this; }
    ~DialogFreeMoney() override {
        if (reference == this) reference = nullptr;
    }
    Engine::Label* Label1 = nullptr;
    ChipShower* Shower = nullptr;

    void Show() override;
    bool ClosesOnEscape() const override { return true; }
    void ShowCompleted() override;
    void Hide() override;
    void HideCompleted() override;

  protected:
    void Build() override;
};
