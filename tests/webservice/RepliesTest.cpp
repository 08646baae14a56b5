/*
 * Feeds single service replies to the running game and checks which dialogs, flags, store calls
 * and session changes follow, then tests the two bonus code fields that send to the service.
 * Replies are "#"-separated text handled within the frame that WebReceive runs, and dialog
 * lifetimes are measured by advancing the fake clock to just before and just after the moment of
 * hiding. State carries over between replies inside a test, so later steps often rely on what an
 * earlier reply left behind.
 */
#include "core/Screen.h"
#include "core/ChipShower.h"
#include "core/DialogFreeBonus.h"
#include "lobby/DialogFreeMoney.h"
#include "lobby/DialogNeedLogin.h"
#include "lobby/DialogRanking.h"
#include "net/TcpWeb.h"
#include "platform/Settings.h"
#include "store/DialogShop.h"
#include "webservice/WebFixture.h"

namespace {

class WebRepliesTest : public WebFixture {
  protected:
    void SetUp() override {
        WebFixture::SetUp();
        // Gives the bonus event a known token, so that EventsNamed can count how often it was
        // reported.
        Platform::Settings::reference().Events["BonusCode"] = "bonus1";
        ConnectGuest();
        EnterLobby();
    }
    std::vector<std::string>& Events() { return Fakes().Attribution->Events; }
    // Counts exact matches since the start of the test, so a second report shows as 2.
    long EventsNamed(const std::string& token) { return std::count(Events().begin(), Events().end(), token); }
};

TEST_F(WebRepliesTest, OpenBonusOneShowsTheBonusButtonAndOtherValuesLeaveIt) {
    Bar().BonusButton->SetActive(false);
    WebReceive("OPENBONUS#0#");
    EXPECT_FALSE(Bar().BonusButton->ActiveSelf());
    WebReceive("OPENBONUS#2#");
    EXPECT_FALSE(Bar().BonusButton->ActiveSelf());
    WebReceive("OPENBONUS#1#");
    EXPECT_TRUE(Bar().BonusButton->ActiveSelf());
    // The reply only switches the button on: once shown, a later 0 does not take it away.
    WebReceive("OPENBONUS#0#");
    EXPECT_TRUE(Bar().BonusButton->ActiveSelf());
}

TEST_F(WebRepliesTest, ABonusOkShowsTheAmountOnceWhileTheDialogShows) {
    const std::string token = Platform::Settings::reference().EventToken("BonusCode");
    // The outcome word is the second field after the reply's name and the amount the third; the
    // field between is a filler in these tests.
    WebReceive("WEBSERVICE-BONUS#x#OK#1234567#");
    auto& dialog = *DialogFreeBonus::reference;
    EXPECT_TRUE(Active("DialogFreeBonus"));
    EXPECT_EQ(dialog.LabelChip->Text(), "1,234,567");
    EXPECT_EQ(EventsNamed(token), 1);
    EXPECT_TRUE(dialog.Shower->Playing());
    // The dialog is still up, so this second OK changes neither the amount nor the event count.
    // Once it has hidden after 3 s, the same reply counts again.
    WebReceive("WEBSERVICE-BONUS#x#OK#5#");
    EXPECT_EQ(dialog.LabelChip->Text(), "1,234,567");
    EXPECT_EQ(EventsNamed(token), 1) << "no second event";
    Advance(3.1);
    EXPECT_FALSE(Active("DialogFreeBonus"));
    EXPECT_FALSE(dialog.Shower->Playing());
    WebReceive("WEBSERVICE-BONUS#x#OK#5#");
    EXPECT_EQ(dialog.LabelChip->Text(), "5");
    EXPECT_EQ(EventsNamed(token), 2);
}

TEST_F(WebRepliesTest, EachOutcomeOpensItsDialog) {
    struct Case {
        const char* Reply;
        const char* Opens; // "" for none
    };
    // The last two replies open nothing: an unknown outcome, and "ok" in small letters, since the
    // word is matched with its case.
    const Case cases[] = {
        {"WEBSERVICE-BONUS#x#READY#", "DialogFreeBonusReady"},
        {"WEBSERVICE-BONUS#x#NO#", "DialogFreeBonusNo"},
        {"WEBSERVICE-BONUS#x#MAYBE#9#", ""},
        {"WEBSERVICE-BONUS#x#ok#9#", ""},
    };
    const char* dialogs[] = {"DialogFreeBonus", "DialogFreeBonusReady", "DialogFreeBonusNo"};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Reply);
        WebReceive(c.Reply);
        // Looks at all three dialogs, so a case also fails when a second one opens. With "" no
        // name matches and all of them must be closed.
        for (const char* d : dialogs)
            EXPECT_EQ(Active(d), std::string(d) == c.Opens) << d;
        // Outlasts the longest of these dialogs, so the next case starts with none showing.
        Advance(3.1);
    }
    EXPECT_EQ(EventsNamed("bonus1"), 0);
}

