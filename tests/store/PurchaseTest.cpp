/*
 * Checks how the IAP manager turns shop clicks and store callbacks into log texts, its in-progress
 * flag and confirmations to the web service. The fake store only records what it is asked; each
 * test then plays the store's part by completing, failing or deferring the purchase, so the moment
 * between request and outcome can be examined. A purchase passes three gates in turn: the pack
 * switch, a finished initialisation and no other purchase running. The tests stop it at each gate,
 * then follow the ones that get through.
 */
#include "platform/Store.h"
#include "store/PurchaseConfirmations.h"
#include "store/StoreFixture.h"

// The phone store's packs on the fake store: the product table, every
// message of a purchase and of a failed initialisation.

namespace {

using Platform::InitializationFailureReason;
using Platform::PurchaseFailureReason;
using Platform::PurchaseProcessingResult;

// The fake store does not initialise by itself, so a test that skips Ready can hold the manager in
// its uninitialised state.
class PurchaseTest : public StoreFixture {
  protected:
    // The lobby with the store initialised and the packs on sale.
    void Ready() {
        // Leaving out CompleteInit would end each click at "Purchasing is not initialized", and
        // leaving out the flag would make the click do nothing.
        EnterLobby();
        Store().CompleteInit();
        Gm().GooglePlayEnable = 1;
        OpenShop();
    }
};

TEST_F(PurchaseTest, TheProductTableIsRegisteredOnceAsGooglePlayConsumables) {
    // One entry per registration call, so a size of 1 shows that the manager registered its
    // products a single time while the game was built.
    ASSERT_EQ(Store().Registered.size(), 1u);
    const auto& table = Store().Registered[0];
    ASSERT_EQ(table.size(), 3u);
    const char* ids[] = {"90Baht", "150Baht", "300Baht"};
    const char* google[] = {"com.brindle.harlowpine.baht90", "com.brindle.harlowpine.baht150",
                            "com.brindle.harlowpine.baht300"};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(table[i].Id, ids[i]);
        EXPECT_EQ(table[i].StoreSpecificId, google[i]);
        EXPECT_EQ(table[i].Type, Platform::ProductType::Consumable);
    }
    // The manager is both the listener the store calls back and, once initialised, the holder of a
    // pointer to that store.
    EXPECT_EQ(Store().Listener, &Iap());
    Store().CompleteInit();
    EXPECT_TRUE(Iap().isInit);
    EXPECT_EQ(Iap().m_Controller, &Store());
    EXPECT_EQ(LogText(), "OnInitialized");
    EXPECT_TRUE(Logged("Available items:"));
    EXPECT_TRUE(
        Logged("id: 150Baht\nstore-specific id: com.brindle.harlowpine.baht150\ntype: Consumable\nenabled: "
               "enabled\n"));
}

TEST_F(PurchaseTest, CanonicalIdsOfTheStoreAndTheAppStoreProducts) {
    const std::pair<const char*, const char*> cases[] = {
        {"90Baht", "com.brindle.harlowpine.baht90"},
        {"150Baht", "com.brindle.harlowpine.baht150"},
        {"300Baht", "com.brindle.harlowpine.baht300"},
        {"com.brindle.harlowpine.chiptype1", "com.brindle.harlowpine.baht90"},
        {"com.brindle.harlowpine.chiptype2", "com.brindle.harlowpine.baht150"},
        {"com.brindle.harlowpine.chiptype3", "com.brindle.harlowpine.baht300"},
        {"500Baht", ""},
    };
    // The short id and the matching App Store id lead to the same canonical id: 90Baht and
    // chiptype1 both give the one ending in baht90. An unknown id gives an empty string.
    for (const auto& [id, canonical] : cases)
        EXPECT_EQ(IAPManager::CanonicalId(id), canonical) << id;
}

TEST_F(PurchaseTest, WithTheStoreSwitchedOffThePacksDoNothingAtAll) {
    EnterLobby();
    Store().CompleteInit();
    OpenShop();
    ASSERT_EQ(Gm().GooglePlayEnable, 0);
    // Counted after the shop has opened, so that only lines written by the two clicks could change
    // it.
    const size_t lines = mLog.size();
    ClickPack(2);
    Iap().OnclickApple_chiptype1();
    EXPECT_TRUE(Store().Purchases.empty());
    EXPECT_FALSE(Iap().m_PurchaseInProgress);
    // This text is left over from the initialisation; a click that got any further would have
    // replaced it.
    EXPECT_EQ(LogText(), "OnInitialized");
    EXPECT_FALSE(LogShown());
    EXPECT_EQ(mLog.size(), lines) << mLog.back();
}

