/*
 * Feeds store commands in from the game server and the web service, and checks the frames that
 * store requests and shop buttons send out on each link. An incoming command is handled by a Frame
 * after it is received; one whose field is missing or malformed leaves its handler's name in
 * LogDebug and otherwise changes nothing the tests look at. The two links are counted separately,
 * because GOOGLEPLAYBUY may come from either and the pack check goes only to the web service.
 */
#include "lobby/DialogLogoGame.h"
#include "store/StoreButtons.h"
#include "store/StoreFixture.h"
#include "store/StoreRequests.h"

// The game server's store commands, the requests of the SMS code entry and
// the web service's pack check, and "GOOGLEPLAYBUY" from either link.

namespace {

class StoreCommandsTest : public StoreFixture {
  protected:
    void Say(const std::string& text) {
        Receive(text);
        Frame();
    }
    // Counts whole frames that equal the text, not prefixes. The list is held in a local so that
    // both iterators come from the same container.
    int GameCount(const std::string& text) {
        const auto s = Sent();
        return static_cast<int>(std::count(s.begin(), s.end(), text));
    }
};

TEST_F(StoreCommandsTest, TheSmsCodeGoesOutAsOneField) {
    EnterLobby();
    OpenShop(2);
    auto* input = dynamic_cast<Engine::TextInput*>(Find(std::string(kShop) + "/Panel2/PanelSide/InputSMS"));
    ASSERT_NE(input, nullptr);
    Click(std::string(kShop) + "/ButtonAIS");
    const std::pair<const char*, const char*> cases[] = {{"12345678", "SMS#12345678#"},
                                                         {"AB#12#", "SMS#AB12#"},
                                                         {"line\nbreak", "SMS#linebreak#"},
                                                         {"", "SMS##"}};
    // A "#" or line break typed by the player is dropped, since it would break the frame: "AB#12#"
    // becomes the single field AB12. An empty entry is still sent, as an empty field.
    for (const auto& [typed, sent] : cases) {
        input->SetText(typed);
        Click(std::string(kShop) + "/Panel2/PanelSide/ButtonSMS");
        EXPECT_EQ(GameCount(sent), 1) << typed;
    }
}

TEST_F(StoreCommandsTest, TheAppStoreRequestsAndTheSilentOne) {
    auto& link = *TcpWeb::reference;
    StoreRequests(link).SendAppStore(2, "2024-05-01 12:00", "TX#1", "3", 1);
    StoreRequests(link).SendAppStoreComplete();
    StoreRequests(link).SendShopVisible();
    // Counted after the three requests that do send, so an unchanged size shows that
    // SendBuyAppStore sent nothing.
    const size_t before = Sent().size();
    StoreRequests(link).SendBuyAppStore(1);
    EXPECT_EQ(Sent().size(), before);
    EXPECT_EQ(GameCount("APPSTORE#2#2024-05-01 12:00#TX1#3#1#"), 1);
    EXPECT_EQ(GameCount("APPSTOREOK#"), 1);
    EXPECT_EQ(GameCount("SHOPVISIBLE#"), 1);
}

TEST_F(StoreCommandsTest, ShopVisibleShowsTheIconOnlyForOne) {
    EnterLobby();
    Say("SHOPVISIBLE#0#");
    EXPECT_FALSE(Active("DialogTopBar/Bar/ButtonShop"));
    // The icon is hidden at this point, so a field that is not a number would be caught if it were
    // taken as 1.
    Say("SHOPVISIBLE#x#");
    EXPECT_EQ(Gm().LogDebug, "HandleShopVisible()");
    EXPECT_FALSE(Active("DialogTopBar/Bar/ButtonShop"));
    Say("SHOPVISIBLE#1#");
    EXPECT_TRUE(Active("DialogTopBar/Bar/ButtonShop"));
}

TEST_F(StoreCommandsTest, SmsAndBuyAppStoreOnlyReadTheirField) {
    EnterLobby();
    Say("SMS#anything#");
    Say("BUYAPPSTORE#2#");
    EXPECT_EQ(Gm().LogDebug, "");
    Say("SMS");
    EXPECT_EQ(Gm().LogDebug, "HandleSMS()");
    // Cleared so that the next check sees only what the BUYAPPSTORE command writes.
    Gm().LogDebug.clear();
    Say("BUYAPPSTORE#two#");
    EXPECT_EQ(Gm().LogDebug, "HandleBuyAppStore()");
    EXPECT_TRUE(Bar().IsShowing);
    EXPECT_TRUE(TcpWeb::reference->IsConnect);
}

TEST_F(StoreCommandsTest, GooglePlayBuyEndsTheSessionOnlyWhileTheShopShows) {
    struct Case {
        bool FromWebService;
        bool ShopShowing;
    };
    // All four pairings, because the source and the shop decide different things: the shop alone
    // decides whether the session ends, and the source alone whether the restart notice shows.
    const Case cases[] = {{false, false}, {false, true}, {true, false}, {true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.FromWebService ? "web service" : "game server") +
                     (c.ShopShowing ? ", shop showing" : ", shop hidden"));
        TearDown();
        SetUp();
        EnterLobby();
        Fakes().Facebook->LoggedIn = true;
        if (c.ShopShowing) OpenShop();
        // Taken just before the command, so that only a log-out caused by it is counted.
        const int logOuts = Fakes().Facebook->LogOuts;
        if (c.FromWebService) {
            WebReceive("GOOGLEPLAYBUY#1#");
        } else {
            Say("GOOGLEPLAYBUY#");
        }
        EXPECT_EQ(DialogLogoGame::reference->IsShowing, c.ShopShowing);
        EXPECT_EQ(TcpWeb::reference->IsConnect, !c.ShopShowing);
        EXPECT_EQ(Bar().IsShowing, !c.ShopShowing);
        // False in every case: the shop was either never opened or closed along with the session.
        EXPECT_FALSE(Shop().IsShowing);
        EXPECT_EQ(Fakes().Facebook->LogOuts, logOuts + (c.ShopShowing ? 1 : 0));
        // The web service's word comes with the restart notice.
        EXPECT_EQ(Active("PanelReStart"), c.FromWebService);
    }
}

