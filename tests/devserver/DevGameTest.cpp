/*
 * Feeds protocol lines to a DevGame with no network involved and compares what comes back, field
 * by field. A fake peer records each line sent to it and the last close code. The usual path is
 * OnConnect, which sends the greeting, then Exchange for one request, then Fields to cut the
 * answer at "#". The server number a peer reports decides how its sign-in is answered: server 0
 * sends USERINFO, server 4 sends USERALLINFO and a room list.
 */
#include "devserver/DevGame.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class FakePeer : public DevPeer {
  public:
    // Tests that put several peers in one game give each a different id.
    FakePeer(std::uint64_t id, int server) : mId(id), mServer(server) {}
    std::uint64_t PeerId() const override { return mId; }
    int Server() const override { return mServer; }
    void Send(const std::string& line) override { Sent.push_back(line); }
    // Closing is only recorded: the fake still accepts lines afterwards, so a test can look at
    // both.
    void Close(int code, const std::string& reason) override {
        CloseCode = code;
        CloseReason = reason;
    }

    std::vector<std::string> Sent;
    // 0 means Close was not called, which is how LinesWithoutAnAnswer sees that the peer was left
    // open.
    int CloseCode = 0;
    std::string CloseReason;

  private:
    std::uint64_t mId;
    int mServer;
};

DevGameSettings TestSettings() {
    DevGameSettings settings;
    // Server numbers start at 1 and the array at 0, so server 1 has port 6101 at index 0 and
    // server 11 has port 6111 at index 10.
    for (int n = 1; n <= DevGameSettings::GameServerCount; ++n)
        settings.GameServerUrls[n - 1] = "ws://127.0.0.1:" + std::to_string(6100 + n);
    return settings;
}

// Copies the fields into strings that do not depend on the line. A closing "#" adds one empty
// field at the end: "A#B#" gives "A", "B" and "".
std::vector<std::string> Fields(const std::string& line) {
    std::vector<std::string> out;
    for (auto field : DevGame::Split(line))
        out.emplace_back(field);
    return out;
}

// Sends one line to a freshly greeted peer and returns what came back.
std::vector<std::string> Exchange(DevGame& game, FakePeer& peer, const std::string& line) {
    // Without this the greeting or an earlier answer would be counted as part of the reply.
    peer.Sent.clear();
    game.OnLine(peer, line);
    return peer.Sent;
}

TEST(DevGameTest, EachServerGreetsWithItsOwnWord) {
    struct Case {
        int Server;
        const char* Greeting;
    };
    // Server 0 greets with a word of its own; the others append their number to GAMESERVER.
    const Case cases[] = {{0, "LOGIN"}, {1, "GAMESERVER1"}, {3, "GAMESERVER3"}, {11, "GAMESERVER11"}};
    DevGame game(TestSettings());
    for (const auto& c : cases) {
        FakePeer peer(static_cast<std::uint64_t>(c.Server) + 1, c.Server);
        game.OnConnect(peer);
        EXPECT_EQ(peer.Sent, std::vector<std::string>{c.Greeting}) << "server " << c.Server;
    }
}

TEST(DevGameTest, FirstServerSignInAnswersUserInfoWithEveryField) {
    DevGame game(TestSettings());
    FakePeer peer(1, 0);
    game.OnConnect(peer);
    const auto sent = Exchange(game, peer, "LOGIN#AD123#Guest#1.0.3#");
    ASSERT_EQ(sent.size(), 1u);
    const auto f = Fields(sent[0]);
    // 42 fields and the closing "#".
    ASSERT_EQ(f.size(), 43u);
    EXPECT_EQ(f[42], "");
    EXPECT_EQ(f[0], "USERINFO");
    EXPECT_FALSE(f[1].empty());
    EXPECT_EQ(f[4], "1");
    EXPECT_EQ(f[5], "50000");
    EXPECT_EQ(f[6], "50000");
    EXPECT_EQ(f[7], "0");
    EXPECT_EQ(f[8], "100");
    EXPECT_EQ(f[9], "0");
    EXPECT_EQ(f[10], "0");
    EXPECT_EQ(f[11], "0");
    EXPECT_EQ(f[15], "0");
    EXPECT_EQ(f[18], "0");
    // Fields 19 and 20 name the room and class to return to; -1 in both means that no seat is
    // held.
    EXPECT_EQ(f[19], "-1");
    EXPECT_EQ(f[20], "-1");
    for (int index : {2, 3, 12, 13, 14, 16, 17})
        EXPECT_EQ(f[index], "") << "field " << index;
    // Game server n sits in field 20 + n, so the addresses fill fields 21 to 31, directly before
    // the artwork slots.
    for (int n = 1; n <= 11; ++n)
        EXPECT_EQ(f[20 + n], "ws://127.0.0.1:" + std::to_string(6100 + n));
    // Without an artwork host every slot keeps the client's built-in picture.
    for (int index = 32; index <= 41; ++index)
        EXPECT_EQ(f[index], "0") << "field " << index;
}

