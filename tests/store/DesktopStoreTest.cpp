/*
 * Drives a purchase from the click on a pack, through the store sheet's Buy, Cancel or Later, to
 * the confirmation that the IAP manager queues in the prefs and sends to the web service. Build
 * puts a real desktop store behind the game, so a test changes the outcome through settings or
 * sheet buttons instead of calling the listener itself. A press on the sheet only records the
 * choice; the listener hears of it in the next Frame, so the tests can look at the state in
 * between. Rebuilding on the same prefs stands for a restart of the client.
 */
#include "compose/Game.h"
#include "core/GameLanguage.h"
#include "engine/Input.h"
#include "platform/desktop/DesktopStore.h"
#include "platform/Log.h"
#include "platform/Settings.h"
#include "store/PurchaseConfirmations.h"
#include "store/StoreFixture.h"

#include <algorithm>

// The desktop store with its sheet in the game window, driving the game's
// purchase paths: completion on the main thread, failure, deferral, and the
// failures the settings ask for.

namespace {

// Until Build has run, the services still hold the fake store from StoreFixture, so each test
// calls Build before it touches the sheet or Desktop().
class DesktopStoreTest : public StoreFixture {
  protected:
    // The game on the fakes, with the desktop store in place of the fake one.
    // With `kept` the store keeps its transactions in the prefs, as on the desktop.
    void Build(std::map<std::string, std::string> settings, bool kept = false) {
        // The old scene goes before its store, because the IAP manager and the store refer to each
        // other as listener and controller.
        mScene.reset();
        // Assigning a new store directly would construct it while the old one still exists. With
        // the reset first, a store that keeps its transactions in the prefs starts only after its
        // predecessor has gone.
        Platform::Services::Get().Store.reset();
        Platform::Services::Get().Store = std::make_unique<Platform::DesktopStore>(
            std::move(settings), kept ? Platform::Services::Get().Prefs.get() : nullptr);
        // The new store must be in the services before the game is built, because the game hands
        // its product table to whichever store it finds there.
        mScene = std::make_unique<Engine::Scene>();
        Game::Build(*mScene);
        Frame();
        TcpWeb::reference->Connect(kPlayer, "Nok");
        Socket()->ServerOpen();
        Frame();
        EnterLobby();
        // The flag is 0 after sign-in, and while it is 0 a click on a pack does nothing at all.
        Gm().GooglePlayEnable = 1;
        OpenShop();
    }
    // The cast is unchecked: it holds only after Build has replaced the fake store.
    Platform::DesktopStore& Desktop() {
        return *static_cast<Platform::DesktopStore*>(Platform::Services::Get().Store.get());
    }
    static constexpr const char* kSheet = "StoreSheet/Sheet";
    // A missing node or one that is not a label gives "(missing)", so a wrong path fails the
    // comparison with a readable text instead of dereferencing null.
    std::string SheetText(const std::string& label) {
        auto* l = dynamic_cast<Engine::Label*>(Find(std::string(kSheet) + "/" + label));
        return l ? l->Text() : "(missing)";
    }
};

TEST_F(DesktopStoreTest, BuyOnTheSheetCompletesOnTheMainThreadAndIsConfirmed) {
    Build({});
    ASSERT_TRUE(Iap().isInit);
    auto* price = dynamic_cast<Engine::Label*>(
        Find(std::string(kShop) + "/Panel1/GooglePanel/ButtonChip2/Price/LabelPrice"));
    ASSERT_NE(price, nullptr);
    EXPECT_EQ(price->Text(), "\u0e3f150.00") << "the store's own price";
    auto* title =
        dynamic_cast<Engine::Label*>(Find(std::string(kShop) + "/Panel1/GooglePanel/ButtonChip2/LabelTitle"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->Text(), "แพ็กชิป 150 บาท") << "the store's own title, in the game's language";
    ClickPack(2);
    ASSERT_TRUE(Active("StoreSheet"));
    EXPECT_EQ(SheetText("LabelTitle"), "แพ็กชิป 150 บาท") << "in the game's language";
    EXPECT_EQ(SheetText("LabelPrice"), "\u0e3f150.00");
    Click(std::string(kSheet) + "/ButtonBuy");
    // No Frame has run since the press, so the purchase still counts as in progress and nothing
    // has gone to the web service; both change in the Frame below.
    EXPECT_TRUE(WebSentStarting("GOOGLEPLAYPURCHASEOK#").empty()) << "never inside the press";
    EXPECT_TRUE(Iap().m_PurchaseInProgress);
    Frame();
    EXPECT_EQ(Find("StoreSheet"), nullptr);
    EXPECT_FALSE(Iap().m_PurchaseInProgress);
    EXPECT_EQ(WebSentStarting("GOOGLEPLAYPURCHASEOK#10001234#150Baht#com.brindle.harlowpine.baht150#").size(),
              1u);
    // The manager answers Complete, which lets the store drop the transaction; an answer of
    // Pending would leave it at 1.
    EXPECT_EQ(Desktop().PendingPurchases(), 0u) << "consumed at once";
}

TEST_F(DesktopStoreTest, CancelFailsThePurchaseAndLaterDefersIt) {
    Build({{"DeferSeconds", "2"}});
    ClickPack(1);
    Click(std::string(kSheet) + "/ButtonCancel");
    Frame();
    EXPECT_EQ(LogText(), "Purchase failed: 90Baht");
    EXPECT_TRUE(Logged("UserCancelled"));
    EXPECT_FALSE(Iap().m_PurchaseInProgress);

    ClickPack(3);
    Click(std::string(kSheet) + "/ButtonLater");
    Frame();
    EXPECT_TRUE(Logged("Purchase deferred: 300Baht"));
    EXPECT_FALSE(Iap().m_PurchaseInProgress);
    EXPECT_TRUE(WebSentStarting("GOOGLEPLAYPURCHASEOK#").empty());
    // The deferral lasts 2 s, so 2.1 s is just enough for the store to settle it and hand it to
    // the manager without another press.
    Advance(2.1);
    EXPECT_EQ(WebSentStarting("GOOGLEPLAYPURCHASEOK#10001234#300Baht#").size(), 1u);
}

TEST_F(DesktopStoreTest, EscapeCancelsTheSheetAndLeavesTheShopOpen) {
    Build({});
    ClickPack(2);
    ASSERT_TRUE(Active("StoreSheet"));
    Engine::Input::PressKey(Engine::Key::Escape);
    Frame();
    Frame();
    EXPECT_EQ(Find("StoreSheet"), nullptr);
    EXPECT_TRUE(Logged("Purchase failed: 150Baht"));
    EXPECT_TRUE(Active(kShop)) << "the shop under the sheet stays";
    const auto sent = Sent();
    // A QUITGAME frame would show that the key had travelled on past the sheet.
    EXPECT_TRUE(std::none_of(sent.begin(), sent.end(), [](const std::string& t) {
        return t.starts_with("QUITGAME");
    })) << "the key stopped at the sheet";
}

TEST_F(DesktopStoreTest, TheSheetSpeaksTheGamesLanguageFitsAndGoesWithTheSession) {
    Build({{"DeferSeconds", "2"}});
    ClickPack(1);
    Click(std::string(kSheet) + "/ButtonLater");
    Frame();
    ClickPack(2); // the next pack while the first is deferred
    ASSERT_TRUE(Active("StoreSheet"));
    ASSERT_EQ(GameLanguage::reference->Code(), "th");
    EXPECT_EQ(SheetText("ButtonBuy/Label"), "ซื้อ");
    EXPECT_EQ(SheetText("ButtonLater/Label"), "จ่ายทีหลัง");
    ASSERT_TRUE(GameLanguage::reference->Switch("en"));
    Frame();
    EXPECT_EQ(SheetText("ButtonLater/Label"), "Pay later") << "an instant switch reaches the sheet";
    EXPECT_EQ(SheetText("LabelTitle"), "150 Baht chip pack");
    EXPECT_EQ(SheetText("LabelNote"), "A test store on this computer: no money is charged.");
    auto* box = Find(kSheet);
    ASSERT_NE(box, nullptr);
    // The position is the sheet's centre, so half its height is taken off and added to get the
    // edges. The design area runs from -360 to 360: a sheet centred at 0 could be at most 720
    // high.
    EXPECT_GE(box->WorldPosition().Y - box->Size().Y / 2, -360.f) << "whole inside the design area";
    EXPECT_LE(box->WorldPosition().Y + box->Size().Y / 2, 360.f);
    // The deferred purchase is confirmed and the session ends: the sheet goes with it.
    Gm().EndSession({.Name = "PurchaseConfirmed"});
    Frame();
    EXPECT_EQ(Find("StoreSheet"), nullptr);
    // The node and the store's own flag are checked separately; a flag left set would make the
    // store refuse the next purchase as if a sheet were still open.
    EXPECT_FALSE(Desktop().SheetShowing());
    EXPECT_TRUE(Active("DialogLogoGame"));
}

TEST_F(DesktopStoreTest, TheSettingsMakeTheStoreFail) {
    struct Case {
        const char* Key;
        const char* Value;
        const char* Text;
    };
    const Case cases[] = {
        {"InitFailure", "PurchasingUnavailable", "Billing disabled!"},
        {"InitFailure", "NoProductsAvailable", "No products available for purchase!"},
        {"InitFailure", "AppNotKnown", "Is your App correctly uploaded on the relevant publisher console?"},
        {"InitFailure", "Other", "Billing failed to initialize!"},
        {"PurchaseFailure", "PaymentDeclined", "Purchase failed: 90Baht"},
    };
    // Every case needs its own store and log. The test framework has already run SetUp once and
    // will run TearDown once more at the end, so the loop tears down first to keep the calls
    // paired.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Value);
        TearDown();
        SetUp();
        Build({{c.Key, c.Value}});
        // A purchase failure shows only after Buy and a Frame, whereas an initialisation failure
        // has already happened inside Build, so there the pack must not even open a sheet.
        if (std::string(c.Key) == "PurchaseFailure") {
            ClickPack(1);
            Click(std::string(kSheet) + "/ButtonBuy");
            Frame();
            EXPECT_TRUE(Logged("PaymentDeclined"));
            EXPECT_EQ(LogText(), c.Text);
        } else {
            EXPECT_FALSE(Iap().isInit);
            EXPECT_EQ(LogText(), c.Text);
            ClickPack(1);
            EXPECT_EQ(Find("StoreSheet"), nullptr);
        }
        EXPECT_TRUE(PurchaseConfirmations::Pending().empty());
    }
}

TEST_F(DesktopStoreTest, OneSheetAtATimeAndUnknownProductsAreRefused) {
    Build({});
    // Takes the manager's place as listener and answers Pending, which the game's manager does not
    // do here, so that the store has to hold on to the transaction.
    struct Recorder : Platform::IStoreListener {
        std::vector<std::string> Failures;
        int Processed = 0;
        void OnInitialized(const std::vector<Platform::StoreProduct>&) override {}
        void OnInitializeFailed(Platform::InitializationFailureReason) override {}
        Platform::PurchaseProcessingResult ProcessPurchase(const Platform::PurchaseEvent&) override {
            ++Processed;
            return Platform::PurchaseProcessingResult::Pending;
        }
        void OnPurchaseFailed(const Platform::PurchaseFailure& f) override {
            Failures.push_back(Platform::ToString(f.Reason));
        }
        void OnDeferred(const std::string&) override {}
    } recorder;
    auto& store = Desktop();
    store.Initialize({{"90Baht", "a"}, {"150Baht", "b"}}, &recorder);
    Frame();
    // 500Baht is not in the table and is refused; 90Baht opens the sheet; 150Baht is known but
    // comes while that sheet is up, so it is refused for another reason. The failures arrive in
    // that order.
    store.InitiatePurchase("500Baht");
    store.InitiatePurchase("90Baht");
    store.InitiatePurchase("150Baht");
    Frame();
    EXPECT_EQ(recorder.Failures, (std::vector<std::string>{"ProductUnavailable", "ExistingPurchasePending"}));
    // A purchase the listener keeps pending stays in the store until confirmed
    // and is handed out again at the next initialisation.
    store.Buy();
    Frame();
    EXPECT_EQ(recorder.Processed, 1);
    EXPECT_EQ(store.PendingPurchases(), 1u);
    store.Initialize({{"90Baht", "a"}}, &recorder);
    Frame();
    EXPECT_EQ(recorder.Processed, 2);
    EXPECT_EQ(store.PendingPurchases(), 1u);
    // The recorder is a local and dies with this test body, while the store lives on in the
    // services; without this the store would keep a dangling pointer.
    store.RemoveListener(&recorder);
}

TEST_F(DesktopStoreTest, UnfinishedTransactionsOutliveTheClient) {
    // The client ends (is killed) at three points of a purchase; each time the
    // next start confirms the purchase exactly once.
    auto& prefs = Platform::Services::Get().Prefs;
    const auto confirmations = [&] { return PurchaseConfirmations::Pending(); };

    // 1. Buy pressed, the game not told yet.
    Build({}, true);
    ClickPack(2);
    Click(std::string(kSheet) + "/ButtonBuy");
    // Without a Frame the listener has not been called, yet the transaction is already in the
    // prefs, which is what lets it survive the rebuild below.
    EXPECT_EQ(Desktop().PendingPurchases(), 1u);
    EXPECT_NE(prefs->GetString(Platform::DesktopStore::PrefsKey, "").find("150Baht"), std::string::npos);
    Build({}, true);
    ASSERT_EQ(confirmations().size(), 1u);
    EXPECT_TRUE(confirmations()[0].starts_with("GOOGLEPLAYPURCHASEOK#10001234#150Baht#"));
    EXPECT_EQ(Desktop().PendingPurchases(), 0u);
    EXPECT_EQ(WebSentStarting("GOOGLEPLAYPURCHASEOK#").size(), 1u);

    // 2. The confirmation queued, the store's "complete" not yet kept.
    prefs->SetString(PurchaseConfirmations::PrefsKey, "");
    ClickPack(1);
    Click(std::string(kSheet) + "/ButtonBuy");
    // Copied before the Frame, while the store's list still holds the 90Baht purchase.
    const std::string held = prefs->GetString(Platform::DesktopStore::PrefsKey, "");
    Frame();
    ASSERT_EQ(confirmations().size(), 1u);
    EXPECT_EQ(Desktop().PendingPurchases(), 0u);
    // Putting the old list back after the manager has completed the purchase recreates a client
    // killed between the two writes: the confirmation is queued, but the store still believes the
    // purchase is open.
    prefs->SetString(Platform::DesktopStore::PrefsKey, held);
    Build({}, true);
    ASSERT_EQ(confirmations().size(), 1u) << "handed out again, confirmed once";
    EXPECT_TRUE(confirmations()[0].starts_with("GOOGLEPLAYPURCHASEOK#10001234#90Baht#"));
    EXPECT_EQ(Desktop().PendingPurchases(), 0u);

    // 3. Paid later: the deferred purchase settles after the restart.
    prefs->SetString(PurchaseConfirmations::PrefsKey, "");
    Build({{"DeferSeconds", "3"}}, true);
    ClickPack(3);
    Click(std::string(kSheet) + "/ButtonLater");
    Frame();
    Advance(1);
    // Only 1 of the 3 seconds has passed, so the restart finds the purchase deferred and not yet
    // settled.
    EXPECT_EQ(Desktop().DeferredPurchases(), 1u);
    Build({{"DeferSeconds", "3"}}, true);
    EXPECT_TRUE(confirmations().empty());
    EXPECT_EQ(Desktop().DeferredPurchases(), 1u);
    // More than the whole deferral, so it is enough whether the wait resumes or begins anew after
    // the restart.
    Advance(3.1);
    ASSERT_EQ(confirmations().size(), 1u);
    EXPECT_TRUE(confirmations()[0].starts_with("GOOGLEPLAYPURCHASEOK#10001234#300Baht#"));
    EXPECT_EQ(Desktop().DeferredPurchases() + Desktop().PendingPurchases(), 0u);
    Build({{"DeferSeconds", "3"}}, true);
    Advance(4);
    // Still the one confirmation, since no answer has come to remove it; a second would mean that
    // the settled purchase had come back from the prefs.
    EXPECT_EQ(confirmations().size(), 1u);
}

} // namespace
