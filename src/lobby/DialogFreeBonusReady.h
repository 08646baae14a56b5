#pragma once
#include "core/Screen.h"

// "This bonus has already been taken": shown for 2 s.
class DialogFreeBonusReady : public PlainDialog {
  public:
    static DialogFreeBonusReady* reference;
    DialogFreeBonusReady() { reference = this; }
    ~DialogFreeBonusReady() override {
        if (reference == this) reference = nullptr;
    }
    static constexpr double HideAfter = 2;
    void Show() override;

  protected:
    void Build() override;
};
