#pragma once
#include "engine/Node.h"
#include "platform/Billing.h"

#include <cstdint>
#include <string>

// The carrier-billing SDK's side of the game. The SDK exists on Android
// phones only; elsewhere its calls are only logged. The shop activates it
// once per run, when it opens for a player above level 2.
class GameEasy2Pay : public Engine::Component {
  public:
    static GameEasy2Pay* reference;
    GameEasy2Pay();
    ~GameEasy2Pay() override;

    // The SDK has been activated this run.
    bool isActive = false;
    // Settings passed to the SDK: the progress maximum and the language's name.
    int32_t progressMax = 100;
    std::string language = "Thai";

    // Registers the three callbacks and initialises the SDK, once per run.
    void Active();
    // Starts a carrier-billing purchase of the price identifier `price`
    // (initialising the SDK again, in Thai).
    void Buy(const std::string& price);

    void onError(const Platform::BillingResult& result);
    void onEvent(const Platform::BillingResult& result);
    // Shows the shop's restart notice for 3 s.
    void onPurchase(const Platform::BillingResult& result);

  private:
    static void LogResult(const std::string& what, const Platform::BillingResult& result);
};
