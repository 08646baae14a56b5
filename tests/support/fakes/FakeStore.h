#pragma once
#include "platform/Store.h"

#include <deque>
#include <stdexcept>

namespace Platform {

class FakeStore : public IStore {
  public:
    void Init(const std::vector<std::string>& productIds,
              std::function<void(const StoreInitResult&)> done) override {
        InitProducts.push_back(productIds);
        mInits.push_back(std::move(done));
    }
    bool IsInitialized() const override { return Initialized; }
    void Purchase(const std::string& productId, std::function<void(const PurchaseResult&)> done) override {
        Purchases.push_back(productId);
        mPurchases.push_back(std::move(done));
    }
    void ConfirmPending(const std::string& transactionId) override { Confirmed.push_back(transactionId); }

    void CompleteInit(const StoreInitResult& result) {
        auto done = Take(mInits);
        Initialized = result.Ok;
        if (done) done(result);
    }
    void CompletePurchase(const PurchaseResult& result) {
        auto done = Take(mPurchases);
        if (done) done(result);
    }
    size_t PendingPurchases() const { return mPurchases.size(); }

    bool Initialized = false;
    std::vector<std::vector<std::string>> InitProducts;
    std::vector<std::string> Purchases;
    std::vector<std::string> Confirmed;

  private:
    template <typename F> static F Take(std::deque<F>& queue) {
        if (queue.empty()) throw std::logic_error("FakeStore: nothing to complete");
        F f = std::move(queue.front());
        queue.pop_front();
        return f;
    }
    std::deque<std::function<void(const StoreInitResult&)>> mInits;
    std::deque<std::function<void(const PurchaseResult&)>> mPurchases;
};

} // namespace Platform
