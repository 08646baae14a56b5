/*
 * Checks how pictures fetched by address replace the built-in art of the lobby, the game room and
 * the dialogs. A Show call makes the request, Respond plays the web answer and runs a frame, and
 * the test then looks at which of the remote and default nodes is active. A bad answer must leave
 * the built-in art in place. The advert and the room-list background differ: they stay hidden
 * until their picture arrives. One test covers OpenPage, which hands web addresses to the device
 * and drops others.
 */
#include "advert/DialogAds.h"
#include "lobby/DialogTopBar.h"
#include "platform/Picture.h"
#include "support/GameFixture.h"

#include <algorithm>

class ArtworkTest : public GameFixture {
  protected:
    static std::string Png() {
        Engine::Image img;
        img.Width = 4;
        img.Height = 3;
        // Four bytes per pixel, so 4 x 3 pixels take 48 bytes. The odd little size lets a test
        // recognise the picture by its width of 4.
        img.Pixels.assign(4 * 3 * 4, 200);
        return Platform::EncodePng(img);
    }
    static Platform::HttpResponse Answer(int status, std::string body) {
        Platform::HttpResponse r;
        r.Status = status;
        r.Body = std::move(body);
        return r;
    }
    // Carries an error text and leaves Status at its default, unlike the HTTP failures, which have
    // a status and no error.
    static Platform::HttpResponse NetworkDown() {
        Platform::HttpResponse r;
        r.Error = "Couldn't connect to server";
        return r;
    }
    DialogAds& Ads() { return *DialogAds::reference; }
    void Respond(const std::string& url, const Platform::HttpResponse& r) {
        // A failed ASSERT leaves this helper but not the test that called it, so later checks
        // still run and may fail as well.
        ASSERT_TRUE(Fakes().Http->Respond(url, r)) << url;
        Frame();
    }
};

TEST_F(ArtworkTest, AZeroOrEmptyAddressMakesNoRequest) {
    Ads().ShowBGLobby("0");
    Ads().ShowDealer("");
    Ads().Show("0");
    // Both "0" and an empty string mean that there is no picture, so the built-in art stays
    // without a request being made.
    EXPECT_TRUE(Fakes().Http->Requested.empty());
    EXPECT_TRUE(Ads().BGLobbyDefault->ActiveSelf());
    EXPECT_FALSE(Ads().BGLobby->ActiveSelf());
}

