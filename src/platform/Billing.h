#pragma once
#include <cstdint>
#include <ctime>
#include <functional>
#include <map>
#include <string>

namespace Platform {

// What the carrier-billing SDK reports: text keys and values.
using BillingResult = std::map<std::string, std::string>;

struct CarrierBillingCallbacks {
    std::function<void(const BillingResult&)> OnError;
    std::function<void(const BillingResult&)> OnEvent;
    std::function<void(const BillingResult&)> OnPurchase;
};

// A carrier-billing SDK (it exists on Android phones only). The callbacks
// arrive on the main thread.
class ICarrierBilling {
  public:
    virtual ~ICarrierBilling() = default;
    virtual void SetCallbacks(CarrierBillingCallbacks callbacks) = 0;
    // The SDK's initialisation: the partner's id and secret key, the
    // progress maximum, a flag the game always sets, the language's name.
    virtual void Init(const std::string& partnerId, const std::string& secretKey, int32_t progressMax,
                      bool flag, const std::string& language) = 0;
    // A new id for the next purchase (see TransactionIdAt).
    virtual std::string NewTransactionId() = 0;
    virtual void Purchase(const std::string& transactionId, const std::string& userId,
                          const std::string& priceId) = 0;
    virtual void Deliver() {}
};

// A transaction id: the local time as year (4 digits), month, day, hour,
// minute and second (2 digits each) and milliseconds (6 digits, zero-padded),
// with nothing between them.
std::string TransactionIdAt(const std::tm& local, int milliseconds);

} // namespace Platform
