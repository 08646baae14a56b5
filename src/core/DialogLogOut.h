/*
 * Declares the sign-out question, reachable through one static reference.
 */
#pragma once
#include "core/Screen.h"

// Asks whether to sign out.
class DialogLogOut : public PlainDialog {
  public:
    static DialogLogOut* reference;
    DialogLogOut() { reference = this; }
    // Clears the reference only if it still points here, so a newer dialog keeps its own.
    ~DialogLogOut() override {
        if (reference == this) reference = nullptr;
    }
    void OnClickYes();
    void OnClickNo();

  protected:
    void Build() override;
};
