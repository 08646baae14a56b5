#pragma once
#include "core/Screen.h"

class DialogShop : public LobbyPanel {
  public:
    static DialogShop* reference;
    DialogShop() { reference = this; }
    ~DialogShop() override {
        if (reference == this) reference = nullptr;
    }

  protected:
    void Build() override;
};