// Artwork slot k is field 32 + k: slot 0 is ads, slot 4 is bg_gameroom and slot 9 is dealer.
TEST(DevGameTest, ArtworkAddressesFollowTheSlotOrder) {
    DevGameSettings settings = TestSettings();
    settings.ArtBaseUrl = "http://127.0.0.1:8080";
    DevGame game(settings);
    FakePeer peer(1, 0);
    game.OnConnect(peer);
    const auto f = Fields(Exchange(game, peer, "LOGIN#AD1#Guest#1#").at(0));
    ASSERT_GE(f.size(), 42u);
    EXPECT_EQ(f[32], "http://127.0.0.1:8080/art/ads.png");
    EXPECT_EQ(f[36], "http://127.0.0.1:8080/art/bg_gameroom.png");
    EXPECT_EQ(f[41], "http://127.0.0.1:8080/art/dealer.png");
}

// The grant is added to the starting chips, 50000 + 500 = 50500. The second sign-in reports a
// grant of 0 and the same chips, so nothing is paid twice, while the newer name replaces the old
// one.
TEST(DevGameTest, WelcomeGrantIsReportedOnlyAtTheFirstSignIn) {
    DevGameSettings settings = TestSettings();
    settings.WelcomeChips = 500;
    DevGame game(settings);
    FakePeer first(1, 0);
    game.OnConnect(first);
    const auto a = Fields(Exchange(game, first, "LOGIN#1234567#Somchai#1#").at(0));
    FakePeer again(2, 0);
    game.OnConnect(again);
    const auto b = Fields(Exchange(game, again, "LOGIN#1234567#Somchai K#1#").at(0));

    EXPECT_EQ(a[18], "500");
    EXPECT_EQ(a[5], "50500");
    EXPECT_EQ(b[18], "0");
    EXPECT_EQ(b[5], "50500");
    EXPECT_EQ(a[1], b[1]) << "same identity, same account";
    EXPECT_EQ(game.Accounts().Count(), 1u);
    EXPECT_EQ(game.Accounts().Find("1234567")->Name, "Somchai K");
}

TEST(DevGameTest, AccountsGetDistinctPlayerIds) {
    DevGame game(TestSettings());
    FakePeer peer(1, 0);
    game.OnConnect(peer);
    const auto a = Fields(Exchange(game, peer, "LOGIN#AD1#A#1#").at(0));
    const auto b = Fields(Exchange(game, peer, "LOGIN#AD2#B#1#").at(0));
    EXPECT_NE(a[1], b[1]);
}

// An identity must be present, not empty, and free of "&" and "$", which separate the parts of
// seat and room records. A refused line gets silence rather than an error, and leaves no account
// behind.
TEST(DevGameTest, UnusableIdentitiesAreNotSignedIn) {
    const char* lines[] = {"LOGIN", "LOGIN#", "LOGIN##Name#1#", "LOGIN#a&b#Name#1#", "LOGIN#a$b#Name#1#"};
    DevGame game(TestSettings());
    FakePeer peer(1, 0);
    game.OnConnect(peer);
    for (const char* line : lines)
        EXPECT_TRUE(Exchange(game, peer, line).empty()) << line;
    EXPECT_EQ(game.Accounts().Count(), 0u);
}

// A name is repaired where an identity would be refused: each "&" or "$" becomes one "_", so the
// sign-in still succeeds.
TEST(DevGameTest, RecordSeparatorsInNamesAreReplaced) {
    DevGame game(TestSettings());
    FakePeer peer(1, 0);
    game.OnConnect(peer);
    Exchange(game, peer, "LOGIN#AD9#a&b$c#1#");
    EXPECT_EQ(game.Accounts().Find("AD9")->Name, "a_b_c");
}

