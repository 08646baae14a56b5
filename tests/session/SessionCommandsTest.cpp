/*
 * Plays the server's side of a session over a fake socket and checks what the client stores, which
 * screen it shows, what it answers and which server it connects to next. A typical test connects
 * as a guest, receives LOGIN, then a USERINFO line built for the case, and draws a frame after
 * each message before it reads the results. Messages are fields parted by "#", so a field's
 * position decides its meaning. Tests that loop over whole sessions tear the game down and set it
 * up again for each case.
 */
#include "core/GameManager.h"
#include "lobby/DialogLogoGame.h"
#include "lobby/DialogTopBar.h"
#include "net/TcpWeb.h"
#include "support/GameFixture.h"
#include "lobby/LobbyRequests.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// A sign-in answer of `count` fields (0 = all 42), numbered as the server
// sends them.
std::string UserInfo(size_t count = 0, int roomId = -1, int roomClass = 0, int shutdown = 0,
                     int freeChips = 0) {
    // Positions not filled below stay empty but still count, so that the later fields keep their
    // places.
    std::vector<std::string> f(42, "");
    f[0] = "USERINFO";
    f[1] = "77";
    f[4] = "12";
    f[5] = "2500000";
    f[6] = "9000000";
    f[7] = "340";
    f[8] = "1000";
    f[9] = "50";
    f[10] = "20";
    f[11] = "30";
    f[15] = std::to_string(shutdown);
    f[18] = std::to_string(freeChips);
    f[19] = std::to_string(roomId);
    f[20] = std::to_string(roomClass);
    // A room id of -1 means the player sits in no room. With any other id, the class in field 20
    // decides which game server is tried.
    for (int n = 1; n <= 11; ++n)
        f[20 + static_cast<size_t>(n)] = "ws://10.0.0." + std::to_string(n) + ":600" + std::to_string(n % 10);
    // Fields 21 to 31 hold the addresses of servers 1 to 11, and 32 to 41 the artwork.
    for (size_t i = 32; i < 42; ++i)
        f[i] = "http://art.example/" + std::to_string(i) + ".png";
    // The count may not exceed 42, as the loop below reads that many entries of the list without a
    // check.
    if (count == 0) count = f.size();
    std::string out;
    // The separator goes between fields and not after the last, so a count of 28 ends exactly with
    // server 7's address in field 27.
    for (size_t i = 0; i < count; ++i)
        out += (i ? "#" : "") + f[i];
    return out;
}

class SessionTest : public GameFixture {
  protected:
    // Goes as far as the client's answer to LOGIN. The lobby is not open yet; that takes a
    // USERINFO message.
    void SignedIn() {
        ConnectGuest();
        Receive("LOGIN");
        Frame();
    }
    GameManager& Gm() { return *GameManager::reference; }
    TcpWeb& Link() { return *TcpWeb::reference; }
    // Matches a whole message, not a part of one. This overload hides the fixture's Sent(), which
    // is why the full list is read as GameFixture::Sent() throughout.
    bool Sent(const std::string& text) {
        auto s = GameFixture::Sent();
        return std::find(s.begin(), s.end(), text) != s.end();
    }
    int Count(const std::string& text) {
        auto s = GameFixture::Sent();
        return static_cast<int>(std::count(s.begin(), s.end(), text));
    }
};

TEST_F(SessionTest, LoginIsAnsweredWithIdentityNameAndVersion) {
    ConnectGuest();
    // Set to a value other than zero so that the reset by LOGIN can be seen.
    Link().mReconnectID = 3;
    Receive("LOGIN");
    Frame();
    const std::string id = "AD" + Fakes().Device->Id;
    EXPECT_TRUE(Sent("LOGIN#" + id + "#Guest" + Fakes().Device->Id + "#" + Gm().GameVersion + "#"));
    EXPECT_EQ(Link().mReconnectID, 0);
}

TEST_F(SessionTest, SignInAnswerStoresTheProfileAndOpensTheLobby) {
    SignedIn();
    Receive(UserInfo());
    Frame();
    EXPECT_EQ(Gm().ID, "77");
    EXPECT_EQ(Gm().Level, 12);
    EXPECT_EQ(Gm().Money, 2500000);
    EXPECT_EQ(Gm().MoneyMax, 9000000);
    EXPECT_EQ(Gm().GamesLose, 30);
    EXPECT_EQ(Gm().RoomID, -1);
    EXPECT_EQ(Link().URL_GAMESERVER7, "ws://10.0.0.7:6007");
    EXPECT_EQ(Link().URL_GAMESERVER11, "ws://10.0.0.11:6001");
    EXPECT_EQ(Link().URLDealer, "http://art.example/41.png");
    EXPECT_FALSE(DialogLogoGame::reference->IsShowing);
    EXPECT_TRUE(DialogTopBar::reference->IsShowing);
    EXPECT_TRUE(Active("DialogTopBar"));
    // An empty LogDebug means that the handler came to its end; a handler that fails leaves its
    // name there.
    EXPECT_EQ(Gm().LogDebug, "");
}

