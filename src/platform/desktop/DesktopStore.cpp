/*
 * Simulates a phone store inside the game window. A purchase request opens a sheet, and its
 * buttons complete, defer or refuse the purchase. Completed and deferred purchases go into
 * mPending and are saved to the preferences before the listener hears of them, and they stay there
 * until the game confirms them. Answers to the listener are queued and run from Deliver, so the
 * game has to call Deliver regularly. Initialize must have been answered before a purchase can
 * open the sheet, and it also hands out purchases kept from an earlier run.
 */
#include "platform/desktop/DesktopStore.h"

#include "engine/Scene.h"
#include "engine/Widgets.h"
#include "platform/Log.h"
#include "platform/WallClock.h"
#include "platform/Wake.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <chrono>
#include <cstdlib>

namespace Platform {

namespace {

// The price in baht: the first number in the product's id ("150Baht" is 150).
int PriceOf(const std::string& id) {
    size_t i = 0;
    // The cast matters because isdigit is undefined for negative char values, which bytes outside
    // ASCII can be. An id without digits runs to the end and gets the price 0.
    while (i < id.size() && !std::isdigit(static_cast<unsigned char>(id[i])))
        ++i;
    int value = 0;
    // The limit is tested before each digit is added, so the result stays within 9,999,999 and
    // cannot overflow an int. For "12345678" reading stops at 1234567.
    for (; i < id.size() && std::isdigit(static_cast<unsigned char>(id[i])) && value < 1'000'000; ++i)
        value = value * 10 + (id[i] - '0');
    return value;
}

StoreProduct Describe(const ProductDefinition& d) {
    StoreProduct p;
    p.Definition = d;
    p.AvailableToPurchase = d.Enabled;
    const int baht = PriceOf(d.Id);
    // The id "150Baht" gives the title "150 Baht chip pack", the price 150 and a price string
    // ending in "150.00". Title and description are only English defaults, which FindProduct
    // replaces on each successful look-up.
    p.LocalizedTitle = std::to_string(baht) + " Baht chip pack";
    p.LocalizedDescription = "Chips for harlowpine";
    p.IsoCurrencyCode = "THB";
    p.LocalizedPrice = baht;
    p.LocalizedPriceString = "\u0e3f" + std::to_string(baht) + ".00";
    return p;
}

Engine::Label* AddLabel(Engine::Node* parent, const std::string& name, const std::string& text,
                        Engine::Vec2 pos, Engine::Vec2 size, float fontSize, Engine::Color color,
                        Engine::Align align = Engine::Align::Center,
                        const std::function<std::string()>& caption = {}) {
    auto* l = parent->Add<Engine::Label>(name);
    // A caption function wins over the fixed text, which is then ignored; callers that give a
    // caption pass an empty text.
    if (caption)
        l->SetTextSource(caption);
    else
        l->SetText(text);
    l->SetLocalPosition(pos);
    l->SetSize(size);
    l->SetFontSize(fontSize);
    l->SetColor(color);
    l->SetAlignment(align);
    return l;
}

Engine::Button* AddButton(Engine::Node* parent, const std::string& name,
                          const std::function<std::string()>& caption, Engine::Color face, Engine::Color text,
                          Engine::Vec2 pos, Engine::Vec2 size, std::function<void()> onClick) {
    auto* b = parent->Add<Engine::Button>(name);
    b->SetColor(face);
    b->SetRadius(12);
    b->SetLocalPosition(pos);
    b->SetSize(size);
    b->OnClick = std::move(onClick);
    // The label is a child of the button, 16 narrower and 8 lower than it: a 680 by 66 button gets
    // a 664 by 58 label.
    AddLabel(b, "Label", {}, {0, 0}, {size.X - 16, size.Y - 8}, 23, text, Engine::Align::Center, caption)
        ->SetBold(true);
    return b;
}

// Wall-clock time is used because due times are saved and compared again after a restart, when a
// clock counted from program start would mean nothing.
long long NowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(WallTime::Now().At.time_since_epoch()).count();
}

Engine::Node* FindSheet() {
    if (!Engine::Scene::reference) return nullptr;
    return Engine::Scene::Get().Root()->Find(DesktopStore::SheetName);
}

} // namespace

