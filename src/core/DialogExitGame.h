#pragma once
#include "core/Screen.h"

// Asks whether to end the application.
class DialogExitGame : public PlainDialog {
  public:
    static DialogExitGame* reference;
    DialogExitGame() { reference = this; }
    ~DialogExitGame() override {
        if (reference == this) reference = nullptr;
    }
    void OnClickYes();
    void OnClickNo();
    // The lobby's exit control: the Back-key steps.
    void OnClickExit();
    // The dialog's own buttons: "yes" ends without the cue, "no" hides a second later.
    void ButtonExitGameYes();
    void ButtonExitGameNo();

  protected:
    void Build() override;

  private:
    void StartExitEvent();
};