// Short sign-in answers: what each length stores and whether the lobby opens.
TEST_F(SessionTest, ShortSignInAnswers) {
    struct Case {
        size_t Fields;
        bool Server9, Server11, Art, LobbyOpens;
    };
    // The answer is read in blocks, and a length that ends between two blocks is accepted. 30
    // fields end at server 9, in the middle of servers 8 to 11, and 34 end two addresses into the
    // artwork. What was read before the failure stays stored, but the lobby does not open.
    const Case cases[] = {
        {28, false, false, false, true}, // servers 1 to 7 only
        {30, true, false, false, false}, // fails after servers 8 and 9
        {32, true, true, false, true},   // all servers, no artwork
        {34, true, true, true, false},   // fails in the artwork block
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Fields);
        // Each case needs a game that has stored nothing yet. The test framework's own SetUp and
        // TearDown enclose the loop, so the calls still pair up.
        TearDown();
        SetUp();
        SignedIn();
        Receive(UserInfo(c.Fields));
        Frame();
        EXPECT_EQ(Link().URL_GAMESERVER7, "ws://10.0.0.7:6007");
        EXPECT_EQ(Link().URL_GAMESERVER9.empty(), !c.Server9);
        EXPECT_EQ(Link().URL_GAMESERVER11.empty(), !c.Server11);
        EXPECT_EQ(Link().URLAds.empty(), !c.Art);
        EXPECT_EQ(DialogTopBar::reference->IsShowing, c.LobbyOpens);
        EXPECT_EQ(Gm().LogDebug, c.LobbyOpens ? "" : "HandleUserInfo()");
    }
}

TEST_F(SessionTest, ANonNumericFieldStopsTheCommandThere) {
    SignedIn();
    std::string bad = UserInfo();
    // Nine characters are the seven digits and both separators, so just the money field changes
    // and the others keep their positions.
    bad.replace(bad.find("#2500000#"), 9, "#lots#");
    Receive(bad);
    Frame();
    // The id comes before the profile record; the record is read whole or not at all.
    EXPECT_EQ(Gm().ID, "77");
    // The level, 12, stands before the bad field and is readable, yet it is not stored either.
    EXPECT_EQ(Gm().Level, 0);
    EXPECT_EQ(Gm().Money, 0);
    EXPECT_EQ(Gm().LogDebug, "HandleUserInfo()");
    EXPECT_TRUE(DialogLogoGame::reference->IsShowing);
}

TEST_F(SessionTest, AServerShuttingDownIsToldOnTheSignInScreenWhichSignsInAfresh) {
    SignedIn();
    // Free chips are announced in the same message, to show that the shutdown notice wins and the
    // chips notice does not open.
    Receive(UserInfo(0, -1, 0, /*shutdown*/ 1, /*free*/ 500));
    Frame();
    EXPECT_TRUE(Active("DialogLogoGame"));
    EXPECT_TRUE(Active("DialogLogoGame/PanelServerShutdown"));
    EXPECT_FALSE(Active("DialogWaiting")) << "no spinner left running";
    EXPECT_FALSE(Active("DialogFreeMoney"));
    EXPECT_FALSE(DialogTopBar::reference->IsShowing);
    EXPECT_FALSE(Link().IsConnect);
    Click("DialogLogoGame/PanelServerShutdown/Box/ButtonServerShutdown");
    EXPECT_FALSE(Active("DialogLogoGame/PanelServerShutdown"));
    // A sign-in tap connects again.
    const size_t made = Fakes().WebSockets.size();
    Click("DialogLogoGame/GoogleButton/ButtonLoginGuest");
    Frame();
    EXPECT_EQ(Fakes().WebSockets.size(), made + 1) << "a new connection";
    EXPECT_TRUE(Link().IsConnect);
}

TEST_F(SessionTest, FreeChipsNoticeShowsTheAmountAndHidesAfterThreeSeconds) {
    SignedIn();
    Receive(UserInfo(0, -1, 0, 0, 1500));
    Frame();
    ASSERT_TRUE(Active("DialogFreeMoney"));
    auto* label = dynamic_cast<Engine::Label*>(Find("DialogFreeMoney/Box/Label1"));
    // The cast gives null if the node is missing or is no label; the test has to stop here before
    // the text is read.
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->Text(), "1,500");
    // 2.9 s and then 3.1 s, one on each side of the three seconds.
    Advance(2.9);
    EXPECT_TRUE(Active("DialogFreeMoney"));
    Advance(0.2);
    EXPECT_FALSE(Active("DialogFreeMoney"));
}

