#pragma once
#include "engine/Node.h"
#include "engine/Widgets.h"
#include "platform/Store.h"

#include <array>
#include <deque>
#include <string>
#include <vector>

// The chip packs sold through the phone's store. At creation it registers the
// product table with the store and starts its initialisation; the shop's pack
// buttons start purchases one at a time, and a completed purchase is
// confirmed to the web service (which credits the chips). The store's answers
// arrive on the main thread. Status messages go to the shop's textLog.
//
// Confirmations wait in the prefs until the web service has answered them
// (see PurchaseConfirmations): each goes out once the link is open, again on
// every new connection, and again after ResendSeconds without an answer; a
// purchase completed while the link is down goes out as soon as it is up,
// even after a restart. The service answers every confirmation with
// "GOOGLEPLAYBUY", in the order they were sent, and credits one purchase
// once however often it hears of it.
class IAPManager : public Engine::Component, public Platform::IStoreListener {
  public:
    static IAPManager* reference;
    IAPManager();
    ~IAPManager() override;
    IAPManager(const IAPManager&) = delete;
    IAPManager& operator=(const IAPManager&) = delete;

    static constexpr const char* CHIP90BAHT = "com.brindle.harlowpine.baht90";
    static constexpr const char* CHIP150BAHT = "com.brindle.harlowpine.baht150";
    static constexpr const char* CHIP300BAHT = "com.brindle.harlowpine.baht300";

    // One row of the product table: the store's product id, its Google Play
    // id, the pack button and the canonical id reported to the web service.
    struct ProductRow {
        const char* Id;
        const char* GooglePlayId;
        const char* Canonical;
    };
    static const std::array<ProductRow, 3>& Products();
    // The canonical id of a purchased product ("" for an unknown one); the App
    // Store ids "com.brindle.harlowpine.chiptype1..3" map like the packs.
    static std::string CanonicalId(const std::string& productId);

    // The store controller once initialised; null until then.
    Platform::IStore* m_Controller = nullptr;
    bool m_IsGooglePlayStoreSelected = false;
    bool m_IsSamsungAppsStoreSelected = false;
    bool m_PurchaseInProgress = false;
    bool Testing = false;
    bool canBuy = true;
    bool isInit = false;
    // The shop's status line (set by the shop when it builds).
    Engine::Label* textLog = nullptr;
    Engine::Node* TextLogObject = nullptr;

    // The pack buttons; they do nothing at all while GooglePlayEnable is 0.
    void OnclickGoogle_chiptype1() { OnPackButton("90Baht"); }
    void OnclickGoogle_chiptype2() { OnPackButton("150Baht"); }
    void OnclickGoogle_chiptype3() { OnPackButton("300Baht"); }
    void OnclickApple_chiptype1() { OnPackButton("com.brindle.harlowpine.chiptype1"); }
    void OnclickApple_chiptype2() { OnPackButton("com.brindle.harlowpine.chiptype2"); }
    void OnclickApple_chiptype3() { OnPackButton("com.brindle.harlowpine.chiptype3"); }
    void PurchaseButtonClick(const std::string& productID);

    void RestoreButtonClick();
    bool NeedRestoreButton() const;
    void OnTransactionsRestored(bool success);

    // Platform::IStoreListener
    void OnInitialized(const std::vector<Platform::StoreProduct>& products) override;
    void OnInitializeFailed(Platform::InitializationFailureReason reason) override;
    Platform::PurchaseProcessingResult ProcessPurchase(const Platform::PurchaseEvent& purchase) override;
    void OnPurchaseFailed(const Platform::PurchaseFailure& failure) override;
    void OnDeferred(const std::string& productId) override;

    // Sends the waiting confirmations while the web-service link is open.
    void Update() override;
    double NextDue() const override;
    // The web service has answered the oldest confirmation sent on this
    // connection and not answered yet; `credited` is its verdict.
    void OnConfirmationAnswered(bool credited);
    // Seconds without an answer after which the waiting confirmations are sent again.
    static constexpr float ResendSeconds = 30;
    // The prefs key of the player who started the last purchase.
    static constexpr const char* BuyerPrefsKey = "PurchaseBuyer";
    // The confirmation text of a purchase, as the web service reads it.
    static std::string ConfirmationText(const std::string& facebookId, const std::string& productId,
                                        const std::string& localDateTime);

  private:
    void OnPackButton(const std::string& productId);
    // Shows `text` in the status line; `reveal` also shows the line itself.
    void SetLog(const std::string& text, bool reveal);
    void SendConfirmations();
    void Send(const std::string& text);
    // Whom a purchase handed out now is confirmed for: the signed-in player,
    // else the one who started the last purchase; empty when neither is known.
    static std::string Buyer();

    Platform::IStore* mStore = nullptr;
    // The web-service connection the confirmations went out on; 0 while the link is not open.
    unsigned mConnection = 0;
    // Confirmations sent on that connection and not answered yet, in the order sent.
    std::deque<std::string> mAwaiting;
    // When a confirmation last went out or was answered.
    double mLastProgress = 0;
    // Purchases handed out while nobody was known to credit them.
    std::vector<Platform::PurchaseEvent> mWaitingForBuyer;
};