DesktopStore::DesktopStore(std::map<std::string, std::string> settings, IPrefs* prefs)
    : mSettings(std::move(settings)), mPrefs(prefs) {
    // Kept transactions are read here, so they are already in mPending when Initialize queues its
    // answer and hands them out.
    Load();
}

std::string DesktopStore::PackText(const std::string& key, const StoreProduct& product) const {
    // "{baht}" in the text is the pack's price in baht.
    std::string english = key == "StorePackTitle" ? "{baht} Baht chip pack" : "Chips for harlowpine";
    std::string t = Caption(key, english)();
    const std::string baht = std::to_string(PriceOf(product.Definition.Id));
    // The search goes on behind the inserted price, so text already replaced is not scanned again.
    // The 6 is the length of "{baht}".
    for (size_t at = t.find("{baht}"); at != std::string::npos; at = t.find("{baht}", at + baht.size()))
        t.replace(at, 6, baht);
    return t;
}

std::function<std::string()> DesktopStore::Caption(const std::string& key, const std::string& english) const {
    // The text source, key and English text are captured by value, so the returned function does
    // not depend on the store's lifetime. It also keeps the source that was set when it was made;
    // a later SetTextSource does not reach it.
    return [texts = mTexts, key, english] {
        if (!texts) return english;
        std::string t = texts(key);
        // A source that returns nothing, or just the key itself, is taken to have no translation,
        // and the English text is used.
        return t.empty() || t == key ? english : t;
    };
}

DesktopStore::~DesktopStore() {
    *mAlive = false;
    // The sheet's buttons and some of its captions hold a pointer to this store, so the sheet has
    // to go with it.
    if (auto* sheet = FindSheet()) sheet->Destroy();
}

std::string DesktopStore::Setting(const std::string& key) const {
    auto it = mSettings.find(key);
    return it == mSettings.end() ? std::string() : it->second;
}

void DesktopStore::Queue(std::function<void()> answer) {
    mQueued.push_back(std::move(answer));
    Wake(); // answered on the next frame, which a sleeping loop would not run
}

void DesktopStore::Deliver() {
    while (!mQueued.empty()) {
        // Each answer is taken off the queue before it runs, because it may queue more. Those run
        // in the same call: the initialisation answer queues kept purchases, and the loop goes on
        // to deliver them.
        auto next = std::move(mQueued.front());
        mQueued.pop_front();
        next();
    }
}

void DesktopStore::Initialize(const std::vector<ProductDefinition>& products, IStoreListener* listener) {
    mListener = listener;
    // The store counts as uninitialised until the queued answer runs, even when it was initialised
    // before. mPending is left alone, so held purchases survive a second initialisation.
    mInitialized = false;
    mProducts.clear();
    const std::string failure = Setting("InitFailure");
    if (!failure.empty()) {
        InitializationFailureReason reason = InitializationFailureReason::Other;
        if (!ParseInitializationFailure(failure, &reason))
            Log::Warn("desktop store: unknown InitFailure \"" + failure + "\"; failing as Other");
        Log::Write(std::string("desktop store: initialisation fails (") + ToString(reason) + ")");
        // The listener is looked up when the answer runs, not captured here, so one removed in the
        // meantime is not called.
        Queue([this, reason] {
            if (mListener) mListener->OnInitializeFailed(reason);
        });
        return;
    }
    for (const auto& d : products)
        mProducts.push_back(Describe(d));
    Queue([this] {
        mInitialized = true;
        Log::Write("desktop store: " + std::to_string(mProducts.size()) + " products");
        if (mListener) mListener->OnInitialized(mProducts);
        // Purchases the game had not confirmed are handed out again; deferred
        // ones settle when their time comes.
        std::vector<std::string> unconfirmed, deferred;
        for (const auto& [id, held] : mPending)
            (held.Deferred ? deferred : unconfirmed).push_back(id);
        for (const auto& id : unconfirmed)
            Announce(id);
        const long long now = deferred.empty() ? 0 : NowMs();
        // A due time of 12000 ms at a clock of 9500 gives a wait of 2.5 seconds. A due time
        // already past gives 0 instead of a negative wait.
        for (const auto& id : deferred)
            SettleIn(id, std::max(0.0, static_cast<double>(mPending[id].DueMs - now) / 1000.0));
    });
}

