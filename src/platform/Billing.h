#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>

namespace Platform {

struct BillingResult {
    bool Ok = false;
    bool Cancelled = false;
    std::string Error;
    std::string TransactionId;
    std::map<std::string, std::string> Fields; // whatever else the SDK reported
};

// A carrier-billing SDK. Callbacks arrive on the main thread.
class ICarrierBilling {
  public:
    virtual ~ICarrierBilling() = default;
    virtual void Init(std::function<void(const BillingResult&)> done) = 0;
    virtual void StartPayment(const std::string& carrier, const std::string& productCode, int64_t amount,
                              std::function<void(const BillingResult&)> done) = 0;
    virtual void Deliver() {}
};

} // namespace Platform