TEST_F(SessionTest, ReturningPlayerGoesStraightToTheRoomsGameServer) {
    SignedIn();
    // Room 12 of class 7: the client skips the lobby and connects to the seventh server's address.
    Receive(UserInfo(0, 12, 7));
    Frame();
    EXPECT_FALSE(Active("DialogLogoGame"));
    // The sign-in panel is hidden although its IsShowing flag stays set, so node and flag are
    // checked separately.
    EXPECT_TRUE(DialogLogoGame::reference->IsShowing);
    EXPECT_FALSE(DialogTopBar::reference->IsShowing);
    // Reading the last element of an empty list is undefined, so the test must stop here if no
    // connection was made.
    ASSERT_FALSE(Socket()->Connected.empty());
    EXPECT_EQ(Socket()->Connected.back(), "ws://10.0.0.7:6007");
    EXPECT_EQ(Gm().ServerID, 7);
    Socket()->ServerOpen();
    Receive("GAMESERVER7");
    Frame();
    // On a game server the last field of LOGIN is the room to return to; on the first server the
    // game version stands there.
    EXPECT_EQ(GameFixture::Sent().back(), "LOGIN#" + Gm().FacebookID + "#" + Gm().FacebookName + "#12#");
}

TEST_F(SessionTest, ARoomOnNoReachableServerOpensTheRoomListWithANotice) {
    struct Case {
        int Class;
        bool EmptyAddress;
    };
    // Classes 2, 12, -1 and 99 map to no server. Class 4 has one, but its address is blanked
    // below; both kinds must end in the same notice.
    const Case cases[] = {{2, false}, {12, false}, {-1, false}, {99, false}, {4, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.Class) + (c.EmptyAddress ? " without an address" : ""));
        TearDown();
        SetUp();
        SignedIn();
        std::string info = UserInfo(0, 5, c.Class);
        // Removes the 18 characters of the address and leaves its separators, so the field is
        // empty and the servers after it do not move up.
        if (c.EmptyAddress) info.replace(info.find("ws://10.0.0.4:6004"), 18, "");
        Receive(info);
        Frame();
        EXPECT_FALSE(Active("DialogLogoGame"));
        EXPECT_FALSE(DialogLogoGame::reference->IsShowing);
        EXPECT_TRUE(DialogTopBar::reference->IsShowing);
        EXPECT_TRUE(Active("DialogRoom"));
        EXPECT_TRUE(Active("DialogRoom/PanelRoomUnreachable"));
        EXPECT_FALSE(Active("DialogWaiting"));
        // The room list asks for the rooms of the player's usual class (level 12: class 1).
        EXPECT_EQ(Socket()->Connected.back(), "ws://10.0.0.2:6002");
        EXPECT_TRUE(Link().IsConnect);
        // The room is forgotten, so the player counts as being in none.
        EXPECT_EQ(Gm().RoomID, -1);
        Click("DialogRoom/PanelRoomUnreachable/Box/ButtonRoomUnreachable");
        EXPECT_FALSE(Active("DialogRoom/PanelRoomUnreachable"));
    }
}

TEST_F(SessionTest, RoomListRequestsFollowTheClassToServerMap) {
    SignedIn();
    Receive(UserInfo());
    Frame();
    // On the first server: class 0 moves to server 1 and asks for nothing.
    LobbyRequests(Link()).SendRoomList(0);
    // The request is not sent over the old connection; the client first moves to the server that
    // has the class.
    EXPECT_EQ(Socket()->Connected.back(), "ws://10.0.0.1:6001");
    EXPECT_EQ(Gm().ServerID, 1);
    EXPECT_EQ(Count("ROOMLIST#0#"), 0);
    // Class 1 belongs to server 2; asked twice there it asks twice.
    LobbyRequests(Link()).SendRoomList(1);
    EXPECT_EQ(Gm().ServerID, 2);
    // Taken after the move to server 2, so any further connection would show as a difference.
    const size_t connects = Socket()->Connected.size();
    // The new connection has to be open before a request can go out on it.
    Socket()->ServerOpen();
    Frame();
    LobbyRequests(Link()).SendRoomList(1);
    LobbyRequests(Link()).SendRoomList(1);
    // Exactly two: the earlier call that changed the server sent no request of its own, neither
    // then nor on opening.
    EXPECT_EQ(Count("ROOMLIST#1#"), 2);
    EXPECT_EQ(Socket()->Connected.size(), connects);
    // Class 2 has no server.
    LobbyRequests(Link()).SendRoomList(2);
    // A class without a server changes nothing: the client stays where it is and makes no
    // connection.
    EXPECT_EQ(Gm().ServerID, 2);
    EXPECT_EQ(Socket()->Connected.size(), connects);
    EXPECT_EQ(TcpWeb::GameServerOfClass(11), 11);
    // Zero stands for no server, for numbers above the range as well as below it.
    EXPECT_EQ(TcpWeb::GameServerOfClass(12), 0);
    EXPECT_EQ(TcpWeb::GameServerOfClass(-1), 0);
}

