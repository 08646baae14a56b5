/*
 * Checks the game's link to its servers: when it opens, drops or reuses a socket, how the server
 * number follows the address, and the exact text of the messages it sends. The requests for
 * session, lobby and table are thin objects built around the link, and their texts leave through
 * its socket. ConnectionTest starts signed in as a guest on the first server, so the tests look at
 * what changes from there. The fake sockets record addresses, drops and frames. Received messages
 * are handled in Frame.
 */
#include "lobby/DialogRoom.h"
#include "net/NetFixture.h"
#include "platform/Settings.h"
#include "support/fakes/FakeServices.h"
#include "support/fakes/MemoryPrefs.h"
#include "lobby/LobbyRequests.h"
#include "lobby/SessionRequests.h"
#include "table/TableRequests.h"

#include <functional>
#include <ostream>

class ConnectionTest : public NetFixture {};

TEST_F(ConnectionTest, SignInOpensTheFirstServerAtTheConfiguredAddress) {
    ASSERT_EQ(Fakes().WebSockets.size(), 1u);
    EXPECT_EQ(Socket()->Connected, (std::vector<std::string>{"ws://127.0.0.1:5003"}));
    EXPECT_TRUE(Link().IsConnect);
    EXPECT_EQ(Gm().ServerID, 0);
    EXPECT_TRUE(Gm().FacebookID.starts_with("AD"));
}

// The server number is set to 6 first, because a sign-in starts at 0 and a wrongly repeated one
// would show as a reset.
TEST_F(ConnectionTest, ConnectWhileConnectedChangesNothing) {
    const std::string id = Gm().FacebookID;
    Gm().ServerID = 6;
    Link().Connect("someone-else", "Other");
    EXPECT_EQ(Gm().FacebookID, id);
    EXPECT_EQ(Gm().ServerID, 6);
    EXPECT_EQ(Fakes().WebSockets.size(), 1u);
    EXPECT_EQ(Socket()->Connected.size(), 1u);
}

TEST_F(ConnectionTest, ConnectAfterALogOutOpensAFreshSocket) {
    Link().Disconnect();
    // Connect does nothing while this flag is set, so it must be false before the new sign-in.
    Link().IsConnect = false;
    Link().Connect("AD2", "Guest2");
    EXPECT_EQ(Fakes().WebSockets.size(), 2u);
    EXPECT_EQ(Gm().FacebookID, "AD2");
    EXPECT_TRUE(Link().IsConnect);
    // Socket() now means the second socket. The message has to come in through that one and be
    // handled in a frame, which shows that the link listens to the new socket.
    Socket()->ServerOpen();
    Receive("GMRESULT#fresh#");
    Frame();
    EXPECT_EQ(Link().loghack, "GMRESULT#fresh#");
}

TEST_F(ConnectionTest, TheHostFollowsTheTestServerSetting) {
    Link().Disconnect();
    Link().IsConnect = false;
    // Test server, address and port are all in place before Start and Connect run. The expected
    // address is built from the test host and port 6001.
    Gm().IsGameServerTest = true;
    Gm().IpGameServerTest = "192.168.1.9";
    Platform::Settings::reference().GamePort = 6001;
    Link().Start();
    Link().Connect("AD2", "Guest2");
    EXPECT_EQ(Socket()->Connected.back(), "ws://192.168.1.9:6001");
}

// One switch to a game server. Addresses changes the link's address table first, ServerBefore is
// the number the game holds, and ServerAfter is the number it must hold once the link has moved to
// Url.
struct SwitchCase {
    const char* Name;
    std::function<void(TcpWeb&)> Addresses;
    std::string Url;
    int ServerBefore;
    int ServerAfter;
};

// The test framework finds this by the argument's type and prints the name in its messages instead
// of the raw bytes of the struct.
inline void PrintTo(const SwitchCase& c, std::ostream* os) {
    *os << c.Name;
}

