#pragma once
#include "core/Screen.h"

class DialogRanking : public LobbyPanel {
  public:
    static DialogRanking* reference;
    DialogRanking() { reference = this; }
    ~DialogRanking() override {
        if (reference == this) reference = nullptr;
    }

  protected:
    void Build() override;
};
