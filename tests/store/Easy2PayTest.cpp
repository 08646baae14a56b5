/*
 * Drives GameEasy2Pay against a fake carrier-billing SDK that records its initialisations and
 * purchases and lets a test raise the SDK's callbacks by hand. The player enters the lobby first,
 * since a purchase carries the player's id. The last test needs no scene: it checks the
 * transaction-id format on fixed times.
 */
#include "platform/Billing.h"
#include "store/GameEasy2Pay.h"
#include "store/StoreFixture.h"

// The carrier-billing layer: activated once, purchases re-initialise in
// Thai, the SDK's callbacks are logged and a purchase shows the restart
// notice.

namespace {

class Easy2PayTest : public StoreFixture {
  protected:
    GameEasy2Pay& Sdk() { return *GameEasy2Pay::reference; }
    Platform::FakeCarrierBilling& Billing() { return *Fakes().CarrierBilling; }
};

TEST_F(Easy2PayTest, ABuyInitialisesInThaiAndBuysForThePlayer) {
    EnterLobby();
    Sdk().language = "English";
    Sdk().Active();
    Sdk().Active();
    // Two calls to Active give one initialisation, made in the language set beforehand.
    ASSERT_EQ(Billing().Inits.size(), 1u);
    EXPECT_EQ(Billing().Inits[0].Language, "English");
    Sdk().Buy("AIS-50");
    // Buy initialises again although the SDK is already active, and uses Thai whatever language
    // was set.
    ASSERT_EQ(Billing().Inits.size(), 2u);
    EXPECT_EQ(Billing().Inits[1].Language, "Thai");
    ASSERT_EQ(Billing().Purchases.size(), 1u);
    EXPECT_EQ(Billing().Purchases[0].TransactionId, Billing().NextTransactionId);
    EXPECT_EQ(Billing().Purchases[0].UserId, "10001234");
    EXPECT_EQ(Billing().Purchases[0].PriceId, "AIS-50");
}

TEST_F(Easy2PayTest, CallbacksAreLoggedAndAPurchaseShowsTheRestartNotice) {
    EnterLobby();
    Sdk().Active();
    Billing().Error({{"code", "E12"}});
    Billing().Event({{"state", "shown"}});
    EXPECT_TRUE(Logged("GameEasy2Pay.onError"));
    EXPECT_TRUE(Logged("code : E12"));
    EXPECT_TRUE(Logged("GameEasy2Pay.onEvent"));
    EXPECT_FALSE(Active("PanelReStart"));
    Billing().Purchased({{"txid", "20240501120000000123"}, {"status", "ok"}});
    EXPECT_TRUE(Logged("status : ok"));
    EXPECT_TRUE(Active("PanelReStart"));
    // The notice takes itself down; 3.1 seconds are enough for it to be gone.
    Advance(3.1);
    EXPECT_FALSE(Active("PanelReStart"));
}

TEST(BillingTransactionId, LocalTimeWithSixDigitMilliseconds) {
    std::tm t{};
    t.tm_year = 2024 - 1900;
    t.tm_mon = 0;
    t.tm_mday = 2;
    t.tm_hour = 3;
    t.tm_min = 4;
    t.tm_sec = 5;
    // tm_year counts from 1900 and tm_mon from 0, so this is 2 January 2024, 03:04:05. Fourteen
    // digits of time and 6 padded to 000006 make twenty digits.
    EXPECT_EQ(Platform::TransactionIdAt(t, 6), "20240102030405000006");
    t.tm_mon = 11;
    t.tm_mday = 31;
    t.tm_hour = 23;
    t.tm_min = 59;
    t.tm_sec = 59;
    EXPECT_EQ(Platform::TransactionIdAt(t, 999), "20241231235959000999");
}

} // namespace
