#pragma once
#include "core/Screen.h"

class DialogRoom : public LobbyPanel {
  public:
    static DialogRoom* reference;
    DialogRoom() { reference = this; }
    ~DialogRoom() override {
        if (reference == this) reference = nullptr;
    }
    // The room list plays the button cue when it opens.
  protected:
    void PlayShowCue() override;

  public:
  protected:
    void Build() override;
};