TEST_F(StoreCommandsTest, ThePackCheckGoesOutOnlyWhileTheStoreIsOn) {
    EnterLobby();
    auto* button = Find(std::string(kShop) + "/Panel5/ButtonGooglePlay50");
    ASSERT_NE(button, nullptr);
    auto* check = button->GetComponent<ButtonGooglePlay>();
    ASSERT_NE(check, nullptr);
    // GooglePlayEnable is still 0 here, so the same click that sends the check below must send
    // nothing.
    check->OnClick();
    EXPECT_TRUE(WebSentStarting("GOOGLEPLAYCANBUY#").empty());
    Gm().GooglePlayEnable = 1;
    check->OnClick();
    EXPECT_EQ(WebCount("GOOGLEPLAYCANBUY#10001234#50#"), 1);
}

TEST_F(StoreCommandsTest, TheAppStoreButtonTakesOneClickEveryThreeSecondsAndSendsNothing) {
    EnterLobby();
    auto* button = Find(std::string(kShop) + "/Panel5/ButtonAppStore")->GetComponent<ButtonAppStore>();
    ASSERT_NE(button, nullptr);
    // The last click time starts at 0, so the clock has to be past three seconds before a first
    // click can count.
    Advance(5);
    const size_t web = WebSent().size(), game = Sent().size();
    button->OnClick();
    EXPECT_EQ(Gm().AppStoreClickTime, 0.f) << "not while AppStoreReady is clear";
    Gm().AppStoreReady = true;
    button->OnClick();
    const float first = Gm().AppStoreClickTime;
    EXPECT_GT(first, 4.f);
    Advance(2);
    button->OnClick();
    // The click 2 s after the first is ignored and must not move the time either: if it did, the
    // click at 2 + 1.1 = 3.1 s would be only 1.1 s after it and be refused too.
    EXPECT_EQ(Gm().AppStoreClickTime, first);
    Advance(1.1);
    button->OnClick();
    EXPECT_GT(Gm().AppStoreClickTime, first + 3);
    EXPECT_EQ(WebSent().size(), web);
    EXPECT_EQ(Sent().size(), game);
}

} // namespace
