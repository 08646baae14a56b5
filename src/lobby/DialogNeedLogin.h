#pragma once
#include "core/Screen.h"

// "This needs a signed-in account": shown to guests for 2 s.
class DialogNeedLogin : public PlainDialog {
  public:
    static DialogNeedLogin* reference;
    DialogNeedLogin() { reference = this; }
    ~DialogNeedLogin() override {
        if (reference == this) reference = nullptr;
    }
    void Show() override;

  protected:
    void Build() override;
};
