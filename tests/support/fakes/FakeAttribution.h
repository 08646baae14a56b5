/*
 * Records attribution calls in two separate lists, plain events and revenues, each in call order;
 * the order between an event and a revenue is therefore not kept.
 */
#pragma once
#include "platform/Attribution.h"

#include <vector>

namespace Platform {

class FakeAttribution : public IAttribution {
  public:
    struct Revenue {
        std::string Token;
        double Amount = 0;
        std::string Currency;
    };
    void TrackEvent(const std::string& token) override { Events.push_back(token); }
    void TrackRevenue(const std::string& token, double amount, const std::string& currency) override {
        Revenues.push_back({token, amount, currency});
    }

    std::vector<std::string> Events;
    std::vector<Revenue> Revenues;
};

} // namespace Platform
