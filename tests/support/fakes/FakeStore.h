/*
 * Stands in for a purchase store: calls from the game are recorded in public vectors, and the test
 * plays the store's side through calls such as CompleteInit() and CompletePurchase(), which call
 * the listener directly. Initialize() has to come first, since it supplies both the listener and
 * the product list. The Initialized flag gates product lookup; CompleteInit() raises it and
 * FailInit() lowers it.
 */
#pragma once
#include "platform/Store.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace Platform {

// Test double of the phone store: records what the game asks; the test
// answers, and the answer reaches the listener at once (as the real store's
// Deliver would hand it out).
class FakeStore : public IStore {
  public:
    void Initialize(const std::vector<ProductDefinition>& products, IStoreListener* listener) override {
        Registered.push_back(products);
        Listener = listener;
    }
    void RemoveListener(IStoreListener* listener) override {
        // A listener that has since been replaced cannot unhook its successor.
        if (Listener == listener) Listener = nullptr;
    }
    bool IsInitialized() const override { return Initialized; }
    const StoreProduct* FindProduct(const std::string& productId) const override {
        if (!Initialized) return nullptr;
        // The returned pointer goes into Products, so the next CompleteInit(), which rebuilds that
        // vector, makes it invalid.
        for (const auto& p : Products)
            if (p.Definition.Id == productId) return &p;
        return nullptr;
    }
    void InitiatePurchase(const std::string& productId) override { Purchases.push_back(productId); }
    void ConfirmPendingPurchase(const std::string& transactionId) override {
        Confirmed.push_back(transactionId);
    }
    // The callback is kept, not called; the test takes it from Restores and calls it with the
    // result it wants.
    void RestoreTransactions(std::function<void(bool)> done) override { Restores.push_back(std::move(done)); }

    // The store's answers. Each throws when no listener is registered.
    // Every product registered last, available, priced by its number.
    void CompleteInit() {
        Products.clear();
        if (!Registered.empty())
            for (const auto& d : Registered.back()) {
                StoreProduct p;
                p.Definition = d;
                p.AvailableToPurchase = true;
                // A product with the id "100" becomes "100 pack" at "THB 100".
                p.LocalizedTitle = d.Id + " pack";
                p.LocalizedPriceString = "THB " + d.Id;
                p.IsoCurrencyCode = "THB";
                Products.push_back(p);
            }
        // Set before the callback so that the listener can already use FindProduct() inside
        // OnInitialized(). With no listener, Need() throws only after the products and the flag
        // have been set.
        Initialized = true;
        Need().OnInitialized(Products);
    }
    void FailInit(InitializationFailureReason reason) {
        Initialized = false;
        Need().OnInitializeFailed(reason);
    }
    PurchaseProcessingResult CompletePurchase(const std::string& productId,
                                              const std::string& transactionId = "T1",
                                              const std::string& receipt = "receipt") {
        // The listener's verdict goes back to the test; a confirmation made later shows up in
        // Confirmed.
        return Need().ProcessPurchase({productId, transactionId, receipt});
    }
    void FailPurchase(const PurchaseFailure& failure) { Need().OnPurchaseFailed(failure); }
    void DeferPurchase(const std::string& productId) { Need().OnDeferred(productId); }

    bool Initialized = false;
    IStoreListener* Listener = nullptr;
    std::vector<std::vector<ProductDefinition>> Registered;
    std::vector<StoreProduct> Products;
    std::vector<std::string> Purchases;
    std::vector<std::string> Confirmed;
    std::vector<std::function<void(bool)>> Restores;

  private:
    IStoreListener& Need() {
        if (!Listener) throw std::logic_error("FakeStore: no listener");
        return *Listener;
    }
};

} // namespace Platform
