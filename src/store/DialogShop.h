#pragma once
#include "core/Screen.h"

#include <string>

class ButtonMoneyRefill;

// The chip shop, opened from the lobby top bar. Its tabs (ButtonMoneyRefill)
// offer the packs of the phone's store (IAPManager) and top-up through
// One-2-Call, TrueMoney and MOL Points or Zest cards (TopUp); the carrier
// and wallet tabs are offered from level 2 or after five games.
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
    // A store error notice; nothing shows it.
    Engine::Node* PanelStoreError = nullptr;
    // The notice that a top-up channel is closed (3 s).
    Engine::Node* PanelMOLError = nullptr;
    // The carrier and wallet tabs.
    Engine::Node* ButtonAIS = nullptr;
    Engine::Node* ButtonTRUE = nullptr;
    Engine::Node* ButtonMOL = nullptr;
    // The channel marks on the tabs (artwork only).
    Engine::Node* ButtonAISSeleted = nullptr;
    Engine::Node* ButtonTRUESeleted = nullptr;
    Engine::Node* ButtonMOLSeleted = nullptr;
    Engine::Node* ButtonGoogleSeleted = nullptr;
    // The store packs for Google Play and for the App Store.
    Engine::Node* GooglePanel = nullptr;
    Engine::Node* ApplePanel = nullptr;
    ButtonMoneyRefill* MoneyRefill = nullptr;
    bool ListnersAdded = false;

    void Show() override;

    // Deactivates `panel` after 3 s.
    void StartHide(Engine::Node* panel);
    // Shows the restart notice for its 3 s.
    void ShowRestartNotice();
    // Shows the closed-channel notice for its 3 s.
    void ShowChannelClosed();
    // The carrier and wallet channels are offered from level 2 or after five games.
    static bool OffersTopUpChannels();

    // Store hooks; the App Store route is not settled, so they do nothing.
    void Purchase(const std::string& sku);
    void Consume(const std::string& sku);
    void UpdateStoreData();
    void initGooglePlayStore() { ListnersAdded = true; }
    // Fills the packs' titles and prices from the store once it knows them.
    void RefreshPrices();

  protected:
    void Build() override;
    void OnOpened() override;

  private:
    void BuildTabs(Engine::Node* box);
    void BuildStorePanel(Engine::Node* panel);
    void BuildPacks(Engine::Node* parent, bool apple);
    void BuildChannelPanel(Engine::Node* panel, const std::string& key, const std::string& logo, int channel);
    void BuildMolPanel(Engine::Node* panel);
    void BuildSteps(Engine::Node* parent);
    void BuildSpares(Engine::Node* panel);
    Engine::Node* BuildNotice(Engine::Node* parent, const std::string& name, const std::string& titleKey,
                              const std::string& textKey, const std::string& sprite);
};
