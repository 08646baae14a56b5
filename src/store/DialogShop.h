#pragma once
#include "core/Screen.h"

#include <string>

class DialogShop : public LobbyPanel {
  public:
    static DialogShop* reference;
    DialogShop() { reference = this; }
    ~DialogShop() override {
        if (reference == this) reference = nullptr;
    }

    // The store's product ids of the three packs the web service may offer.
    static constexpr const char* CHIP30BAHT = "com.brindle.harlowpine.baht30";
    static constexpr const char* CHIP50BAHT = "com.brindle.harlowpine.baht50";
    static constexpr const char* CHIP100BAHT = "com.brindle.harlowpine.baht100";

    // The notice after a completed purchase. It is not inside the shop's
    // panel: the session ends as it shows, and it must still be seen over the
    // sign-in screen for its 3 s.
    Engine::Node* PanelReStart = nullptr;

    // Deactivates `panel` after 3 s.
    void StartHide(Engine::Node* panel);
    // Shows the restart notice for its 3 s.
    void ShowRestartNotice();
    // Store hooks.
    void Purchase(const std::string& sku);

  protected:
    void Build() override;
};