TEST_F(WebRepliesTest, BonusOkWithABadAmountShowsNothing) {
    // The amount is parsed before the dialog opens, so text that is no number leaves the screen as
    // it was and the handler's name in LogDebug.
    WebReceive("WEBSERVICE-BONUS#x#OK#lots#");
    EXPECT_FALSE(Active("DialogFreeBonus"));
    EXPECT_EQ(Gm().LogDebug, "HandleBonus()");
}

TEST_F(WebRepliesTest, DialogsHideThemselvesAfterTheirTime) {
    struct Case {
        const char* Path;
        double HideAfter;
        // A plain function pointer is enough because the lambdas capture nothing; they look up
        // each dialog when called, after SetUp has built the game.
        void (*Show)();
    };
    const Case cases[] = {
        {"DialogFreeBonus", 3, [] { DialogFreeBonus::reference->Show(); }},
        {"DialogFreeMoney", 3, [] { DialogFreeMoney::reference->Show(); }},
        {"DialogFreeBonusReady", 2, [] { Screens::Show(ScreenId::FreeBonusReady); }},
        {"DialogFreeBonusNo", 2, [] { Screens::Show(ScreenId::FreeBonusNo); }},
        {"DialogNeedLogin", 2, [] { DialogNeedLogin::reference->Show(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Path);
        c.Show();
        // Checks 0.1 s on either side of the limit: for 3 s, showing at 2.9 and gone at 3.1.
        Advance(c.HideAfter - 0.1);
        EXPECT_TRUE(Active(c.Path));
        Advance(0.2);
        EXPECT_FALSE(Active(c.Path));
    }
}

TEST_F(WebRepliesTest, ASecondShowHidesOnItsOwnTime) {
    auto& dialog = *DialogFreeBonus::reference;
    dialog.Show();
    Advance(2);
    dialog.Show(); // a red-envelope prize while the bonus shows
    dialog.LabelChip->SetText("2.50M");
    // At 3.1 s the first showing's time is over, but the second began at 2 s and lasts until 5 s.
    // The first timer must not close it; the check after the next step is at 5.1 s.
    Advance(1.1);
    EXPECT_TRUE(Active("DialogFreeBonus")) << "the second prize shows its full time";
    Advance(2);
    EXPECT_FALSE(Active("DialogFreeBonus"));
    EXPECT_FALSE(dialog.IsShowing);
}

TEST_F(WebRepliesTest, GooglePlaySetsTheStoreAndCarrierFlags) {
    // The fields are, in order, the store switch, the ready flag and the AIS, TRUE and DTAC
    // carrier flags. The second reply shows that they are set anew, in both directions.
    WebReceive("GOOGLEPLAY#1#1#0#1#0#");
    EXPECT_EQ(Gm().GooglePlayEnable, 1);
    EXPECT_TRUE(Gm().Easy2PayReady);
    EXPECT_FALSE(Gm().Easy2PayAIS);
    EXPECT_TRUE(Gm().Easy2PayTRUE);
    EXPECT_FALSE(Gm().Easy2PayDTAC);
    EXPECT_TRUE(Logged("GooglePlayEnable : 1"));
    EXPECT_TRUE(Logged("GameManager.reference.Easy2PayReady : True"));
    EXPECT_TRUE(Logged("GameManager.reference.Easy2PayAIS : False"));
    WebReceive("GOOGLEPLAY#0#true#1#1#1#");
    EXPECT_EQ(Gm().GooglePlayEnable, 0);
    EXPECT_FALSE(Gm().Easy2PayReady) << "\"true\" is not \"1\"";
    EXPECT_TRUE(Gm().Easy2PayDTAC);
}

TEST_F(WebRepliesTest, ThePackCheckHandsOnlyKnownPacksToTheStore) {
    struct Case {
        const char* Reply;
        const char* Sku; // "" for none
    };
    // The first field is the permission and the second the pack's price. A purchase needs a 1 and
    // one of the prices 30, 50 or 100, so 90 and a refused 30 lead to nothing.
    const Case cases[] = {
        {"GOOGLEPLAYCANBUY#1#30#", "com.brindle.harlowpine.baht30"},
        {"GOOGLEPLAYCANBUY#1#50#", "com.brindle.harlowpine.baht50"},
        {"GOOGLEPLAYCANBUY#1#100#", "com.brindle.harlowpine.baht100"},
        {"GOOGLEPLAYCANBUY#1#90#", ""},
        {"GOOGLEPLAYCANBUY#0#30#", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Reply);
        // Without this, the purchase logged by an earlier case would make the refused ones look
        // bought.
        mLog.clear();
        WebReceive(c.Reply);
        EXPECT_EQ(LoggedContaining("DialogShop::Purchase"), !std::string(c.Sku).empty());
        if (*c.Sku) {
            EXPECT_TRUE(Logged(std::string("DialogShop::Purchase ") + c.Sku));
        }
    }
}

TEST_F(WebRepliesTest, APurchaseOutsideTheShopOnlyShowsTheRestartNotice) {
    WebReceive("GOOGLEPLAYBUY#0#");
    EXPECT_FALSE(Active("PanelReStart"));
    WebReceive("GOOGLEPLAYBUY#1#");
    EXPECT_TRUE(Active("PanelReStart"));
    // With the shop closed the notice is the sole effect: the top bar stays and the game
    // connection holds.
    EXPECT_TRUE(Bar().IsShowing);
    EXPECT_TRUE(TcpWeb::reference->IsConnect);
    Advance(2.9);
    EXPECT_TRUE(Active("PanelReStart"));
    Advance(0.2);
    EXPECT_FALSE(Active("PanelReStart"));
}

TEST_F(WebRepliesTest, APurchaseInTheShopEndsTheSessionWithTheNoticeOverTheSignIn) {
    // Set to something other than zero so that the reset checked below is visible; the Facebook
    // sign-in likewise gives the sign-out something to end.
    TcpWeb::reference->mReconnectID = 3;
    Fakes().Facebook->LoggedIn = true;
    DialogShop::reference->Show();
    ASSERT_TRUE(DialogShop::reference->IsShowing);
    const int logOuts = Fakes().Facebook->LogOuts;
    WebReceive("GOOGLEPLAYBUY#1#");
    EXPECT_TRUE(Active("DialogLogoGame"));
    EXPECT_FALSE(DialogShop::reference->IsShowing);
    EXPECT_FALSE(Bar().IsShowing);
    EXPECT_FALSE(TcpWeb::reference->IsConnect);
    EXPECT_EQ(TcpWeb::reference->mReconnectID, 0);
    EXPECT_EQ(TcpWeb::reference->mReconnectIDLast, 0);
    EXPECT_EQ(Fakes().Facebook->LogOuts, logOuts + 1);
    EXPECT_FALSE(Web().IsConnect);
    // Seen over the sign-in screen: drawn after it, for its 3 s.
    auto* notice = Find("PanelReStart");
    ASSERT_NE(notice, nullptr);
    // Tests the parents too: the notice has to hang under a node that stays active after the shop
    // and top bar have closed.
    EXPECT_TRUE(notice->ActiveInHierarchy());
    EXPECT_GT(notice->SiblingIndex(), Find("DialogLogoGame")->SiblingIndex());
    Advance(2.9);
    EXPECT_TRUE(notice->ActiveInHierarchy());
    Advance(0.2);
    EXPECT_FALSE(notice->ActiveInHierarchy());
}

// The tests enter the lobby themselves, because the last one needs a guest's identity.
class CodeEntryTest : public WebFixture {};

TEST_F(CodeEntryTest, ZeroAndEmptyAreNotSentAndACodeIs) {
    EnterLobby();
    struct Entry {
        const char* Open;
        const char* Panel;
        const char* Input;
        const char* Enter;
        const char* Cancel;
    };
    // The second entry's button lies on the ranking screen, which must be open to be clicked.
    DialogRanking::reference->Show();
    const Entry entries[] = {
        {"DialogTopBar/Bar/BonusButton", "DialogTopBar/PanelInputBonus",
         "DialogTopBar/PanelInputBonus/Box/InputBonus", "DialogTopBar/PanelInputBonus/Box/ButtonBonusEnter",
         "DialogTopBar/PanelInputBonus/Box/ButtonBonusExit"},
        {"DialogRanking/Box/ButtonBonus", "DialogRanking/PanelCode", "DialogRanking/PanelCode/Box/InputCode",
         "DialogRanking/PanelCode/Box/ButtonEnterCode", "DialogRanking/PanelCode/Box/ButtonCancelCode"},
    };
    // Runs on across both entries, since they send over the same socket and its list of frames
    // keeps growing.
    size_t sent = 0;
    for (const auto& e : entries) {
        SCOPED_TRACE(e.Panel);
        Click(e.Open);
        auto* input = dynamic_cast<Engine::TextInput*>(Find(e.Input));
        ASSERT_NE(input, nullptr);
        EXPECT_EQ(input->Text(), "0");
        // A refused code leaves the panel open and sends no frame, so the player can correct it.
        for (const char* refused : {"0", ""}) {
            input->SetText(refused);
            Click(e.Enter);
            EXPECT_TRUE(Active(e.Panel)) << "\"" << refused << "\"";
            EXPECT_EQ(WebSocket()->SentBinary.size(), sent);
        }
        input->SetText("LUCKY7");
        Click(e.Enter);
        EXPECT_FALSE(Active(e.Panel));
        EXPECT_EQ(input->Text(), "0");
        ASSERT_EQ(WebSocket()->SentBinary.size(), ++sent);
        EXPECT_NE(Decipher(WebSocket()->SentBinary.back()).find("#LUCKY7#"), std::string::npos);
        Click(e.Open);
        input->SetText("ABC");
        Click(e.Cancel);
        EXPECT_FALSE(Active(e.Panel));
        Click(e.Open);
        EXPECT_EQ(input->Text(), "0") << "the entry opens with 0 each time";
        Click(e.Cancel);
    }
}

TEST_F(CodeEntryTest, TheFirstKeyReplacesTheZeroAndEnterSends) {
    EnterLobby();
    DialogRanking::reference->Show();
    const std::pair<const char*, const char*> entries[] = {
        {"DialogTopBar/Bar/BonusButton", "DialogTopBar/PanelInputBonus/Box/InputBonus"},
        {"DialogRanking/Box/ButtonBonus", "DialogRanking/PanelCode/Box/InputCode"},
    };
    size_t sent = 0;
    for (auto [open, path] : entries) {
        SCOPED_TRACE(path);
        Click(open);
        auto* input = dynamic_cast<Engine::TextInput*>(Find(path));
        ASSERT_NE(input, nullptr);
        EXPECT_EQ(input->Text(), "0");
        EXPECT_TRUE(input->AllSelected());
        EXPECT_TRUE(input->Focused()) << "the field has the keyboard as it opens";
        // Typing over the selection replaces the 0, and the next text is appended. Without the
        // selection the field would read "0WELCOME".
        input->TypeText("W");
        input->TypeText("ELCOME");
        EXPECT_EQ(input->Text(), "WELCOME");
        input->Submit(); // Enter
        ASSERT_EQ(WebSocket()->SentBinary.size(), ++sent);
        EXPECT_NE(Decipher(WebSocket()->SentBinary.back()).find("#WELCOME#"), std::string::npos);
        EXPECT_FALSE(input->ActiveInHierarchy());
        // Backspace on the selected zero empties the field; moving the caret keeps it.
        Click(open);
        input->Backspace();
        EXPECT_EQ(input->Text(), "");
        input->Submit();
        EXPECT_EQ(WebSocket()->SentBinary.size(), sent) << "an empty field sends nothing";
        input->SetText("0");
        input->SelectAll();
        // Moving the caret left drops the selection and puts it before the 0, so the 7 is inserted
        // there and gives "70" instead of replacing it.
        input->MoveCaret(-1);
        input->TypeText("7");
        EXPECT_EQ(input->Text(), "70");
    }
}

TEST_F(CodeEntryTest, GuestsGetTheSignInNoticeInstead) {
    EnterLobby("AD77");
    Click("DialogTopBar/Bar/BonusButton");
    EXPECT_FALSE(Active("DialogTopBar/PanelInputBonus"));
    EXPECT_TRUE(Active("DialogNeedLogin"));
    // Guests ask the service nothing.
    Advance(3.2);
    EXPECT_EQ(WebCount("OPENBONUS#"), 0);
    EXPECT_EQ(WebCount("TOPMONEY#"), 0);
}

} // namespace