TEST_F(SessionTest, DisconnectIsAnsweredThenTheLinkClosesAndTheNextSignInConnects) {
    // A server that leaves the connection open after "DISCONNECT" no longer
    // holds the player: the client closes it after its answer.
    SignedIn();
    Receive(UserInfo());
    Frame();
    // Kept because Socket() returns the new connection's socket after the next sign-in, while the
    // answer and the close belong to this one.
    auto* socket = Socket();
    Receive("DISCONNECT");
    Frame();
    ASSERT_FALSE(socket->SentText.empty());
    EXPECT_EQ(socket->SentText.back(), "DISCONNECT#");
    ASSERT_EQ(socket->Closes.size(), 1u) << "closed after the answer, not dropped";
    EXPECT_TRUE(Active("DialogLogoGame"));
    EXPECT_FALSE(DialogTopBar::reference->IsShowing);
    EXPECT_FALSE(Link().IsConnect);
    const size_t made = Fakes().WebSockets.size();
    // Other names than the guest's, so that the LOGIN at the end proves that this call's identity
    // is used.
    Link().Connect("AD77", "Guest77");
    EXPECT_EQ(Fakes().WebSockets.size(), made + 1) << "a new connection";
    Socket()->ServerOpen();
    Receive("LOGIN");
    Frame();
    EXPECT_EQ(GameFixture::Sent().back(), "LOGIN#AD77#Guest77#" + Gm().GameVersion + "#");
}

TEST_F(SessionTest, RefusalsShowTheirNoticeAndCloseTheLink) {
    struct Case {
        const char* Word;
        const char* Notice;
        bool Closes;
    };
    // An old version shows its notice but keeps the connection; the other two refusals close it.
    const Case cases[] = {
        {"USERACTIVATING", "DialogLogoGame/PanelUserActivating", true},
        {"SERVERFULL", "DialogLogoGame/PanelServerFull", true},
        {"OLDVERSION", "DialogLogoGame/PanelError", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Word);
        TearDown();
        SetUp();
        SignedIn();
        Receive(c.Word);
        Frame();
        EXPECT_TRUE(Active(c.Notice));
        EXPECT_EQ(Link().IsConnect, !c.Closes);
    }
}

TEST_F(SessionTest, ForcedDisconnectSignsOutAndReturnsToSignIn) {
    SignedIn();
    Receive(UserInfo());
    Frame();
    // The session is a guest's, so the Facebook login is set by hand to give the sign-out
    // something to end.
    Fakes().Facebook->LoggedIn = true;
    Receive("USERFORCEDISCONNECT");
    Frame();
    EXPECT_FALSE(Link().IsConnect);
    EXPECT_EQ(Fakes().Facebook->LogOuts, 1);
    EXPECT_FALSE(DialogTopBar::reference->IsShowing);
    EXPECT_TRUE(Active("DialogLogoGame"));
}

TEST_F(SessionTest, FreshParticularsAreStoredWholeOrNotAtAll) {
    SignedIn();
    Receive("USERINFO2#15#3000000#9000000#10#20#61#31#30#");
    Frame();
    EXPECT_EQ(Gm().Level, 15);
    EXPECT_EQ(Gm().Money, 3000000);
    EXPECT_EQ(Gm().GamesCount, 61);
    // The level 16 is readable, but the money is not, and the message is short as well. Level and
    // money therefore keep the values of the first message.
    Receive("USERINFO2#16#x#");
    Frame();
    EXPECT_EQ(Gm().Level, 15);
    EXPECT_EQ(Gm().Money, 3000000);
    EXPECT_EQ(Gm().LogDebug, "HandleUserInfo2()");
}

TEST_F(SessionTest, IdentityTextCannotAddFieldsToTheSignIn) {
    Click("DialogLogoGame/GoogleButton/ButtonLoginGuest");
    Socket()->ServerOpen();
    Frame();
    // Sent as it is, this name would fill three fields and push the real version out of its place.
    // The separators are dropped and the rest joins into one field, "Nok19.9.9".
    Gm().FacebookName = "Nok#1#9.9.9";
    Receive("LOGIN");
    Frame();
    EXPECT_EQ(GameFixture::Sent().back(),
              "LOGIN#" + Gm().FacebookID + "#Nok19.9.9#" + Gm().GameVersion + "#");
}

} // namespace