void DesktopStore::RemoveListener(IStoreListener* listener) {
    // The comparison keeps a late removal of an old listener from dropping a newer one that has
    // since been registered.
    if (mListener == listener) mListener = nullptr;
}

// The pointer leads into mProducts and holds only until the next Initialize clears that list. Each
// look-up rewrites the texts in place, which is why the list is mutable in a const method.
const StoreProduct* DesktopStore::FindProduct(const std::string& productId) const {
    if (!mInitialized) return nullptr;
    for (auto& p : mProducts)
        if (p.Definition.Id == productId) {
            // A phone's store names its products in the phone's language;
            // this one speaks the game's, as it is when asked.
            p.LocalizedTitle = PackText("StorePackTitle", p);
            p.LocalizedDescription = PackText("StorePackText", p);
            return &p;
        }
    return nullptr;
}

// Each refusal goes through Fail, which queues it, so the caller gets its answer from Deliver and
// not from inside this call.
void DesktopStore::InitiatePurchase(const std::string& productId) {
    if (!mInitialized) {
        Fail(productId, PurchaseFailureReason::PurchasingUnavailable, "the store is not initialised");
        return;
    }
    // Only one sheet can be open, since mSheetProduct holds a single product id.
    if (SheetShowing()) {
        Fail(productId, PurchaseFailureReason::ExistingPurchasePending, "another purchase is on the sheet");
        return;
    }
    const StoreProduct* product = FindProduct(productId);
    if (!product || !product->AvailableToPurchase) {
        Fail(productId, PurchaseFailureReason::ProductUnavailable, "no such product");
        return;
    }
    if (!Engine::Scene::reference) {
        Fail(productId, PurchaseFailureReason::PurchasingUnavailable, "no window to show the store in");
        return;
    }
    ShowSheet(*product);
}