TEST(DevGameTest, GameServerSignInAnswersTheLobbyForm) {
    DevGame game(TestSettings());
    FakePeer peer(1, 4);
    game.OnConnect(peer);
    // The server keeps no room for this player, so one naming room 12 is put in the
    // lobby too. The lobby form is followed by the room list of the server's class.
    for (const char* line : {"LOGIN#AD5#Guest#-1#", "LOGIN#AD5#Guest#12#"}) {
        const auto sent = Exchange(game, peer, line);
        ASSERT_EQ(sent.size(), 2u) << line;
        // rfind from position 0 can match only at the start, so this is a prefix test: eight
        // rooms, the first being room 401 of class 4.
        EXPECT_EQ(sent[1].rfind("ROOMLIST#8#401$4$", 0), 0u) << sent[1];
        const auto f = Fields(sent[0]);
        ASSERT_EQ(f.size(), 14u);
        // Field 1 tells the two forms of this answer apart: 1 is the lobby form, 2 the form for a
        // player put back at a table.
        EXPECT_EQ(f[0], "USERALLINFO");
        EXPECT_EQ(f[1], "1");
        EXPECT_EQ(f[2], game.Accounts().Find("AD5")->PlayerId);
        EXPECT_EQ(f[3], "");
        EXPECT_EQ(f[4], "");
        EXPECT_EQ(f[5], "1");
        EXPECT_EQ(f[6], "50000");
        EXPECT_EQ(f[7], "50000");
        EXPECT_EQ(f[8], "0");
        EXPECT_EQ(f[9], "100");
        for (int index = 10; index <= 12; ++index)
            EXPECT_EQ(f[index], "0");
    }
}

TEST(DevGameTest, LinesWithoutAnAnswer) {
    // Command names are case-sensitive, so "login" is as unknown as NOSUCHCOMMAND, and USERINFO is
    // an answer, not a request.
    const char* lines[] = {"PING#1#", "", "#", "NOSUCHCOMMAND#1#2#", "login#AD1#x#1#", "USERINFO#"};
    DevGame game(TestSettings());
    FakePeer peer(1, 2);
    game.OnConnect(peer);
    for (const char* line : lines)
        EXPECT_TRUE(Exchange(game, peer, line).empty()) << "'" << line << "'";
    EXPECT_EQ(peer.CloseCode, 0);
}

// The echo needs no sign-in and works on the first server and on a game server. A missing number
// is echoed as an empty field, hence the two "#" in the last case.
TEST(DevGameTest, PingReconnectIsEchoed) {
    struct Case {
        const char* In;
        const char* Out;
    };
    const Case cases[] = {{"PINGRECONNECT#7#", "PINGRECONNECT#7#"},
                          {"PINGRECONNECT#12345#", "PINGRECONNECT#12345#"},
                          {"PINGRECONNECT", "PINGRECONNECT##"}};
    DevGame game(TestSettings());
    for (int server : {0, 6}) {
        FakePeer peer(static_cast<std::uint64_t>(server) + 1, server);
        game.OnConnect(peer);
        for (const auto& c : cases)
            EXPECT_EQ(Exchange(game, peer, c.In), std::vector<std::string>{c.Out}) << c.In;
    }
}

TEST(DevGameTest, QuitGameClosesPolitely) {
    DevGame game(TestSettings());
    FakePeer peer(1, 0);
    game.OnConnect(peer);
    game.OnLine(peer, "QUITGAME#");
    // 1000 is the WebSocket status for a normal closure.
    EXPECT_EQ(peer.CloseCode, 1000);
}

TEST(DevGameTest, PingTickReachesConnectedClientsOnly) {
    DevGame game(TestSettings());
    FakePeer a(1, 0);
    FakePeer b(2, 5);
    game.OnConnect(a);
    game.OnConnect(b);
    game.OnDisconnect(a);
    // Both peers still hold their greeting, which would hide what the tick itself sends.
    a.Sent.clear();
    b.Sent.clear();
    game.OnPingTick();
    EXPECT_TRUE(a.Sent.empty());
    EXPECT_EQ(b.Sent, std::vector<std::string>{"PING"});
    game.OnLine(a, "PINGRECONNECT#1#");
    EXPECT_TRUE(a.Sent.empty()) << "a disconnected peer gets nothing";
}

} // namespace
