/*
 * Connects the carrier-billing SDK to the game. Active registers the callbacks and initialises the
 * SDK, Buy starts a purchase, and the SDK's answers come back through the three on-methods, which
 * log them; a purchase also brings up the shop's restart notice.
 */
#include "store/GameEasy2Pay.h"
#include "core/GameManager.h"
#include "platform/Log.h"
#include "platform/Services.h"
#include "platform/Settings.h"
#include "store/DialogShop.h"

GameEasy2Pay* GameEasy2Pay::reference = nullptr;

namespace {

// Looked up afresh for each use; null when no platform services are installed, and callers then do
// nothing.
Platform::ICarrierBilling* Sdk() {
    return Platform::Services::IsInstalled() ? Platform::Services::Get().CarrierBilling.get() : nullptr;
}

} // namespace

GameEasy2Pay::GameEasy2Pay() {
    reference = this;
    RunWhenInactive = true;
    const auto& s = Platform::Settings::reference();
    progressMax = s.Easy2PayProgressMax;
    language = s.Easy2PayLanguage;
}

GameEasy2Pay::~GameEasy2Pay() {
    // The callbacks capture `this`, so they must be cleared before the object goes.
    if (auto* sdk = Sdk(); sdk && isActive) sdk->SetCallbacks({});
    if (reference == this) reference = nullptr;
}

void GameEasy2Pay::Active() {
    if (isActive) return;
    auto* sdk = Sdk();
    // isActive stays false here, so a later opening of the shop tries again.
    if (!sdk) return;
    // Registered before Init, so that an event raised during initialisation already has a
    // receiver.
    sdk->SetCallbacks({
        .OnError = [this](const Platform::BillingResult& r) { onError(r); },
        .OnEvent = [this](const Platform::BillingResult& r) { onEvent(r); },
        .OnPurchase = [this](const Platform::BillingResult& r) { onPurchase(r); },
    });
    const auto& s = Platform::Settings::reference();
    sdk->Init(s.Easy2PayPartnerID, s.Easy2PaySecretKey, progressMax, true, language);
    isActive = true;
}

void GameEasy2Pay::Buy(const std::string& price) {
    auto* sdk = Sdk();
    if (!sdk) return;
    const auto& s = Platform::Settings::reference();
    // Every purchase speaks Thai, whatever the language setting holds.
    sdk->Init(s.Easy2PayPartnerID, s.Easy2PaySecretKey, progressMax, true, "Thai");
    const std::string transaction = sdk->NewTransactionId();
    // Without a game manager the purchase carries an empty player id.
    sdk->Purchase(transaction, GameManager::reference ? TheGame().FacebookID : std::string(), price);
}

void GameEasy2Pay::LogResult(const std::string& what, const Platform::BillingResult& result) {
    Platform::Log::Write("GameEasy2Pay." + what);
    for (const auto& [key, value] : result)
        Platform::Log::Write(key + " : " + value);
}

void GameEasy2Pay::onError(const Platform::BillingResult& result) {
    LogResult("onError", result);
}

void GameEasy2Pay::onEvent(const Platform::BillingResult& result) {
    LogResult("onEvent", result);
}

void GameEasy2Pay::onPurchase(const Platform::BillingResult& result) {
    LogResult("onPurchase", result);
    if (DialogShop::reference) DialogShop::reference->ShowRestartNotice();
}