class ServerNumber : public ConnectionTest, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(ServerNumber, FollowsTheMatchingAddress) {
    const auto& c = GetParam();
    c.Addresses(Link());
    Gm().ServerID = c.ServerBefore;
    // Not 0, so that the reset by the switch can be seen.
    Link().mReconnectID = 3;
    Link().ConnectToGameServer(c.Url);
    EXPECT_EQ(Gm().ServerID, c.ServerAfter);
    EXPECT_EQ(Socket()->Connected.back(), c.Url);
    // A switch drops the connection and reuses the same socket, unlike a new sign-in after a
    // log-out, which makes another one.
    EXPECT_EQ(Fakes().WebSockets.size(), 1u);
    EXPECT_EQ(Socket()->Drops, 1);
    EXPECT_TRUE(Link().IsConnect);
    EXPECT_EQ(Link().mReconnectID, 0);
}

// The number comes from the table entry that equals the address. "Eleventh" makes sure that 11 is
// not taken for 1, and the last case that an unknown address still connects but leaves the number
// at 5.
INSTANTIATE_TEST_SUITE_P(
    Cases, ServerNumber,
    ::testing::Values(SwitchCase{"Single", [](TcpWeb&) {}, "ws://10.0.0.3:5100", 0, 3},
                      SwitchCase{"Eleventh", [](TcpWeb&) {}, "ws://10.0.0.11:5100", 2, 11},
                      SwitchCase{"HighestWins",
                                 [](TcpWeb& l) {
                                     // Entries 3, 7 and 5 share one address. The result is 7,
                                     // which is neither the first match nor the one assigned last.
                                     l.URL_GAMESERVER3 = "ws://shared:1";
                                     l.URL_GAMESERVER7 = "ws://shared:1";
                                     l.URL_GAMESERVER5 = "ws://shared:1";
                                 },
                                 "ws://shared:1", 0, 7},
                      SwitchCase{"NoMatchKeepsTheNumber", [](TcpWeb&) {}, "ws://10.0.0.99:5100", 5, 5}),
    [](const auto& info) { return std::string(info.param.Name); });

// The old connection is dropped although no new one follows, so the link ends closed. The cleared
// entry for server 8 equals the address passed in, yet the number must stay 3 and not become 8.
TEST_F(ConnectionTest, AnInvalidAddressLeavesTheLinkClosed) {
    Gm().ServerID = 3;
    Link().URL_GAMESERVER8.clear();
    Link().ConnectToGameServer(Link().URL_GAMESERVER8);
    EXPECT_FALSE(Link().IsConnect);
    EXPECT_EQ(Gm().ServerID, 3);
    EXPECT_EQ(Socket()->Drops, 1);
    EXPECT_EQ(Socket()->Connected.size(), 1u);
    EXPECT_TRUE(LoggedStartingWith("ConnectToGameServer invalid address"));
}

// One request and the exact text it must put on the socket.
struct SendCase {
    const char* Name;
    std::function<void(TcpWeb&)> Send;
    const char* Text;
};

inline void PrintTo(const SendCase& c, std::ostream* os) {
    *os << c.Name;
}

// Gives every value that may appear in a message a known text, so the expected strings can be
// written out in full.
class SendTexts : public ConnectionTest, public ::testing::WithParamInterface<SendCase> {
  protected:
    void SetUp() override {
        // The base signs in and sets a guest identity of its own, so the values below must come
        // after it.
        ConnectionTest::SetUp();
        Gm().FacebookID = "AD42";
        Gm().FacebookName = "Guest42";
        Gm().GameVersion = "2.5";
        Gm().IDGame = "acct";
        Gm().PassWordGame = "pw";
        Gm().IsGM = true;
        Gm().ServerID = 0;
    }
};

TEST_P(SendTexts, SendsOneFrame) {
    const auto& c = GetParam();
    // The ping sends the counter after raising it, so 2 here becomes the 3 in PINGRECONNECT#3#.
    Link().mReconnectID = 2;
    Link().mReconnectIDLast = 1;
    c.Send(Link());
    ASSERT_FALSE(Sent().empty());
    EXPECT_EQ(Sent().back(), c.Text);
    // A size of one also shows that nothing sent during the set-up is counted.
    EXPECT_EQ(Sent().size(), 1u);
}

