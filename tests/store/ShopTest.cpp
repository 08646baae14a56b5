/*
 * Opens the shop for players of different level and number of games and checks what they see and
 * what is requested on their behalf. OpenShop takes those two numbers; they decide which tabs
 * appear, whether the highlight follows a tab, and whether device information and the billing SDK
 * are loaded. The web-service, sound, device and billing effects are counted on the fakes across
 * repeated openings, so a test hides the shop before it opens it again.
 */
#include "platform/Settings.h"
#include "store/ButtonMoneyRefill.h"
#include "store/GameEasy2Pay.h"
#include "store/StoreFixture.h"

// The shop screen: who sees the carrier and wallet tabs, the tabs
// themselves, and what opening the shop asks of the web service, the device
// information and the carrier-billing SDK.

namespace {

class ShopTest : public StoreFixture {
  protected:
    bool Shown(const std::string& tab) { return Active(std::string(kShop) + "/" + tab); }
    ButtonMoneyRefill& Tabs() { return *Shop().MoneyRefill; }
};

TEST_F(ShopTest, CarrierAndWalletTabsFromLevelTwoOrTheFifthGame) {
    struct Case {
        int Level, Games;
        bool Shown;
    };
    // Either condition is enough. Level 1 with 4 games is still too little, a fifth game shows the
    // tabs, and level 2 shows them with no games at all.
    const Case cases[] = {{1, 0, false}, {1, 4, false}, {1, 5, true}, {2, 0, true}, {7, 100, true}};
    EnterLobby();
    for (const auto& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.Level) + ", games " + std::to_string(c.Games));
        OpenShop(c.Level, c.Games);
        EXPECT_TRUE(Shown("ButtonGooglePlay"));
        for (const char* tab : {"ButtonAIS", "ButtonTRUE", "ButtonMOL"})
            EXPECT_EQ(Shown(tab), c.Shown) << tab;
        // Closed again so that the next row is a new showing, with the tabs worked out from its
        // own numbers.
        Shop().Hide();
    }
}

TEST_F(ShopTest, OpeningShowsTheGooglePlayPacksAndAsksForTheStoreFlags) {
    EnterLobby();
    // Both panels are first put in the wrong state, so the checks below prove that opening the
    // shop sets them.
    Shop().ApplePanel->SetActive(true);
    Shop().GooglePanel->SetActive(false);
    OpenShop();
    EXPECT_TRUE(Shop().IsShowing);
    EXPECT_FALSE(Gm().IsDialogMoving);
    EXPECT_TRUE(Shop().GooglePanel->ActiveInHierarchy());
    EXPECT_FALSE(Shop().ApplePanel->ActiveSelf());
    EXPECT_EQ(WebCount("GOOGLEPLAYENABLE#"), 1);
    Shop().Hide();
    OpenShop();
    EXPECT_EQ(WebCount("GOOGLEPLAYENABLE#"), 2) << "every showing asks again";
    // Show, hide and show make three cues; more are allowed, as other sounds may play as well.
    EXPECT_GE(Fakes().Sound->Plays.size(), 3u) << "the pop-up cue on each show and hide";
}

TEST_F(ShopTest, TabsSwitchPanelsAndMoveTheHighlightForRegulars) {
    EnterLobby();
    OpenShop(3, 10);
    Click(std::string(kShop) + "/ButtonTRUE");
    EXPECT_TRUE(Tabs().Panel3->ActiveSelf());
    for (auto* p : {Tabs().Panel1, Tabs().Panel2, Tabs().Panel4, Tabs().Panel5})
        EXPECT_FALSE(p->ActiveSelf());
    EXPECT_TRUE(Tabs().ButtonActiveTrueMoney->ActiveSelf());
    for (auto* h : {Tabs().ButtonActiveGooglePlay, Tabs().ButtonActiveAIS, Tabs().ButtonActiveMOL,
                    Tabs().ButtonActiveApple})
        EXPECT_FALSE(h->ActiveSelf());
    // Switched on by hand to show that choosing a tab also turns off a panel that the previous tab
    // did not open.
    Tabs().Panel5->SetActive(true);
    Click(std::string(kShop) + "/ButtonGooglePlay");
    EXPECT_TRUE(Tabs().Panel1->ActiveSelf());
    EXPECT_FALSE(Tabs().Panel5->ActiveSelf());
    EXPECT_TRUE(Tabs().ButtonActiveGooglePlay->ActiveSelf());
    EXPECT_FALSE(Tabs().ButtonActiveTrueMoney->ActiveSelf());
}

