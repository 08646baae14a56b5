/*
 * Stores what the game passes to carrier billing and lets a test answer in the SDK's place. The
 * game registers its callbacks and makes its calls, which only fill lists; the test then fires
 * Error, Event or Purchased by hand. Callbacks must be registered before that.
 */
#pragma once
#include "platform/Billing.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace Platform {

// Test double of the carrier-billing SDK: records the calls; the test plays
// the SDK's callbacks.
class FakeCarrierBilling : public ICarrierBilling {
  public:
    struct InitCall {
        std::string PartnerId, SecretKey;
        int32_t ProgressMax = 0;
        bool Flag = false;
        std::string Language;
    };
    struct PurchaseCall {
        std::string TransactionId, UserId, PriceId;
    };

    void SetCallbacks(CarrierBillingCallbacks callbacks) override {
        // A later registration replaces the earlier callbacks; the count shows a test that it
        // happened more than once.
        ++CallbackRegistrations;
        Callbacks = std::move(callbacks);
    }
    void Init(const std::string& partnerId, const std::string& secretKey, int32_t progressMax, bool flag,
              const std::string& language) override {
        Inits.push_back({partnerId, secretKey, progressMax, flag, language});
    }
    // Returns the same id on each call until the test changes NextTransactionId.
    std::string NewTransactionId() override { return NextTransactionId; }
    void Purchase(const std::string& transactionId, const std::string& userId,
                  const std::string& priceId) override {
        Purchases.push_back({transactionId, userId, priceId});
    }

    void Error(const BillingResult& r) { Need(Callbacks.OnError)(r); }
    void Event(const BillingResult& r) { Need(Callbacks.OnEvent)(r); }
    void Purchased(const BillingResult& r) { Need(Callbacks.OnPurchase)(r); }

    int CallbackRegistrations = 0;
    CarrierBillingCallbacks Callbacks;
    std::vector<InitCall> Inits;
    std::vector<PurchaseCall> Purchases;
    std::string NextTransactionId = "20240102030405000006";

  private:
    // Turns an unset callback into an exception that says what is missing, instead of
    // std::bad_function_call.
    static const std::function<void(const BillingResult&)>&
    Need(const std::function<void(const BillingResult&)>& f) {
        if (!f) throw std::logic_error("FakeCarrierBilling: no callback registered");
        return f;
    }
};

} // namespace Platform
