/*
 * Runs store purchases from the button press until the web service has answered. The store calls
 * back with its products and with each purchase; ProcessPurchase turns a purchase into a
 * confirmation text, saves it in PurchaseConfirmations and only then tells the store it is
 * complete. Update drives the rest: it retries purchases that had no buyer and sends the saved
 * texts, again after a reconnect or a long silence. Answers are matched to texts purely by order,
 * so mAwaiting must mirror what was sent on the current connection.
 */
#include "store/IAPManager.h"
#include "core/GameManager.h"
#include "core/Overlays.h"
#include "engine/Scene.h"
#include "net/TcpWeb.h"
#include "platform/Log.h"
#include "platform/Services.h"
#include "store/DialogShop.h"
#include "store/PurchaseConfirmations.h"
#include "webservice/WebService.h"

#include <limits>

IAPManager* IAPManager::reference = nullptr;

namespace {

bool LinkOpen() {
    return WebLink().IsOpen();
}

std::string Join(const std::vector<std::string>& parts, const char* between) {
    std::string out;
    for (size_t i = 0; i < parts.size(); ++i)
        out += (i ? between : "") + parts[i];
    return out;
}

} // namespace

// Row order is part of the contract: DialogShop's cards and the App Store ids in CanonicalId are
// matched to these rows by index.
const std::array<IAPManager::ProductRow, 3>& IAPManager::Products() {
    static const std::array<ProductRow, 3> kProducts{{
        {"90Baht", "com.brindle.harlowpine.baht90", CHIP90BAHT},
        {"150Baht", "com.brindle.harlowpine.baht150", CHIP150BAHT},
        {"300Baht", "com.brindle.harlowpine.baht300", CHIP300BAHT},
    }};
    return kProducts;
}

// Accepts either the shop's own id or the App Store's. For example "90Baht" and the id ending in
// chiptype1 both match row 0 and give CHIP90BAHT; an unknown id gives an empty string.
std::string IAPManager::CanonicalId(const std::string& productId) {
    static const char* const kAppStoreIds[] = {"com.brindle.harlowpine.chiptype1",
                                               "com.brindle.harlowpine.chiptype2",
                                               "com.brindle.harlowpine.chiptype3"};
    for (size_t i = 0; i < Products().size(); ++i)
        if (productId == Products()[i].Id || productId == kAppStoreIds[i]) return Products()[i].Canonical;
    return {};
}

std::string IAPManager::ConfirmationText(const std::string& facebookId, const std::string& productId,
                                         const std::string& localDateTime) {
    return "GOOGLEPLAYPURCHASEOK#" + TcpWeb::FieldText(facebookId) + "#" + TcpWeb::FieldText(productId) +
           "#" + CanonicalId(productId) + "#" + TcpWeb::FieldText(localDateTime) + "#";
}

IAPManager::IAPManager() {
    reference = this;
    RunWhenInactive = true;
    // With no services or no store, m_Controller stays null and a press is answered with
    // "Purchasing is not initialized".
    if (!Platform::Services::IsInstalled()) return;
    mStore = Platform::Services::Get().Store.get();
    if (!mStore) return;
    // Consumables of the Google Play store, known there by their store ids.
    std::vector<Platform::ProductDefinition> table;
    for (const auto& row : Products())
        table.push_back({row.Id, row.GooglePlayId, Platform::ProductType::Consumable, true});
    mStore->Initialize(table, this);
}

IAPManager::~IAPManager() {
    // The installed store may have been replaced since construction, so mStore is used only if it
    // is still the current one.
    if (mStore && Platform::Services::IsInstalled() && Platform::Services::Get().Store.get() == mStore)
        mStore->RemoveListener(this);
    if (reference == this) reference = nullptr;
}

void IAPManager::SetLog(const std::string& text, bool reveal) {
    if (textLog) textLog->SetText(text);
    // This only ever reveals the strip; with `reveal` false the text changes but a hidden strip
    // stays hidden.
    if (reveal && TextLogObject) TextLogObject->SetActive(true);
}