void DesktopStore::ShowSheet(const StoreProduct& product) {
    using Engine::Color;
    // Setting the id is what makes SheetShowing true, so further purchases are refused from here
    // until CloseSheet clears it.
    mSheetProduct = product.Definition.Id;
    auto* root = Engine::Scene::Get().Root();
    auto* sheet = root->Add<Engine::Node>(SheetName);
    sheet->SetSize({1280, 720});
    auto* shade = sheet->Add<Engine::Picture>("Shade");
    shade->SetColor(Color(0, 0, 0, 0.55f));
    shade->SetSize({1280, 720});
    shade->RaycastTarget = true;
    // A sheet risen to the bottom edge of the design area, whole at every window size.
    auto* box = sheet->Add<Engine::Picture>("Sheet");
    box->SetColor(Color::Rgb(0xf8f9fb));
    box->SetRadius(24);
    // The box is 380 high, so its lower edge lies 190 below this centre, at -360, which is half of
    // the 720 high design area.
    box->SetLocalPosition({0, -170});
    box->SetSize({760, 380});
    box->RaycastTarget = true;
    auto* handle = box->Add<Engine::Picture>("Handle");
    handle->SetColor(Color::Rgb(0xc4c8ce));
    handle->SetRadius(3);
    handle->SetLocalPosition({0, 172});
    handle->SetSize({64, 6});
    const Color ink = Color::Rgb(0x1f2328), grey = Color::Rgb(0x5f6670);
    AddLabel(box, "LabelStore", {}, {-210, 140}, {260, 28}, 17, grey, Engine::Align::Left,
             Caption("StoreSheetName", "Desktop Store"));
    auto* icon = box->Add<Engine::Picture>("Icon");
    icon->SetSprite("icon/coin");
    icon->SetLocalPosition({-305, 80});
    icon->SetSize({84, 84});
    // The caption keeps its own copy of the product and calls PackText each time it is asked, so
    // it follows both a language switch and a new text source.
    AddLabel(box, "LabelTitle", {}, {-40, 96}, {440, 36}, 25, ink, Engine::Align::Left, [this, product] {
        return PackText("StorePackTitle", product);
    })->SetBold(true);
    AddLabel(box, "LabelDescription", {}, {-40, 62}, {440, 28}, 18, grey, Engine::Align::Left,
             [this, product] { return PackText("StorePackText", product); });
    AddLabel(box, "LabelPrice", product.LocalizedPriceString, {262, 80}, {180, 40}, 28, ink,
             Engine::Align::Right)
        ->SetBold(true);
    auto* rule = box->Add<Engine::Picture>("Rule");
    rule->SetColor(Color::Rgb(0xdfe2e6));
    rule->SetLocalPosition({0, 30});
    rule->SetSize({680, 2});
    AddLabel(box, "LabelNote", {}, {0, 6}, {680, 26}, 16, grey, Engine::Align::Center,
             Caption("StoreSheetNote", "A test store on this computer: no money is charged."));
    AddButton(box, "ButtonBuy", Caption("StoreBuy", "Buy"), Color::Rgb(0x0b8a5f), Color::White(), {0, -50},
              {680, 66}, [this] { Buy(); });
    // The two lower buttons share the width of Buy: with centres at -172 and 172 and a width of
    // 336, they reach from -340 to 340 and leave a gap of 8.
    AddButton(box, "ButtonLater", Caption("StorePayLater", "Pay later"), Color::Rgb(0xe8ebef), ink,
              {-172, -122}, {336, 52}, [this] { Later(); });
    AddButton(box, "ButtonCancel", Caption("StoreCancel", "Cancel"), Color::Rgb(0xe8ebef), ink, {172, -122},
              {336, 52}, [this] { Cancel(); });
    Log::Write("desktop store: sheet for " + product.Definition.Id);
}

void DesktopStore::CloseSheet() {
    if (auto* sheet = FindSheet()) sheet->Destroy();
    // Cleared even when no sheet node was found, for instance because the scene is gone; otherwise
    // the store would refuse new purchases as still pending.
    mSheetProduct.clear();
}

void DesktopStore::Buy() {
    // Calls without an open sheet do nothing, so a second click cannot buy twice.
    if (!SheetShowing()) return;
    // Copied first, because CloseSheet clears mSheetProduct.
    const std::string id = mSheetProduct;
    CloseSheet();
    const std::string failure = Setting("PurchaseFailure");
    if (!failure.empty()) {
        PurchaseFailureReason reason = PurchaseFailureReason::Unknown;
        if (!ParsePurchaseFailure(failure, &reason))
            Log::Warn("desktop store: unknown PurchaseFailure \"" + failure + "\"; failing as Unknown");
        Fail(id, reason, "the settings make every purchase fail");
        return;
    }
    Complete(id);
}

// Also serves CancelSheet and CloseForSessionEnd. Without an open sheet it does nothing, so they
// need not check first.
void DesktopStore::Cancel() {
    if (!SheetShowing()) return;
    const std::string id = mSheetProduct;
    CloseSheet();
    Fail(id, PurchaseFailureReason::UserCancelled, "");
}

void DesktopStore::Later() {
    if (!SheetShowing()) return;
    const std::string id = mSheetProduct;
    CloseSheet();
    const double seconds = DeferSeconds();
    // The due time is kept as an absolute time so that the wait goes on while the program is not
    // running. With a 10 second delay at clock 5000 it is 15000.
    Held held{NewTransaction(id), true, NowMs() + static_cast<long long>(seconds * 1000)};
    // The id is needed after held has been moved into the map.
    const std::string transaction = held.Purchase.TransactionId;
    mPending[transaction] = std::move(held);
    // Saved before OnDeferred is queued, so a purchase the game has heard of is already in the
    // preferences.
    SaveHeld();
    Queue([this, id] {
        if (mListener) mListener->OnDeferred(id);
    });
    Log::Write("desktop store: " + id + " deferred for " + std::to_string(seconds) + " s");
    SettleIn(transaction, seconds);
}

