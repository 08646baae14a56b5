#pragma once
#include "platform/Billing.h"

#include <deque>
#include <stdexcept>
#include <vector>

namespace Platform {

class FakeCarrierBilling : public ICarrierBilling {
  public:
    struct PaymentCall {
        std::string Carrier;
        std::string ProductCode;
        int64_t Amount = 0;
    };

    void Init(std::function<void(const BillingResult&)> done) override {
        ++Inits;
        mPending.push_back(std::move(done));
    }
    void StartPayment(const std::string& carrier, const std::string& productCode, int64_t amount,
                      std::function<void(const BillingResult&)> done) override {
        Payments.push_back({carrier, productCode, amount});
        mPending.push_back(std::move(done));
    }
    // Completes the oldest Init or StartPayment.
    void Complete(const BillingResult& result) {
        if (mPending.empty()) throw std::logic_error("FakeCarrierBilling: nothing to complete");
        auto done = std::move(mPending.front());
        mPending.pop_front();
        if (done) done(result);
    }
    size_t Pending() const { return mPending.size(); }

    int Inits = 0;
    std::vector<PaymentCall> Payments;

  private:
    std::deque<std::function<void(const BillingResult&)>> mPending;
};

} // namespace Platform