// ---- initialisation ----

void IAPManager::OnInitialized(const std::vector<Platform::StoreProduct>& products) {
    isInit = true;
    SetLog("OnInitialized", false);
    // Must come before RefreshPrices, which gives up while m_Controller is null. Setting it also
    // opens the way for purchases.
    m_Controller = mStore;
    if (DialogShop::reference) DialogShop::reference->RefreshPrices();
    Platform::Log::Write("Available items:");
    for (const auto& p : products) {
        if (!p.AvailableToPurchase) continue;
        Platform::Log::Write(
            Join({p.LocalizedTitle, p.LocalizedDescription, p.IsoCurrencyCode,
                  std::to_string(p.LocalizedPrice), p.LocalizedPriceString, p.TransactionId, p.Receipt},
                 " - "));
    }
    for (const auto& p : products) {
        const auto& d = p.Definition;
        Platform::Log::Write("id: " + d.Id + "\nstore-specific id: " + d.StoreSpecificId +
                             "\ntype: " + Platform::ToString(d.Type) +
                             "\nenabled: " + (d.Enabled ? "enabled" : "disabled") + "\n");
    }
}

void IAPManager::OnInitializeFailed(Platform::InitializationFailureReason reason) {
    using Platform::InitializationFailureReason;
    isInit = false;
    // A general message first; the known reasons below replace it, and Other leaves it standing.
    SetLog("Billing failed to initialize!", true);
    Platform::Log::Write("Billing failed to initialize!");
    switch (reason) {
    case InitializationFailureReason::PurchasingUnavailable:
        SetLog("Billing disabled!", true);
        Platform::Log::Write("Billing disabled!");
        break;
    case InitializationFailureReason::NoProductsAvailable:
        SetLog("No products available for purchase!", true);
        Platform::Log::Write("No products available for purchase!");
        break;
    case InitializationFailureReason::AppNotKnown:
        SetLog("Is your App correctly uploaded on the relevant publisher console?", true);
        Platform::Log::Error("Is your App correctly uploaded on the relevant publisher console?");
        break;
    case InitializationFailureReason::Other:
        break;
    }
}

// ---- purchases ----

void IAPManager::OnPackButton(const std::string& productId) {
    // The Google Play switch is checked here and not in PurchaseButtonClick, so a direct call to
    // that method bypasses it. A press while it is 0 is ignored without a message.
    if (!GameManager::reference || TheGame().GooglePlayEnable == 0) return;
    PurchaseButtonClick(productId);
}

void IAPManager::PurchaseButtonClick(const std::string& productID) {
    // One purchase at a time. The flag is released by ProcessPurchase, OnPurchaseFailed and
    // OnDeferred, so a purchase that ends in any other way would block the shop.
    if (m_PurchaseInProgress) {
        Platform::Log::Write("Please wait, purchase in progress");
        SetLog("Please wait, purchase in progress", true);
        return;
    }
    if (!m_Controller) {
        Platform::Log::Error("Purchasing is not initialized");
        SetLog("Purchasing is not initialized", true);
        return;
    }
    if (!m_Controller->FindProduct(productID)) {
        Platform::Log::Error("No product has id " + productID);
        SetLog("No product has id " + productID, true);
        return;
    }
    // Set before InitiatePurchase, since a store that answers during that call clears the flag,
    // and setting it afterwards would leave it stuck.
    m_PurchaseInProgress = true;
    // The store may hand the purchase out only after a restart, before anyone
    // has signed in: the buyer is kept for it.
    if (const auto* gm = GameManager::reference; gm && !gm->FacebookID.empty())
        if (auto* prefs = Platform::Services::Get().Prefs.get())
            prefs->SetString(BuyerPrefsKey, gm->FacebookID);
    m_Controller->InitiatePurchase(productID);
    // A sheet the store draws in the game window is the topmost overlay:
    // Escape cancels it and leaves the shop under it open.
    if (Engine::Scene::reference)
        if (auto* sheet = Engine::TheScene().Root()->Child("StoreSheet"))
            Overlays::Add(sheet, [] {
                // Looked up again when the overlay is dismissed, as the services may have gone by
                // then.
                if (Platform::Services::IsInstalled())
                    if (auto* store = Platform::Services::Get().Store.get()) store->CancelSheet();
            });
    SetLog("InitiatePurchase", false);
}