double DesktopStore::DeferSeconds() const {
    const std::string text = Setting("DeferSeconds");
    // Empty text means 10 seconds. Text that does not start with a number reads as 0 and settles
    // without delay; "-5" also becomes 0, and "100000" is cut to 86400, one day. Infinity and NaN
    // fall back to 10, and are tested first because clamp would let NaN through.
    const double seconds = text.empty() ? 10.0 : std::strtod(text.c_str(), nullptr);
    return std::isfinite(seconds) ? std::clamp(seconds, 0.0, 86400.0) : 10.0;
}

void DesktopStore::SettleIn(const std::string& transactionId, double seconds) {
    if (!Engine::Scene::reference) return; // settles at the next initialisation with a window
    // The sequence belongs to the engine and can outlive the store. The callback therefore touches
    // this only if the flag still exists and is true.
    std::weak_ptr<bool> alive = mAlive;
    Engine::Sequences().Start(nullptr, "StoreDeferred").Wait(seconds).Do([this, alive, transactionId] {
        if (auto a = alive.lock(); a && *a) Settle(transactionId);
    });
}

void DesktopStore::Settle(const std::string& transactionId) {
    auto it = mPending.find(transactionId);
    // One transaction can have several timers, since each successful initialisation starts another
    // for what is still deferred. The first to fire clears the flag and the others stop here.
    if (it == mPending.end() || !it->second.Deferred) return;
    it->second.Deferred = false;
    // From here on it is an ordinary unconfirmed purchase. If the program ends before the
    // announcement runs, the next initialisation hands it out.
    SaveHeld();
    Log::Write("desktop store: deferred " + it->second.Purchase.ProductId + " completes");
    Announce(transactionId);
}

PurchaseEvent DesktopStore::NewTransaction(const std::string& productId) {
    PurchaseEvent purchase;
    purchase.ProductId = productId;
    // The counter separates two purchases made in the same millisecond, as in "DESKTOP.1000.1" and
    // "DESKTOP.1000.2". It starts again with each store, and the time then keeps the ids apart.
    purchase.TransactionId = "DESKTOP." + std::to_string(NowMs()) + "." + std::to_string(++mTransactions);
    purchase.Receipt = nlohmann::json{
        {"Store", "DesktopStore"},
        {"TransactionID", purchase.TransactionId},
        {"Payload",
         productId}}.dump();
    return purchase;
}

void DesktopStore::Complete(const std::string& productId) {
    Held held{NewTransaction(productId), false, 0};
    const std::string transaction = held.Purchase.TransactionId;
    mPending[transaction] = std::move(held);
    // On disk before the game hears of it.
    SaveHeld();
    Log::Write("desktop store: " + productId + " bought (" + transaction + ")");
    Announce(transaction);
}

void DesktopStore::Announce(const std::string& transactionId) {
    Queue([this, transactionId] {
        if (!mListener) return; // kept pending: handed out at the next initialisation
        // Looked up again by id, because the purchase may have been confirmed between queuing and
        // delivery. That also makes repeated announcements harmless once the first is finished.
        auto it = mPending.find(transactionId);
        if (it == mPending.end() || it->second.Deferred) return;
        // A copy is needed, since the listener may call ConfirmPendingPurchase from inside
        // ProcessPurchase, which erases the entry that it points to.
        const PurchaseEvent purchase = it->second.Purchase;
        // An answer other than Complete leaves the purchase held until ConfirmPendingPurchase. The
        // erase count avoids a second save when the listener has already confirmed it.
        if (mListener->ProcessPurchase(purchase) == PurchaseProcessingResult::Complete &&
            mPending.erase(purchase.TransactionId) > 0)
            SaveHeld();
    });
}

