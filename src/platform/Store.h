#pragma once
#include <functional>
#include <string>
#include <vector>

namespace Platform {

struct StoreInitResult {
    bool Ok = false;
    std::string Error;
    std::vector<std::string> Products; // the ids the store knows
};

struct PurchaseResult {
    bool Ok = false;
    bool Cancelled = false;
    std::string Error;
    std::string ProductId;
    std::string Receipt;
    std::string TransactionId;
};

// The phone store's in-app purchasing. Callbacks arrive on the main thread.
// A successful purchase stays pending in the store until ConfirmPending (the
// game calls it once the server has credited the chips).
class IStore {
  public:
    virtual ~IStore() = default;
    virtual void Init(const std::vector<std::string>& productIds,
                      std::function<void(const StoreInitResult&)> done) = 0;
    virtual bool IsInitialized() const = 0;
    virtual void Purchase(const std::string& productId, std::function<void(const PurchaseResult&)> done) = 0;
    virtual void ConfirmPending(const std::string& transactionId) = 0;
    void Finish(const std::string& transactionId) { ConfirmPending(transactionId); }
    virtual void Deliver() {}
};

} // namespace Platform