TEST_F(PurchaseTest, BeforeTheStoreIsInitialisedNothingIsBought) {
    EnterLobby();
    Gm().GooglePlayEnable = 1;
    OpenShop();
    // The switch is on here, so unlike in the test above the click gets as far as the
    // initialisation check and reports an error.
    ClickPack(1);
    EXPECT_EQ(LogText(), "Purchasing is not initialized");
    EXPECT_TRUE(LogShown());
    EXPECT_TRUE(Logged("error: Purchasing is not initialized"));
    EXPECT_TRUE(Store().Purchases.empty());
    // The flag must stay clear: no store callback will follow to reset it, and later purchases
    // would be turned down as still running.
    EXPECT_FALSE(Iap().m_PurchaseInProgress);
}

TEST_F(PurchaseTest, TheAppStorePacksAreUnknownProducts) {
    Ready();
    // CanonicalId knows this id, but the table registered with the store holds only the three Baht
    // ids, so the lookup fails before the store is asked to sell anything.
    Iap().OnclickApple_chiptype2();
    EXPECT_EQ(LogText(), "No product has id com.brindle.harlowpine.chiptype2");
    EXPECT_TRUE(LogShown());
    EXPECT_TRUE(Logged("error: No product has id com.brindle.harlowpine.chiptype2"));
    EXPECT_TRUE(Store().Purchases.empty());
}

TEST_F(PurchaseTest, ASecondTapWhileAPurchaseRunsIsTurnedDown) {
    Ready();
    ClickPack(1);
    EXPECT_EQ(Store().Purchases, std::vector<std::string>{"90Baht"});
    // The fake store gives no outcome until told to, so the first purchase is still open when the
    // second click comes.
    EXPECT_TRUE(Iap().m_PurchaseInProgress);
    EXPECT_EQ(LogText(), "InitiatePurchase");
    ClickPack(2);
    EXPECT_EQ(Store().Purchases.size(), 1u);
    EXPECT_EQ(LogText(), "Please wait, purchase in progress");
    EXPECT_TRUE(LogShown());
}

TEST_F(PurchaseTest, ACompletedPurchaseIsConfirmedWithItsCanonicalId) {
    Ready();
    ClickPack(2);
    // Complete tells the store that it may forget the purchase, so the confirmation has to be in
    // the manager's own queue by then; Pending() is checked for it below.
    EXPECT_EQ(Store().CompletePurchase("150Baht", "T7", "the-receipt"), PurchaseProcessingResult::Complete);
    EXPECT_FALSE(Iap().m_PurchaseInProgress);
    EXPECT_FALSE(LogShown());
    EXPECT_TRUE(Logged("Purchase OK: 150Baht"));
    EXPECT_TRUE(Logged("Receipt: the-receipt"));
    const auto sent = WebSentStarting("GOOGLEPLAYPURCHASEOK#");
    ASSERT_EQ(sent.size(), 1u);
    const std::string start = "GOOGLEPLAYPURCHASEOK#10001234#150Baht#com.brindle.harlowpine.baht150#";
    EXPECT_TRUE(sent[0].starts_with(start)) << sent[0];
    // The local date and time, then the closing "#"; the receipt is not sent.
    const std::string time = sent[0].substr(start.size());
    // What remains after the known start must be more than the closing "#", so an empty date and
    // time would fail here.
    EXPECT_GT(time.size(), 1u);
    EXPECT_EQ(time.back(), '#');
    // The first "#" is also the last character, so the date and time contain none that would split
    // them into two fields.
    EXPECT_EQ(time.find('#'), time.size() - 1);
    EXPECT_EQ(sent[0].find("the-receipt"), std::string::npos);
    // Kept until the service answers.
    EXPECT_EQ(PurchaseConfirmations::Pending(), sent);
    // The next purchase may start.
    ClickPack(3);
    EXPECT_EQ(Store().Purchases.back(), "300Baht");
}