size_t DesktopStore::PendingPurchases() const {
    return static_cast<size_t>(
        std::count_if(mPending.begin(), mPending.end(), [](const auto& p) { return !p.second.Deferred; }));
}

void DesktopStore::Load() {
    if (!mPrefs) return;
    const std::string text = mPrefs->GetString(PrefsKey, "");
    if (text.empty()) return;
    // With exceptions switched off, broken text yields a discarded value. That is not an array
    // either, so it takes the same path as a wrong type.
    const auto parsed = nlohmann::json::parse(text, nullptr, false);
    if (!parsed.is_array()) {
        Log::Warn("desktop store: the kept transactions are not a list; ignoring them");
        return;
    }
    for (const auto& item : parsed) {
        if (!item.is_object()) continue;
        // A missing field and one that is not a string both read as empty, so one damaged entry
        // does not stop the others from loading.
        const auto field = [&](const char* key) {
            const auto it = item.find(key);
            return it != item.end() && it->is_string() ? it->get<std::string>() : std::string();
        };
        Held held;
        held.Purchase.TransactionId = field("TransactionId");
        held.Purchase.ProductId = field("ProductId");
        held.Purchase.Receipt = field("Receipt");
        // Both ids are required, while an empty receipt is accepted.
        if (held.Purchase.TransactionId.empty() || held.Purchase.ProductId.empty()) continue;
        const auto deferred = item.find("Deferred");
        held.Deferred = deferred != item.end() && deferred->is_boolean() && deferred->get<bool>();
        const auto due = item.find("DueMs");
        // Without a usable due time the value is 0, long past, so a deferred entry settles without
        // delay after the next initialisation.
        held.DueMs = due != item.end() && due->is_number_integer() ? due->get<long long>() : 0;
        mPending[held.Purchase.TransactionId] = std::move(held);
    }
    if (!mPending.empty())
        Log::Write("desktop store: " + std::to_string(mPending.size()) + " unfinished transactions kept");
}

// Writes the whole list anew after each change to mPending. The field names must match those Load
// reads, and an empty list is stored as "[]", which Load accepts.
void DesktopStore::SaveHeld() {
    if (!mPrefs) return;
    auto list = nlohmann::json::array();
    for (const auto& [id, held] : mPending)
        list.push_back({{"TransactionId", id},
                        {"ProductId", held.Purchase.ProductId},
                        {"Receipt", held.Purchase.Receipt},
                        {"Deferred", held.Deferred},
                        {"DueMs", held.DueMs}});
    mPrefs->SetString(PrefsKey, list.dump());
    mPrefs->Save();
}

void DesktopStore::Fail(const std::string& productId, PurchaseFailureReason reason,
                        const std::string& message) {
    PurchaseFailure failure;
    failure.ProductId = productId;
    failure.Reason = reason;
    // The error code is the numeric value of the reason, written as text.
    failure.StoreErrorCode = std::to_string(static_cast<int>(reason));
    failure.Message = message;
    Queue([this, failure] {
        if (mListener) mListener->OnPurchaseFailed(failure);
    });
}

void DesktopStore::ConfirmPendingPurchase(const std::string& transactionId) {
    auto it = mPending.find(transactionId);
    // Unknown ids are ignored, and a deferred purchase cannot be confirmed away before it has
    // settled.
    if (it == mPending.end() || it->second.Deferred) return;
    mPending.erase(it);
    SaveHeld();
}

void DesktopStore::RestoreTransactions(std::function<void(bool)> done) {
    // Consumables are never restored; the purchases still held go out again.
    for (const auto& [id, held] : mPending)
        if (!held.Deferred) Announce(id);
    // Queued behind the announcements, so done runs after the held purchases have been handed out.
    // It receives the initialised state at delivery, not at the time of the call.
    Queue([this, done = std::move(done)] {
        if (done) done(mInitialized);
    });
}

} // namespace Platform
