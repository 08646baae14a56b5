/*
 * Drives a payment from the shop button to the opened browser page on fake services. A test
 * presses a channel's button, answers its status request if it has one, and steps the frame clock
 * past two waits: about a second until the session ends, then about another until the browser
 * opens. The address recorded by the fake device is compared with one built independently here.
 * Order numbers come from a separate wall clock that moves when a test sets it, so they can be
 * predicted exactly. The last two tests also call the time conversion and the address builder
 * directly.
 */
#include "lobby/DialogLogoGame.h"
#include "lobby/DialogRoom.h"
#include "platform/Settings.h"
#include "store/StoreFixture.h"
#include "store/TopUp.h"

#include <chrono>

// Top-up through the payment page: the channel status checks, the second's
// wait, the closed-channel notice, the payment address with its order number
// and the end of the session.

namespace {

using namespace std::chrono;

constexpr const char* kOne2CallStatus = "https://status.example.com/onetocall.php";
constexpr const char* kTrueMoneyStatus = "https://status.example.com/truemoney.php";
// 2024-05-01 12:00:00 UTC
const system_clock::time_point kNoon = system_clock::time_point(seconds(1714564800));

class TopUpTest : public StoreFixture {
  protected:
    // WallClock reads mNow at each call, so a test may change mNow after SetUp and still affect
    // the next order number. SetUp leaves mNow itself alone.
    void SetUp() override {
        StoreFixture::SetUp();
        Gm().ID = "100001";
        TopUp::WallClock = [this] { return mNow; };
        EnterLobby();
        Fakes().Facebook->LoggedIn = true;
        OpenShop(2);
    }
    // The installed clock captures this fixture, so it is cleared here; left in place, it would
    // point at a destroyed object once the test ends.
    void TearDown() override {
        TopUp::WallClock = nullptr;
        StoreFixture::TearDown();
    }
    void Pay(const std::string& tab, const std::string& button) {
        Click(std::string(kShop) + "/" + tab);
        Click(std::string(kShop) + "/" + button);
        Frame();
    }
    void PayOne2Call() { Pay("ButtonAIS", "Panel2/PanelChannel/ButtonTopUp"); }
    const std::vector<std::string>& Opened() { return Fakes().Device->OpenedUrls; }
    // Needs both signs: the sign-in screen is up and the game server link is down.
    bool SessionEnded() { return DialogLogoGame::reference->IsShowing && !TcpWeb::reference->IsConnect; }

