#pragma once
#include "core/Screen.h"

// The lobby's top bar: the player's summary and the entries that open the
// lobby panels. Showing it opens the web-service link; hiding it closes it.
class DialogTopBar : public Screen {
  public:
    static DialogTopBar* reference;
    DialogTopBar() { reference = this; }
    ~DialogTopBar() override {
        if (reference == this) reference = nullptr;
    }
    void Show() override;
    void Hide() override;
    // Opens lobby panel n (2 profile, 6 rules document, ...).
    void SetActiveDialog(int n);
    void OnClickRule() { SetActiveDialog(6); }
    // The lobby's exit control.
    void ClickTest();

  protected:
    void Build() override;
};