// SendRequestSitPosition takes the position first but sends it last: 8, 15, 6 goes out as 15#6#8.
// The third value of SendGMInRoom is reduced to 0 or 1, so -4 is sent as 1. The final 1 of
// ROOMJOIN comes from the missing HideRealName setting. BackToLobby passes -1 on unchanged.
INSTANTIATE_TEST_SUITE_P(
    All, SendTexts,
    ::testing::Values(
        SendCase{"QuitGame", [](TcpWeb& l) { l.SendQuitGame(); }, "QUITGAME#"},
        SendCase{"UserInfo2", [](TcpWeb& l) { SessionRequests(l).SendUserInfo2(); }, "USERINFO2#"},
        SendCase{"Reconnect", [](TcpWeb& l) { l.SendReconnect(); }, "RECONNECT#AD42#Guest42#2.5#"},
        SendCase{"LinkId", [](TcpWeb& l) { SessionRequests(l).SendLinkID(); },
                 "LINKID#AD42#Guest42#acct#pw#"},
        SendCase{"GMResult", [](TcpWeb& l) { TableRequests(l).SendGMResult(12, 3); }, "GMRESULT#12#3#"},
        SendCase{"GMInRoomOn", [](TcpWeb& l) { TableRequests(l).SendGMInRoom(12, 3, 1); },
                 "GMTOOLOK#12#3#1#"},
        SendCase{"GMInRoomOnAnyNonZero", [](TcpWeb& l) { TableRequests(l).SendGMInRoom(12, 3, -4); },
                 "GMTOOLOK#12#3#1#"},
        SendCase{"GMInRoomOff", [](TcpWeb& l) { TableRequests(l).SendGMInRoom(12, 3, 0); },
                 "GMTOOLOK#12#3#0#"},
        SendCase{"RoomJoin", [](TcpWeb& l) { LobbyRequests(l).SendRoomJoint(15, 6); }, "ROOMJOIN#15#6#1#"},
        SendCase{"Sit", [](TcpWeb& l) { TableRequests(l).SendRequestSit(15, 6); }, "SIT#15#6#"},
        SendCase{"SitPosition", [](TcpWeb& l) { TableRequests(l).SendRequestSitPosition(8, 15, 6); },
                 "SITPOSITION#15#6#8#"},
        SendCase{"Stand", [](TcpWeb& l) { TableRequests(l).SendRequestStand(15, 6); }, "STAND#15#6#"},
        SendCase{"BackToLobby", [](TcpWeb& l) { TableRequests(l).SendRequestBackToLobby(-1, 0); },
                 "BACKTOLOBBY#-1#0#"},
        SendCase{"InviteFriend", [](TcpWeb& l) { LobbyRequests(l).SendInviteFriend("u77"); },
                 "INVITEFRIEND#u77#"},
        SendCase{"PingReconnect", [](TcpWeb& l) { l.SendPingReconnect(); }, "PINGRECONNECT#3#"}),
    [](const auto& info) { return std::string(info.param.Name); });

// The counter is set to 4 again before the second request, so each of the two has to clear it by
// itself.
TEST_F(ConnectionTest, ReconnectAndLinkRequestsResetTheCounters) {
    Link().mReconnectID = 4;
    Link().SendReconnect();
    EXPECT_EQ(Link().mReconnectID, 0);
    Link().mReconnectID = 4;
    SessionRequests(Link()).SendLinkID();
    EXPECT_EQ(Link().mReconnectID, 0);
}

// The last field is 1 when the name is to be hidden. A missing setting counts as hidden, so only a
// stored 0 gives 0; the three joins send 1, 0 and 1.
TEST_F(ConnectionTest, RoomJoinSendsTheNameOnlyWhenThePlayerChoseSo) {
    auto& prefs = *Fakes().Prefs;
    LobbyRequests(Link()).SendRoomJoint(1, 0);
    prefs.SetInt("HideRealName", 0);
    LobbyRequests(Link()).SendRoomJoint(1, 0);
    prefs.SetInt("HideRealName", 1);
    LobbyRequests(Link()).SendRoomJoint(1, 0);
    EXPECT_EQ(Sent(), (std::vector<std::string>{"ROOMJOIN#1#0#1#", "ROOMJOIN#1#0#0#", "ROOMJOIN#1#0#1#"}));
}