TEST_F(PurchaseTest, AFailedPurchaseSaysSoAndFreesTheShop) {
    Ready();
    ClickPack(2);
    Store().FailPurchase({"150Baht", PurchaseFailureReason::PaymentDeclined, "7", "card declined"});
    EXPECT_EQ(LogText(), "Purchase failed: 150Baht");
    EXPECT_TRUE(LogShown());
    EXPECT_TRUE(Logged("PaymentDeclined"));
    EXPECT_TRUE(Logged("Store specific error code: 7"));
    EXPECT_TRUE(Logged("Purchase failure description message: card declined"));
    // A failure has to clear the flag just as a completion does; the click on pack 1 below depends
    // on it.
    EXPECT_FALSE(Iap().m_PurchaseInProgress);
    EXPECT_TRUE(WebSentStarting("GOOGLEPLAYPURCHASEOK#").empty());
    // Without a message from the store there is no message line.
    ClickPack(1);
    Store().FailPurchase({"90Baht", PurchaseFailureReason::UserCancelled, "4", ""});
    EXPECT_FALSE(LoggedContaining("Purchase failure description message: \n"));
    // Counts over both failures: the first had "card declined" and wrote one line, the second had
    // an empty message and wrote none, which leaves 1.
    EXPECT_EQ(
        std::count_if(mLog.begin(), mLog.end(),
                      [](const std::string& l) { return l.starts_with("Purchase failure description"); }),
        1);
}

TEST_F(PurchaseTest, ADeferredPurchaseFreesTheShopAndStillCompletesLater) {
    Ready();
    ClickPack(1);
    Store().DeferPurchase("90Baht");
    EXPECT_TRUE(Logged("Purchase deferred: 90Baht"));
    // The deferral ends the wait in the shop but not the purchase itself, so the outcome may
    // arrive when no purchase is marked as running.
    EXPECT_FALSE(Iap().m_PurchaseInProgress);
    // Days may pass: meanwhile another pack can be bought.
    ClickPack(3);
    EXPECT_EQ(Store().Purchases, (std::vector<std::string>{"90Baht", "300Baht"}));
    Store().CompletePurchase("300Baht", "T2");
    // The deferred one settles and is confirmed like any other.
    Store().CompletePurchase("90Baht", "T1");
    // Confirmations go out in the order the purchases settle, not the order they were started:
    // 90Baht was clicked first but settles second.
    const auto sent = WebSentStarting("GOOGLEPLAYPURCHASEOK#");
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_TRUE(sent[0].starts_with("GOOGLEPLAYPURCHASEOK#10001234#300Baht#com.brindle.harlowpine.baht300#"));
    EXPECT_TRUE(sent[1].starts_with("GOOGLEPLAYPURCHASEOK#10001234#90Baht#com.brindle.harlowpine.baht90#"));
}

TEST_F(PurchaseTest, AFailedInitialisationSaysWhy) {
    // Text is what the log label ends up showing and Line is what the log must contain; they
    // differ only for AppNotKnown, which is logged as an error.
    struct Case {
        InitializationFailureReason Reason;
        const char* Text;
        const char* Line;
    };
    const Case cases[] = {
        {InitializationFailureReason::PurchasingUnavailable, "Billing disabled!", "Billing disabled!"},
        {InitializationFailureReason::NoProductsAvailable, "No products available for purchase!",
         "No products available for purchase!"},
        {InitializationFailureReason::AppNotKnown,
         "Is your App correctly uploaded on the relevant publisher console?",
         "error: Is your App correctly uploaded on the relevant publisher console?"},
        {InitializationFailureReason::Other, "Billing failed to initialize!",
         "Billing failed to initialize!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Text);
        // The test framework's own SetUp has already run, so each round first undoes the previous
        // one; the manager then starts without a controller and with a fresh log.
        TearDown();
        SetUp();
        Store().FailInit(c.Reason);
        EXPECT_EQ(LogText(), c.Text);
        EXPECT_TRUE(Iap().TextLogObject->ActiveSelf());
        // This general line is logged for each reason, and the specific text comes on top of it;
        // for Other the two are the same.
        EXPECT_TRUE(Logged("Billing failed to initialize!"));
        EXPECT_TRUE(Logged(c.Line));
        EXPECT_FALSE(Iap().isInit);
        // With no controller kept, the manager has no store to send a purchase to.
        EXPECT_EQ(Iap().m_Controller, nullptr);
    }
}

TEST_F(PurchaseTest, RestoringReportsTheOutcome) {
    Ready();
    Iap().RestoreButtonClick();
    ASSERT_EQ(Store().Restores.size(), 1u);
    // The store holds the manager's callback until the restore is over, so the test calls it to
    // report success; the outcome is then logged as "True".
    Store().Restores[0](true);
    EXPECT_TRUE(Logged("Transactions restored."));
    EXPECT_TRUE(Logged("True"));
}

} // namespace