// Called by the store, and by Update for purchases set aside earlier. Complete means the
// confirmation is saved; Pending means the store must keep the purchase.
Platform::PurchaseProcessingResult IAPManager::ProcessPurchase(const Platform::PurchaseEvent& purchase) {
    Platform::Log::Write("Purchase OK: " + purchase.ProductId);
    Platform::Log::Write("Receipt: " + purchase.Receipt);
    if (TextLogObject) TextLogObject->SetActive(false);
    m_PurchaseInProgress = false;
    // A store hands a purchase out again when it did not hear "complete"
    // (the client ended in between): its confirmation is already waiting.
    if (PurchaseConfirmations::Holds(purchase.TransactionId)) {
        Platform::Log::Write("Purchase " + purchase.TransactionId + " is waiting to be confirmed already");
        return Platform::PurchaseProcessingResult::Complete;
    }
    const std::string buyer = Buyer();
    if (buyer.empty()) {
        // Nobody to credit yet: the store keeps it until a player has signed in.
        Platform::Log::Write("Purchase " + purchase.TransactionId + " waits for a player to sign in");
        // Update takes it from this list once Buyer() finds someone.
        mWaitingForBuyer.push_back(purchase);
        return Platform::PurchaseProcessingResult::Pending;
    }
    // The text is built once and resent unchanged, because it is also the key by which the
    // answered confirmation is removed. Rebuilding it would give it a different time.
    const std::string text = ConfirmationText(buyer, purchase.ProductId, WebService::LocalDateTime());
    // Kept before the store hears that the purchase is complete: from here on
    // the confirmation survives a dropped link and a restart.
    PurchaseConfirmations::Add(text, purchase.TransactionId);
    // Zero means no open connection has been noted yet; SendConfirmations then sends this text
    // with the other saved ones when it sees the link open.
    if (mConnection != 0) Send(text);
    return Platform::PurchaseProcessingResult::Complete;
}

void IAPManager::OnPurchaseFailed(const Platform::PurchaseFailure& failure) {
    SetLog("Purchase failed: " + failure.ProductId, true);
    Platform::Log::Write("Purchase failed: " + failure.ProductId);
    Platform::Log::Write(Platform::ToString(failure.Reason));
    Platform::Log::Write("Store specific error code: " + failure.StoreErrorCode);
    if (!failure.Message.empty())
        Platform::Log::Write("Purchase failure description message: " + failure.Message);
    m_PurchaseInProgress = false;
}

void IAPManager::OnDeferred(const std::string& productId) {
    Platform::Log::Write("Purchase deferred: " + productId);
    // A deferred purchase may take days to settle; its completion still comes
    // through ProcessPurchase, so the shop takes other purchases meanwhile.
    m_PurchaseInProgress = false;
}

// ---- restore ----

void IAPManager::RestoreButtonClick() {
    if (!m_Controller) return;
    m_Controller->RestoreTransactions([this](bool success) { OnTransactionsRestored(success); });
}

bool IAPManager::NeedRestoreButton() const {
#if defined(__APPLE__)
    return true;
#else
    return m_IsSamsungAppsStoreSelected;
#endif
}

void IAPManager::OnTransactionsRestored(bool success) {
    Platform::Log::Write("Transactions restored.");
    Platform::Log::Write(success ? "True" : "False");
}

// ---- confirmations ----

void IAPManager::Send(const std::string& text) {
    // The clock starts only when nothing else is awaited, so a new text does not postpone the
    // resending of an older one.
    if (mAwaiting.empty()) mLastProgress = Engine::Now();
    mAwaiting.push_back(text);
    WebLink().SendStringTCP(text);
}

