#pragma once
#include "platform/Prefs.h"
#include "platform/Store.h"

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Engine {
class Node;
}

namespace Platform {

// The phone store's stand-in on the desktop, for development and demos; it
// charges nothing. It knows every product registered with it (the price in
// baht is the number in the product's id) and initialises at the next
// Deliver, or fails with the reason that the [store] setting InitFailure
// names ("PurchasingUnavailable", "NoProductsAvailable", "AppNotKnown",
// "Other").
//
// A purchase shows the store sheet in the game window: a modal node tree
// "StoreSheet" under the scene root with the product, its price and the
// buttons Buy, Cancel and Later. Buy completes the purchase, or fails it with
// the reason the setting PurchaseFailure names; Cancel fails it as
// UserCancelled; Later defers it, and the deferred purchase completes
// DeferSeconds (default 10) later. Every answer reaches the listener from
// Deliver, on the main thread.
//
// Like a phone's store it keeps the transactions it has not finished, a
// purchase the game has not answered "complete" for and a deferred one, in
// the prefs (under PrefsKey) before it tells the game of them, and hands them
// out again after the next initialisation: a client ended at any moment
// loses no purchase. A deferred purchase whose time has come while the client
// was not running completes then.
class DesktopStore : public IStore {
  public:
    static constexpr const char* PrefsKey = "DesktopStoreTransactions";

    // Without prefs the transactions live only as long as the store.
    explicit DesktopStore(std::map<std::string, std::string> settings, IPrefs* prefs = nullptr);
    ~DesktopStore() override;
    DesktopStore(const DesktopStore&) = delete;
    DesktopStore& operator=(const DesktopStore&) = delete;

    void Initialize(const std::vector<ProductDefinition>& products, IStoreListener* listener) override;
    void RemoveListener(IStoreListener* listener) override;
    bool IsInitialized() const override { return mInitialized; }
    const StoreProduct* FindProduct(const std::string& productId) const override;
    void InitiatePurchase(const std::string& productId) override;
    void ConfirmPendingPurchase(const std::string& transactionId) override;
    void RestoreTransactions(std::function<void(bool)> done) override;
    void Deliver() override;
    // Keys StoreSheetName, StoreSheetNote, StoreBuy, StorePayLater, StoreCancel, StorePackTitle
    // ("{baht}" the pack's price), StorePackText.
    void SetTextSource(std::function<std::string(const std::string& key)> texts) override {
        mTexts = std::move(texts);
    }
    void CloseForSessionEnd() override { Cancel(); }
    void CancelSheet() override { Cancel(); }

    // The sheet's three buttons.
    void Buy();
    void Cancel();
    void Later();
    bool SheetShowing() const { return !mSheetProduct.empty(); }
    // Purchases completed but not yet confirmed by the game.
    size_t PendingPurchases() const;
    // Purchases deferred and not settled yet.
    size_t DeferredPurchases() const { return mPending.size() - PendingPurchases(); }

    static constexpr const char* SheetName = "StoreSheet";

  private:
    std::string Setting(const std::string& key) const;
    void ShowSheet(const StoreProduct& product);
    void CloseSheet();
    // A transaction not finished yet.
    struct Held {
        PurchaseEvent Purchase;
        bool Deferred = false;
        // A deferred one settles at this wall-clock time, in ms since the epoch.
        long long DueMs = 0;
    };
    PurchaseEvent NewTransaction(const std::string& productId);
    void Complete(const std::string& productId);
    // The deferred transaction completes (when it is still held and deferred).
    void Settle(const std::string& transactionId);
    void SettleIn(const std::string& transactionId, double seconds);
    // Tells the listener of a completed transaction at the next Deliver.
    void Announce(const std::string& transactionId);
    void Fail(const std::string& productId, PurchaseFailureReason reason, const std::string& message);
    // Hands `answer` to the listener at the next Deliver.
    void Queue(std::function<void()> answer);
    double DeferSeconds() const;
    void Load();
    void SaveHeld();

    // The caption of `key`, now and after a language switch.
    std::function<std::string()> Caption(const std::string& key, const std::string& english) const;
    // A pack's title (StorePackTitle) or description (StorePackText) in the game's language now.
    std::string PackText(const std::string& key, const StoreProduct& product) const;

    std::map<std::string, std::string> mSettings;
    std::function<std::string(const std::string& key)> mTexts;
    IPrefs* mPrefs = nullptr;
    IStoreListener* mListener = nullptr;
    bool mInitialized = false;
    mutable std::vector<StoreProduct> mProducts; // named anew in the language of each look-up
    std::map<std::string, Held> mPending;        // by transaction id
    std::string mSheetProduct;                   // the product on the sheet; empty when none
    std::deque<std::function<void()>> mQueued;
    int mTransactions = 0;
    // Lets a deferred settlement know whether the store still exists.
    std::shared_ptr<bool> mAlive = std::make_shared<bool>(true);
};

} // namespace Platform
