#pragma once
#include "core/Screen.h"

// "There is no bonus for this code": shown for 2 s.
class DialogFreeBonusNo : public PlainDialog {
  public:
    static DialogFreeBonusNo* reference;
    DialogFreeBonusNo() { reference = this; }
    ~DialogFreeBonusNo() override {
        if (reference == this) reference = nullptr;
    }
    static constexpr double HideAfter = 2;
    void Show() override;

  protected:
    void Build() override;
};