void IAPManager::SendConfirmations() {
    if (!LinkOpen()) {
        // Nothing sent on a socket that has gone is answered any more.
        mConnection = 0;
        mAwaiting.clear();
        return;
    }
    // Comparing the connection count also catches a link that dropped and came back between two
    // updates, when IsOpen would show no change.
    const unsigned connection = WebLink().Connections();
    if (connection != mConnection) {
        // A new connection: everything waiting goes out on it.
        mConnection = connection;
        // Answers to texts sent on the old connection will not come on this one, so the queue
        // restarts empty to keep its front in step with the next answer.
        mAwaiting.clear();
        for (const auto& text : PurchaseConfirmations::Pending())
            Send(text);
        return;
    }
    if (mAwaiting.empty() || Engine::Now() - mLastProgress < ResendSeconds) return;
    const auto waiting = PurchaseConfirmations::Pending();
    Platform::Log::Write("IAPManager: no answer to a purchase confirmation for " +
                         std::to_string(static_cast<int>(ResendSeconds)) + " s; sending " +
                         std::to_string(waiting.size()) + " again");
    // Send restarts the clock only for an empty queue, and here it is not empty; without this line
    // the texts would go out again on every update.
    mLastProgress = Engine::Now();
    // The queue is not cleared, because late answers may still arrive. With A and B unanswered it
    // becomes A, B, A, B; the first two answers remove the saved texts, and the next two find
    // nothing left to remove.
    for (const auto& text : waiting)
        Send(text);
}

void IAPManager::OnConfirmationAnswered(bool credited) {
    if (mAwaiting.empty()) {
        Platform::Log::Write("IAPManager: a purchase answer with no confirmation waiting for one");
        return;
    }
    const std::string text = std::move(mAwaiting.front());
    mAwaiting.pop_front();
    mLastProgress = Engine::Now();
    // A text answered before (an answer to a confirmation sent twice) is gone already.
    if (!PurchaseConfirmations::Remove(text)) return;
    // By now the text is gone from the saved list either way, so a refused confirmation is logged
    // but not sent again.
    if (credited) {
        Platform::Log::Write("IAPManager: the web service confirmed a purchase");
    } else {
        Platform::Log::Warn("IAPManager: the web service refused a purchase confirmation: " +
                            Platform::Log::ServerText(text));
    }
}

std::string IAPManager::Buyer() {
    // The signed-in player comes before the buyer saved by PurchaseButtonClick, which serves only
    // when nobody is signed in. Empty means there is nobody to credit.
    if (const auto* gm = GameManager::reference; gm && !gm->FacebookID.empty()) return gm->FacebookID;
    auto* prefs = Platform::Services::IsInstalled() ? Platform::Services::Get().Prefs.get() : nullptr;
    return prefs ? prefs->GetString(BuyerPrefsKey, "") : std::string();
}

double IAPManager::NextDue() const {
    // Infinity stands for nothing to wait for, so a caller taking the earliest of several times
    // needs no special case.
    return mAwaiting.empty() ? std::numeric_limits<double>::infinity() : mLastProgress + ResendSeconds;
}

void IAPManager::Update() {
    if (!mWaitingForBuyer.empty() && !Buyer().empty() && mStore) {
        // The list is emptied before the loop because ProcessPurchase may add a purchase to it
        // again, which would upset an iteration over the member itself.
        auto waiting = std::move(mWaitingForBuyer);
        mWaitingForBuyer.clear();
        // The store was told Pending for these, so each one that now completes needs an explicit
        // confirmation to the store.
        for (const auto& purchase : waiting)
            if (ProcessPurchase(purchase) == Platform::PurchaseProcessingResult::Complete)
                mStore->ConfirmPendingPurchase(purchase.TransactionId);
    }
    // Comes last, so that confirmations just saved above are included if a new connection is
    // noticed in this update.
    SendConfirmations();
}
