#pragma once
#include <functional>
#include <string>
#include <vector>

namespace Platform {

enum class ProductType { Consumable, NonConsumable, Subscription };

// A product as the game registers it: its own id, the id the store knows it
// by, and its kind.
struct ProductDefinition {
    std::string Id;
    std::string StoreSpecificId;
    ProductType Type = ProductType::Consumable;
    bool Enabled = true;
};

// A product as the store describes it once initialised.
struct StoreProduct {
    ProductDefinition Definition;
    bool AvailableToPurchase = false;
    std::string LocalizedTitle;
    std::string LocalizedDescription;
    std::string IsoCurrencyCode;
    double LocalizedPrice = 0;
    std::string LocalizedPriceString;
    // Of the last purchase of this product, when the store keeps one.
    std::string TransactionId;
    std::string Receipt;
};

enum class InitializationFailureReason { PurchasingUnavailable, NoProductsAvailable, AppNotKnown, Other };

enum class PurchaseFailureReason {
    PurchasingUnavailable,
    ExistingPurchasePending,
    ProductUnavailable,
    SignatureInvalid,
    UserCancelled,
    PaymentDeclined,
    DuplicateTransaction,
    Unknown
};

struct PurchaseEvent {
    std::string ProductId; // the game's id (ProductDefinition::Id)
    std::string TransactionId;
    std::string Receipt;
};

struct PurchaseFailure {
    std::string ProductId;
    PurchaseFailureReason Reason = PurchaseFailureReason::Unknown;
    std::string StoreErrorCode; // the store's last error code
    std::string Message;        // empty when the store gives none
};

// What the listener tells the store about a successful purchase: Complete
// consumes it at once; Pending keeps it in the store (and hands it out again
// at the next initialisation) until ConfirmPendingPurchase.
enum class PurchaseProcessingResult { Complete, Pending };

// Receives the store's answers, always on the main thread.
class IStoreListener {
  public:
    virtual ~IStoreListener() = default;
    virtual void OnInitialized(const std::vector<StoreProduct>& products) = 0;
    virtual void OnInitializeFailed(InitializationFailureReason reason) = 0;
    virtual PurchaseProcessingResult ProcessPurchase(const PurchaseEvent& purchase) = 0;
    virtual void OnPurchaseFailed(const PurchaseFailure& failure) = 0;
    // The store waits for someone else (a parent, a bank) to settle the
    // purchase; it may still complete later, through ProcessPurchase.
    virtual void OnDeferred(const std::string& productId) = 0;
};

// The phone store's in-app purchasing. Every answer reaches the listener on
// the main thread, never inside the call that asked for it (an implementation
// queues it and hands it out in Deliver, which Services::Deliver calls).
class IStore {
  public:
    virtual ~IStore() = default;
    // Registers the products and starts the initialisation; OnInitialized or
    // OnInitializeFailed follows. The listener must stay valid until
    // RemoveListener (or the store's end).
    virtual void Initialize(const std::vector<ProductDefinition>& products, IStoreListener* listener) = 0;
    // No answer reaches `listener` after this.
    virtual void RemoveListener(IStoreListener* listener) = 0;
    virtual bool IsInitialized() const = 0;
    // The initialised store's product of that id (the game's id); nullptr when none.
    virtual const StoreProduct* FindProduct(const std::string& productId) const = 0;
    virtual void InitiatePurchase(const std::string& productId) = 0;
    virtual void ConfirmPendingPurchase(const std::string& transactionId) = 0;
    // Asks the store to hand out the purchases it still holds; `done` says
    // whether that worked.
    virtual void RestoreTransactions(std::function<void(bool)> done) = 0;
    virtual void Deliver() {}
    // A store that draws in the game window takes its captions from the
    // game's text table (key to text; English without a source). A sink:
    // implementations that draw keep it.
    // NOLINTNEXTLINE(performance-unnecessary-value-param)
    virtual void SetTextSource(std::function<std::string(const std::string& key)> /*texts*/) {}
    // The session ended: a purchase still asking on screen is cancelled and its
    // sheet goes with the session.
    virtual void CloseForSessionEnd() {}
    // The player closed the sheet the store draws in the game window (Escape):
    // the purchase asking there is cancelled, as its Cancel button would.
    virtual void CancelSheet() {}
};

const char* ToString(InitializationFailureReason reason);
const char* ToString(PurchaseFailureReason reason);
const char* ToString(ProductType type);
// The reason named by its ToString text; false when the name is unknown.
bool ParseInitializationFailure(const std::string& name, InitializationFailureReason* out);
bool ParsePurchaseFailure(const std::string& name, PurchaseFailureReason* out);

} // namespace Platform