TEST_F(ConnectionTest, SendsAreDroppedWhileClosed) {
    Link().Disconnect();
    Link().IsConnect = false;
    Link().SendQuitGame();
    TableRequests(Link()).SendRequestSit(1, 2);
    Link().SendStringTCP("CHAT#x#");
    Link().SendTCP({1, 2, 3});
    // A ping that still arrives after the closing must neither be answered nor leave an error in
    // LogDebug.
    Receive("PING");
    Frame();
    EXPECT_TRUE(Sent().empty());
    EXPECT_TRUE(Socket()->SentBinary.empty());
    EXPECT_EQ(Gm().LogDebug, "");
}

TEST_F(ConnectionTest, BinaryFramesGoOutWhileConnected) {
    Link().SendTCP({1, 2, 3});
    ASSERT_EQ(Socket()->SentBinary.size(), 1u);
    EXPECT_EQ(Socket()->SentBinary[0], (std::vector<uint8_t>{1, 2, 3}));
}

// Built on the game fixture directly, so no sign-in has happened and there is no socket yet.
class FreshGame : public GameFixture {};

TEST_F(FreshGame, NothingIsSentBeforeTheFirstSignIn) {
    TcpWeb::reference->SendQuitGame();
    TcpWeb::reference->SendTCP({1});
    EXPECT_EQ(Socket(), nullptr);
    EXPECT_FALSE(TcpWeb::reference->IsConnect);
}

// Before the scene exists there is no link: what would reach it reaches an
// idle stand-in, which opens nothing, sends nothing and keeps no choice.
TEST(GameLinkStandIn, WithoutALinkNothingConnectsAndNothingIsSent) {
    ASSERT_EQ(TcpWeb::reference, nullptr);
    const auto fakes = TestSupport::InstallFakeServices();
    TcpWeb& idle = GameLink();
    EXPECT_TRUE(idle.IsIdle());
    idle.Connect("AD1", "Guest1");
    idle.ConnectToGameServer("ws://10.0.0.1:5100");
    LobbyRequests(idle).SendRoomList(3);
    TableRequests(idle).SendRequestSit(1, 3);
    idle.SendQuitGame();
    EXPECT_FALSE(idle.IsConnect);
    EXPECT_EQ(idle.mWebSocket, nullptr);
    EXPECT_TRUE(fakes->WebSockets.empty());
    EXPECT_EQ(TcpWeb::reference, nullptr);
}

// On server 2, class 1 is already at home, so the list is asked for at once. Asking twice sends
// two messages; the request is not held back as a repeat. The room is forgotten, from 9 to -1, and
// the class is remembered.
TEST_F(ConnectionTest, RoomListOnTheClassServerAsksForTheList) {
    OnServer(2);
    Gm().RoomID = 9;
    LobbyRequests(Link()).SendRoomList(1);
    LobbyRequests(Link()).SendRoomList(1);
    EXPECT_EQ(Count("ROOMLIST#1#"), 2);
    EXPECT_EQ(Socket()->Connected.size(), 2u);
    EXPECT_EQ(Gm().RoomID, -1);
    EXPECT_EQ(Gm().RoomClass, 1);
}

// Class 0 belongs to server 1 and class 7 to server 7, so the number is not simply the class plus
// one. The call only moves the link and sends no ROOMLIST.
TEST_F(ConnectionTest, RoomListForAnotherClassMovesToItsServer) {
    LobbyRequests(Link()).SendRoomList(0);
    EXPECT_EQ(Socket()->Connected.back(), "ws://10.0.0.1:5100");
    EXPECT_EQ(Gm().ServerID, 1);
    EXPECT_EQ(Count("ROOMLIST#0#"), 0);
    EXPECT_TRUE(Logged("Connect to URL_GAMESERVER1"));
    LobbyRequests(Link()).SendRoomList(7);
    EXPECT_EQ(Gm().ServerID, 7);
}

// Class 2 has no server although 1 and 7 do; 12 and -1 lie outside the classes. The class is
// stored all the same, but the link stays on its first address and nothing is sent.
TEST_F(ConnectionTest, RoomClassesWithoutAServerSwitchNothing) {
    for (int roomClass : {2, 12, -1}) {
        LobbyRequests(Link()).SendRoomList(roomClass);
        EXPECT_EQ(Gm().RoomClass, roomClass);
    }
    EXPECT_EQ(Socket()->Connected.size(), 1u);
    EXPECT_TRUE(Sent().empty());
}