TEST_F(ArtworkTest, ABadAnswerKeepsTheBuiltInArt) {
    struct Case {
        const char* Why;
        Platform::HttpResponse Response;
    };
    // The 404 carries a valid picture, so its status alone must reject it. The last case needs an
    // explicit length because it holds NULs: 8 signature bytes and a 25-byte IHDR chunk make 33.
    // Its sizes are 0x4E20, which is 20000, so the header must be refused although its signature
    // is right.
    const Case cases[] = {
        {"network down", NetworkDown()},
        {"HTTP 404", Answer(404, Png())},
        {"HTTP 500", Answer(500, "")},
        {"not a picture", Answer(200, "<html>hello</html>")},
        {"a picture header claiming 20000x20000",
         Answer(200, std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0N \0\0N \x08\x06\0\0\0\0\0\0\0", 33))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Why);
        // The same address is asked for in every round without a new fixture, so a failure must
        // not keep the next request from being made.
        Ads().ShowBGGameroom("http://art/felt.png");
        Respond("http://art/felt.png", c.Response);
        EXPECT_TRUE(Ads().BGGameroomDefault->ActiveSelf());
        EXPECT_FALSE(Ads().BGGameroom->ActiveSelf());
        Ads().Show("http://art/ad.png");
        Respond("http://art/ad.png", c.Response);
        EXPECT_FALSE(Ads().Panel->ActiveSelf()) << "the advert never opens";
    }
}

TEST_F(ArtworkTest, TheBackPictureLandsInAllFivePanels) {
    Ads().ShowBGBack("http://art/back.png");
    Respond("http://art/back.png", Answer(200, Png()));
    for (auto* p : {Ads().BGBack1, Ads().BGBack2, Ads().BGBack3, Ads().BGBack4, Ads().BGBack5}) {
        ASSERT_NE(p, nullptr);
        EXPECT_TRUE(p->ActiveSelf());
        ASSERT_TRUE(p->Texture());
        EXPECT_EQ(p->Texture()->Width, 4);
        EXPECT_EQ(p->Texture(), Ads().BGBack1->Texture()) << "one picture shared";
    }
    // A default may be null and is then skipped, whereas all five remote panels must exist.
    for (auto* d :
         {Ads().BGBack1Default, Ads().BGBack2Default, Ads().BGBack3Default, Ads().BGBackRankDefault})
        if (d) {
            EXPECT_FALSE(d->ActiveSelf());
        }
}

TEST_F(ArtworkTest, TheRoomListBackgroundIsHiddenWhileItLoadsAndAfterAFailure) {
    Ads().ShowBGEXRoom("http://art/room.png");
    Respond("http://art/room.png", Answer(200, Png()));
    EXPECT_TRUE(Ads().BGExRoom->ActiveSelf());
    Ads().ShowBGEXRoom("http://art/room2.png");
    EXPECT_FALSE(Ads().BGExRoom->ActiveSelf()) << "hidden while the new one loads";
    // The earlier room.png does not come back after the failure; this background has no built-in
    // picture to check for.
    Respond("http://art/room2.png", NetworkDown());
    EXPECT_FALSE(Ads().BGExRoom->ActiveSelf());
}

TEST_F(ArtworkTest, ALaterPlayerInformationFallsBackFirst) {
    Ads().ShowDealer("http://art/dealer1.png");
    Respond("http://art/dealer1.png", Answer(200, Png()));
    EXPECT_TRUE(Ads().Dealer->ActiveSelf());
    EXPECT_FALSE(Ads().DealerDefault->ActiveSelf());
    // The default returns as soon as the new request starts, before any answer, so the old dealer
    // is not left up for the new information.
    Ads().ShowDealer("http://art/dealer2.png");
    EXPECT_FALSE(Ads().Dealer->ActiveSelf());
    EXPECT_TRUE(Ads().DealerDefault->ActiveSelf());
    // The first request was answered, so the one still pending is for dealer2.png.
    EXPECT_EQ(Fakes().Http->Pending(), 1u);
}

TEST_F(ArtworkTest, TheAdvertOpensWhenItsPictureArrivesAndClosesOnItsButton) {
    Ads().Show("http://art/ad.png");
    EXPECT_FALSE(Ads().Panel->ActiveSelf());
    Respond("http://art/ad.png", Answer(200, Png()));
    EXPECT_TRUE(Ads().Panel->ActiveSelf());
    Click("DialogAds/ButtonClose");
    EXPECT_FALSE(Ads().Panel->ActiveSelf());
}

TEST_F(ArtworkTest, OutsidePagesOpenOnlyForWebAddresses) {
    struct Case {
        std::string Url;
        bool Opens;
    };
    const Case cases[] = {{"https://example.com/promo", true},
                          {"http://example.com/a", true},
                          {"", false},
                          {"file:///etc/passwd", false},
                          {"javascript:alert(1)", false},
                          {"mailto:someone@example.com", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Url);
        // The list of opened pages grows over the cases, so each one is measured against the count
        // just before it.
        const size_t before = Fakes().Device->OpenedUrls.size();
        DialogAds::OpenPage("ButtonAds2", c.Url);
        EXPECT_EQ(Fakes().Device->OpenedUrls.size(), before + (c.Opens ? 1 : 0));
    }
}

TEST_F(ArtworkTest, DialogPanelsAreReplacedBeneathWhatTheDialogsHold) {
    struct Case {
        const char* Box;
        Engine::Picture* Remote;
        Engine::Node* Default;
    };
    Ads().ShowBGProfile("http://art/profile.png");
    Ads().ShowBGRank("http://art/rank.png");
    Ads().ShowBGShop("http://art/shop.png");
    Ads().ShowBGBack("http://art/back.png");
    // All four requests are outstanding together and are answered by address.
    for (const char* url :
         {"http://art/profile.png", "http://art/rank.png", "http://art/shop.png", "http://art/back.png"})
        Respond(url, Answer(200, Png()));
    const Case cases[] = {{"DialogProfile/Box", Ads().BGProfile, Ads().BGProfileDefault},
                          {"DialogRanking/Box", Ads().BGRank, Ads().BGRankDefault},
                          {"DialogShop/Box", Ads().BGShop, Ads().BGShopDefault}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Box);
        auto* box = Find(c.Box);
        ASSERT_NE(c.Remote, nullptr);
        ASSERT_NE(c.Default, nullptr);
        EXPECT_TRUE(box->ActiveSelf()) << "the dialog's content stays";
        EXPECT_TRUE(c.Remote->ActiveSelf());
        EXPECT_FALSE(c.Default->ActiveSelf());
        // The remote picture is a child of the box and fills it. Siblings draw in index order, so
        // an index below the header's puts it underneath; a higher one would cover the content.
        EXPECT_EQ(c.Remote->Parent(), box);
        EXPECT_EQ(c.Remote->Size(), box->Size());
        EXPECT_LT(c.Remote->SiblingIndex(), box->Child("Header")->SiblingIndex())
            << "drawn beneath the content";
    }
    // The back panel takes the place of the shades behind the ranking and the
    // profile, and still keeps presses from the lobby beneath.
    for (auto* back : {Ads().BGBack4, Ads().BGBack5}) {
        // Directly after the shade means drawn just over it, with nothing between the two.
        EXPECT_EQ(back->Parent()->Child("Shade")->SiblingIndex() + 1, back->SiblingIndex());
        EXPECT_TRUE(back->RaycastTarget);
    }
    EXPECT_FALSE(Ads().BGBackRankDefault->ActiveSelf());
    // The button inside the profile can still be found by its path, so replacing the background
    // did not remove or move the content.
    EXPECT_TRUE(Find("DialogProfile/Box/Card/ButtonAngPoa") != nullptr);
}
