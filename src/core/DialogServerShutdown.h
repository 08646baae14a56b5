#pragma once
#include "core/Screen.h"

// The server-shutdown notice. The commands that call Show leave it hidden:
// Show and Hide change nothing.
class DialogServerShutdown : public PlainDialog {
  public:
    static DialogServerShutdown* reference;
    DialogServerShutdown() { reference = this; }
    ~DialogServerShutdown() override {
        if (reference == this) reference = nullptr;
    }
    void Show() override {}
    void Hide() override {}
    void ShowCompleted() override { IsShowing = true; }
    void HideCompleted() override;

  protected:
    void Build() override;
};