    system_clock::time_point mNow = kNoon;
};

// The file time makes the order number unique and the player's ID from SetUp ends it. For kNoon
// the order is 116444736000000000 + 1714564800 * 10000000, giving
// mref_id=M133590384000000000AN100001.
std::string Expected(const std::string& channel, uint64_t fileTime) {
    return "https://pay.example.com/web/index.php?r=site/index&merchantid=000000&mref_id=M" +
           std::to_string(fileTime) + "AN100001&gameid=20&cus_id=10001234&channel=" + channel +
           "&back_url=http%3A%2F%2Fpay.example.com%2Fppp%2FMerchant_site_back.aspx";
}

TEST_F(TopUpTest, TheStatusPageDecidesWhetherTheChannelOpens) {
    struct Case {
        const char* Name;
        Platform::HttpResponse Answer;
        bool Opens;
    };
    // Just the bodies "0" and "closed" keep the channel shut here. An empty body, a server error
    // and a failed connection all let the payment go on.
    const Case cases[] = {
        {"1", {200, "1", ""}, true},
        {"0", {200, "0", ""}, false},
        {"closed", {200, "closed", ""}, false},
        {"empty", {200, "", ""}, true},
        {"HTTP 500", {500, "", ""}, true},
        {"no answer", {0, "", "connection refused"}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // gtest has already run SetUp once, so each pass first undoes the previous one. The last
        // SetUp is left for gtest's own TearDown.
        TearDown();
        SetUp();
        PayOne2Call();
        ASSERT_TRUE(Fakes().Http->IsPendingUrl(kOne2CallStatus));
        ASSERT_TRUE(Fakes().Http->Respond(kOne2CallStatus, c.Answer));
        // 0.9 s falls just short of the one-second wait and the next 0.2 s crosses it, which pins
        // the wait without depending on an exact frame.
        Advance(0.9);
        EXPECT_TRUE(Shop().IsShowing) << "a second's wait after the answer";
        EXPECT_FALSE(Active("DialogShop/PanelMOLError"));
        Advance(0.2);
        EXPECT_EQ(SessionEnded(), c.Opens);
        EXPECT_EQ(Active("DialogShop/PanelMOLError"), !c.Opens);
        Advance(1.1);
        if (c.Opens) {
            EXPECT_EQ(Opened(), std::vector<std::string>{Expected("12call", TopUp::WindowsFileTime(kNoon))});
        } else {
            EXPECT_TRUE(Opened().empty());
            EXPECT_TRUE(Shop().IsShowing);
            EXPECT_TRUE(TcpWeb::reference->IsConnect);
            // The notice came up about 1 s after the answer and this step ends at 4.2 s, just past
            // its 3 s.
            Advance(2);
            EXPECT_FALSE(Active("DialogShop/PanelMOLError")) << "the notice hides itself after 3 s";
            EXPECT_TRUE(Opened().empty());
        }
    }
}

TEST_F(TopUpTest, TheWaitStartsWhenTheStatusDownloadEnds) {
    Pay("ButtonTRUE", "Panel3/PanelChannel/ButtonTopUp");
    ASSERT_TRUE(Fakes().Http->IsPendingUrl(kTrueMoneyStatus));
    // Five seconds without an answer must not use up the wait, which would show if it were counted
    // from the press.
    Advance(5);
    EXPECT_TRUE(Shop().IsShowing);
    Fakes().Http->Respond(kTrueMoneyStatus, {200, "1", ""});
    Advance(0.9);
    EXPECT_TRUE(Shop().IsShowing);
    Advance(0.2);
    EXPECT_TRUE(SessionEnded());
    Advance(1.1);
    EXPECT_EQ(Opened(), std::vector<std::string>{Expected("truemoney", TopUp::WindowsFileTime(kNoon))});
}

TEST_F(TopUpTest, MolAndZestOpenWithoutAStatusCheck) {
    struct Case {
        const char* Tab;
        const char* Button;
        const char* Channel;
    };
    const Case cases[] = {{"ButtonMOL", "Panel4/PanelMOL/ButtonTopUp", "molpoint"},
                          {"ButtonMOL", "Panel4/PanelZest/ButtonZest", "zest"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Channel);
        TearDown();
        SetUp();
        Pay(c.Tab, c.Button);
        // Requested holds each url since the fakes were installed, so this also relies on SetUp
        // making no request.
        EXPECT_TRUE(Fakes().Http->Requested.empty());
        Advance(0.9);
        EXPECT_FALSE(SessionEnded());
        Advance(0.2);
        EXPECT_TRUE(SessionEnded());
        Advance(1.1);
        EXPECT_EQ(Opened(), std::vector<std::string>{Expected(c.Channel, TopUp::WindowsFileTime(kNoon))});
    }
}

TEST_F(TopUpTest, TheSessionEndsAndThePageOpensASecondLater) {
    // The count is compared with this starting value, so sign-outs during SetUp would not matter.
    const int logOuts = Fakes().Facebook->LogOuts;
    // Non-zero values, so that the zeros checked below prove a reset.
    TcpWeb::reference->mReconnectID = 3;
    TcpWeb::reference->mReconnectIDLast = 2;
    PayOne2Call();
    Fakes().Http->Respond(kOne2CallStatus, {200, "1", ""});
    Advance(1.1);
    EXPECT_FALSE(TcpWeb::reference->IsConnect);
    EXPECT_EQ(TcpWeb::reference->mReconnectID, 0);
    EXPECT_EQ(TcpWeb::reference->mReconnectIDLast, 0);
    EXPECT_EQ(Gm().LogDeck, "0,0");
    EXPECT_EQ(Fakes().Facebook->LogOuts, logOuts + 1);
    EXPECT_FALSE(Bar().IsShowing);
    EXPECT_FALSE(Web().IsConnect);
    EXPECT_FALSE(Shop().IsShowing);
    EXPECT_TRUE(Active("DialogLogoGame"));
    EXPECT_TRUE(Opened().empty()) << "the browser opens once the sign-in screen shows";
    Advance(1.0);
    EXPECT_EQ(Opened().size(), 1u);
}

TEST_F(TopUpTest, TwoPagesASecondApartCarryDifferentOrderNumbers) {
    // File time counts 100 ns ticks from 1601, so the Unix epoch is already a large number; a
    // second adds 10,000,000 ticks and 3 microseconds add 30.
    EXPECT_EQ(TopUp::WindowsFileTime(system_clock::time_point{}), 116444736000000000ull);
    EXPECT_EQ(TopUp::WindowsFileTime(kNoon + seconds(1)) - TopUp::WindowsFileTime(kNoon), 10'000'000ull);
    EXPECT_EQ(TopUp::WindowsFileTime(kNoon + microseconds(3)) - TopUp::WindowsFileTime(kNoon), 30ull);

    std::vector<std::string> pages;
    for (int i = 0; i < 2; ++i) {
        TearDown();
        SetUp();
        // Set after SetUp and before the press. The clock is what differs between the two passes,
        // so differing pages mean differing order numbers.
        mNow = kNoon + seconds(i);
        Pay("ButtonMOL", "Panel4/PanelMOL/ButtonTopUp");
        Advance(2.2);
        ASSERT_EQ(Opened().size(), 1u);
        pages.push_back(Opened()[0]);
    }
    EXPECT_NE(pages[0], pages[1]);
    for (const auto& page : pages) {
        // The 9 skips "mref_id=M", leaving the file time, "AN" and the player's ID up to the next
        // ampersand.
        const size_t start = page.find("mref_id=M") + 9;
        const std::string order = page.substr(start, page.find('&', start) - start);
        EXPECT_TRUE(order.ends_with("AN100001")) << order;
    }
}

TEST_F(TopUpTest, EveryValueInTheQueryIsPercentEncoded) {
    Platform::Settings s;
    s.PaymentPageURL = "https://pay.test/web/index.php";
    s.MerchantID = "M&1 2";
    s.MerchantBackURL = "http://back.test/ppp/Merchant_site_back.aspx?x=1&y=2";
    // Reserved characters inside a value must not split the query: & becomes %26, # becomes %23,
    // and a space becomes %20 rather than a plus. The Thai letter is encoded byte by byte as
    // %E0%B8%81, while the fixed r=site/index keeps its slash.
    EXPECT_EQ(TopUp::PaymentAddress(s, "133AN7#8", "a b&c=d/\xe0\xb8\x81", TopUpChannel::Zest),
              "https://pay.test/web/index.php?r=site/index&merchantid=M%261%202&mref_id=M133AN7%238"
              "&gameid=20&cus_id=a%20b%26c%3Dd%2F%E0%B8%81&channel=zest"
              "&back_url=http%3A%2F%2Fback.test%2Fppp%2FMerchant_site_back.aspx%3Fx%3D1%26y%3D2");
}

} // namespace