TEST_F(ShopTest, ANewcomerSwitchesTabsButNoHighlightMoves) {
    EnterLobby();
    OpenShop(1, 3);
    // Called directly, because the carrier and wallet tabs are hidden at level 1 with 3 games and
    // could not be clicked.
    Tabs().OnClick2();
    EXPECT_TRUE(Tabs().Panel2->ActiveSelf());
    EXPECT_FALSE(Tabs().Panel1->ActiveSelf());
    // The panel has changed, yet the highlight stays on the Google Play tab.
    EXPECT_TRUE(Tabs().ButtonActiveGooglePlay->ActiveSelf());
    EXPECT_FALSE(Tabs().ButtonActiveAIS->ActiveSelf());
}

TEST_F(ShopTest, DeviceInformationAndTheSdkOnlyAboveLevelTwoAndTheSdkOnce) {
    EnterLobby();
    auto& billing = *Fakes().CarrierBilling;
    auto& info = *Fakes().DeviceInfo;
    // Level 2 already shows the carrier tabs but loads neither device information nor the SDK, and
    // 50 games do not make up for the level. Level 3 with no games does load both.
    OpenShop(2, 50);
    EXPECT_EQ(info.TelephonyLoads, 0);
    EXPECT_TRUE(billing.Inits.empty());
    EXPECT_FALSE(GameEasy2Pay::reference->isActive);
    Shop().Hide();

    // Set before the opening that activates the SDK, because the initialisation takes the partner
    // id and the key from the settings at that moment.
    Platform::Settings::reference().Easy2PayPartnerID = "4321";
    Platform::Settings::reference().Easy2PaySecretKey = "0123456789abcdef0123456789abcdef";
    OpenShop(3, 0);
    EXPECT_EQ(info.TelephonyLoads, 1);
    ASSERT_EQ(billing.Inits.size(), 1u);
    EXPECT_EQ(billing.CallbackRegistrations, 1);
    EXPECT_EQ(billing.Inits[0].PartnerId, "4321");
    EXPECT_EQ(billing.Inits[0].SecretKey, "0123456789abcdef0123456789abcdef");
    EXPECT_EQ(billing.Inits[0].ProgressMax, GameEasy2Pay::reference->progressMax);
    EXPECT_TRUE(billing.Inits[0].Flag);
    EXPECT_EQ(billing.Inits[0].Language, GameEasy2Pay::reference->language);
    Shop().Hide();
    // The second opening reads the device information again, from 1 to 2, while the SDK stays at
    // its single initialisation.
    OpenShop(3, 0);
    EXPECT_EQ(info.TelephonyLoads, 2) << "read at every opening";
    EXPECT_EQ(billing.Inits.size(), 1u) << "activated once per run";
    EXPECT_FALSE(LoggedContaining("0123456789abcdef0123456789abcdef")) << "the key is never logged";
}

TEST_F(ShopTest, TheTopBarOpensTheShopForMembersOnly) {
    EnterLobby();
    Bar().ShowShopIcon();
    Click("DialogTopBar/Bar/ButtonShop");
    EXPECT_TRUE(Shop().IsShowing);
    Click("DialogShop/Box/ButtonClose");
    EXPECT_FALSE(Shop().IsShowing);
    // The id is looked at when the button is pressed, so changing it after sign-in is enough: the
    // same button now leads to the login dialog.
    Gm().FacebookID = "AD0001";
    Click("DialogTopBar/Bar/ButtonShop");
    EXPECT_FALSE(Shop().IsShowing);
    EXPECT_TRUE(Active("DialogNeedLogin"));
}

} // namespace
