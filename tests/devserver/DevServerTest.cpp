/*
 * Runs a real DevServer on loopback ports and talks to it through WsTestClient, so each check
 * covers the listener, the WebSocket layer and the game logic together. The DevServerTest cases
 * share one fixture: StartServer comes first, clients connect and take their greeting, and
 * TearDown stops the server. Replies are read from the socket, while effects on the server's side
 * are polled for, because they come about some time after the client's call returns. The
 * DevServerConfigTest cases need no client and check start failures and close codes directly.
 */
#include "devserver/DevControl.h"
#include "devserver/DevGame.h"
#include "devserver/DevServer.h"
#include "support/WsTestClient.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

using namespace std::chrono_literals;

namespace {

class DevServerTest : public ::testing::Test {
  protected:
    // Port 0 and the ephemeral game ports let the system pick free ports, so tests must ask
    // mServer for the numbers after the start. The default of 10 s keeps pings out of the short
    // tests, which read the next message with plain Read().
    void StartServer(std::chrono::milliseconds pingInterval = 10s) {
        DevServerConfig config;
        config.FirstPort = 0;
        config.EphemeralGamePorts = true;
        config.PingInterval = pingInterval;
        ASSERT_TRUE(mServer.Start(config));
    }
    // Starting is left to each test body, since the ping interval is handed over with the start
    // and two tests need 50 ms instead of the default.
    void SetUp() override {}
    // Clients are locals of the test body, so they are already destroyed when the server is
    // stopped here. This also runs after a failed ASSERT in the body.
    void TearDown() override { EXPECT_TRUE(mServer.Stop()) << "the stop had to be forced (see the log)"; }

    // Connects to the first server and takes its greeting.
    void ConnectFirst(WsTestClient& client) {
        // A failed ASSERT here ends only this helper; the calling test goes on with its next
        // statement.
        ASSERT_TRUE(client.Connect("127.0.0.1", mServer.FirstPort()));
        // Taking the greeting off the connection means that the caller's next Read() returns the
        // answer to what it sent.
        ASSERT_EQ(client.Read().value_or("(none)"), "LOGIN");
    }

    // Waits (at most 5 s) until the server counts `count` clients.
    bool WaitForClients(std::size_t count) {
        const auto end = std::chrono::steady_clock::now() + 5s;
        while (mServer.ClientCount() != count && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(10ms);
        // The count is read afresh after the loop, so a server that reaches it just at the
        // deadline still passes.
        return mServer.ClientCount() == count;
    }

    // Waits (at most 5 s) until the server has received `line`.
    bool WasReceived(const std::string& line) {
        const auto end = std::chrono::steady_clock::now() + 5s;
        // The body comes before the time check, so the list is searched at least once. Only a
        // whole line counts as a match, closing '#' included.
        do {
            const auto received = mServer.Received();
            if (std::find(received.begin(), received.end(), line) != received.end()) return true;
            std::this_thread::sleep_for(10ms);
        } while (std::chrono::steady_clock::now() < end);
        return false;
    }

    DevServer mServer;
};

// Copies each field into a string of its own. The copies matter because some callers pass a
// temporary reply, which is gone by the next statement.
std::vector<std::string> ReplyFields(const std::string& line) {
    std::vector<std::string> out;
    for (auto field : DevGame::Split(line))
        out.emplace_back(field);
    return out;
}

TEST_F(DevServerTest, SignInLeadsToEveryGameServer) {
    StartServer();
    WsTestClient first;
    ConnectFirst(first);
    ASSERT_TRUE(first.Send("LOGIN#AD42#Guest#1.0#"));
    const auto info = first.Read();
    ASSERT_TRUE(info.has_value());
    const auto f = ReplyFields(*info);
    // The size is asserted before any indexing, since operator[] does not check. 42 fields reach
    // index 41, enough for the addresses of 21 game servers at 20 + n.
    ASSERT_GE(f.size(), 42u);
    EXPECT_EQ(f[0], "USERINFO");
    EXPECT_TRUE(WasReceived("LOGIN#AD42#Guest#1.0#"));

    for (int n = 1; n <= DevServer::GameServerCount; ++n) {
        SCOPED_TRACE("game server " + std::to_string(n));
        // Game server n has its address in field 20 + n: server 1 in field 21, server 7 in field
        // 27.
        const std::string& url = f[20 + n];
        EXPECT_EQ(url, "ws://127.0.0.1:" + std::to_string(mServer.GamePort(n)));
        WsTestClient game;
        ASSERT_TRUE(game.ConnectUrl(url));
        EXPECT_EQ(game.Read().value_or("(none)"), "GAMESERVER" + std::to_string(n));
        // This login carries -1 where a returning player sends a room number, and field 1 of the
        // answer is then 1. DroppedPlayerSignsInBackToTheSameSeat sends 701 and gets 2.
        ASSERT_TRUE(game.Send("LOGIN#AD42#Guest#-1#"));
        const auto all = game.ReadCommand("USERALLINFO");
        ASSERT_TRUE(all.has_value());
        const auto g = ReplyFields(*all);
        ASSERT_GE(g.size(), 13u);
        EXPECT_EQ(g[1], "1");
        EXPECT_EQ(g[2], f[1]) << "the game server knows the account of the first server";
    }
}

TEST_F(DevServerTest, PingReconnectIsEchoedAndQuitCloses) {
    StartServer();
    WsTestClient client;
    ConnectFirst(client);
    // The next message read is the echo of the line after this one, which shows that an unknown
    // command gets no answer and does not end the connection.
    ASSERT_TRUE(client.Send("NOSUCHCOMMAND#"));
    ASSERT_TRUE(client.Send("PINGRECONNECT#3#"));
    EXPECT_EQ(client.Read().value_or("(none)"), "PINGRECONNECT#3#");
    ASSERT_TRUE(client.Send("QUITGAME#"));
    EXPECT_FALSE(client.Read().has_value());
    EXPECT_EQ(client.LastOutcome(), WsTestClient::Outcome::Closed);
    EXPECT_EQ(client.CloseCode(), 1000);
    // The client has seen the close by now, but the server may take a little longer to forget the
    // connection, hence the wait.
    EXPECT_TRUE(WaitForClients(0));
}

TEST_F(DevServerTest, KeepAlivePingsReachEveryClient) {
    // With the default interval the first ping would be due only after 10 s.
    StartServer(50ms);
    WsTestClient first;
    ConnectFirst(first);
    WsTestClient game;
    ASSERT_TRUE(game.Connect("127.0.0.1", mServer.GamePort(7)));
    EXPECT_EQ(game.Read().value_or("(none)"), "GAMESERVER7");
    EXPECT_EQ(first.Read().value_or("(none)"), "PING");
    EXPECT_EQ(game.Read().value_or("(none)"), "PING");
    // No answer is expected to the client's own PING; the test only checks that the line arrived.
    ASSERT_TRUE(first.Send("PING#1#"));
    EXPECT_TRUE(WasReceived("PING#1#"));
}

TEST_F(DevServerTest, SilentServerAnswersNothingButKeepsSockets) {
    // Silent before anyone connects: no greeting or ping can be on its way already,
    // so whatever the client hears came after the silence was lifted.
    StartServer(50ms);
    mServer.SetSilent(true);
    EXPECT_TRUE(mServer.IsSilent());
    WsTestClient client;
    // Silence does not keep anyone out: the handshake still succeeds and only the greeting is
    // missing.
    ASSERT_TRUE(client.Connect("127.0.0.1", mServer.FirstPort()));
    ASSERT_TRUE(client.Send("PINGRECONNECT#1#"));
    // Waiting until the request has arrived makes sure the quiet that follows is a withheld answer
    // and not a line still on its way.
    EXPECT_TRUE(WasReceived("PINGRECONNECT#1#"));
    // 400 ms covers about eight ping intervals of 50 ms, so a ping that slipped through would be
    // heard here.
    EXPECT_FALSE(client.Read(400ms).has_value());
    EXPECT_EQ(client.LastOutcome(), WsTestClient::Outcome::Timeout)
        << "no greeting, answer or ping; still open";

    WsTestClient late;
    ASSERT_TRUE(late.Connect("127.0.0.1", mServer.FirstPort()));
    EXPECT_FALSE(late.Read(200ms).has_value());
    EXPECT_EQ(late.LastOutcome(), WsTestClient::Outcome::Timeout) << "no greeting while silent";
    EXPECT_TRUE(WaitForClients(2));

    mServer.SetSilent(false);
    ASSERT_TRUE(client.Send("PINGRECONNECT#2#"));
    // ReadCommand is used because a ping may come in ahead of the echo. The number 2 shows that
    // the request sent during the silence is not answered late.
    EXPECT_EQ(client.ReadCommand("PINGRECONNECT").value_or("(none)"), "PINGRECONNECT#2#");
    EXPECT_EQ(late.ReadCommand("PING").value_or("(none)"), "PING") << "pings again";
}

TEST_F(DevServerTest, DropAllCutsConnectionsWithoutCloseFrame) {
    StartServer();
    WsTestClient a;
    WsTestClient b;
    ConnectFirst(a);
    ASSERT_TRUE(b.Connect("127.0.0.1", mServer.GamePort(11)));
    // With both greetings taken, the failing reads after the drop cannot be caused by a message
    // still waiting.
    ASSERT_TRUE(b.Read().has_value());
    // DropAll must find both connections, so the test first waits until the server counts them.
    ASSERT_TRUE(WaitForClients(2));

    mServer.DropAll();
    for (WsTestClient* client : {&a, &b}) {
        EXPECT_FALSE(client->Read().has_value());
        // Error and not Closed is the point: a close frame would have given Closed, as it does
        // after QUITGAME.
        EXPECT_EQ(client->LastOutcome(), WsTestClient::Outcome::Error);
    }
    EXPECT_TRUE(WaitForClients(0));

    // Only the connections are cut; the listener still accepts and greets a new client.
    WsTestClient again;
    ConnectFirst(again);
}

TEST_F(DevServerTest, CloseAllSendsTheCodeAndReason) {
    StartServer();
    WsTestClient client;
    ConnectFirst(client);
    // The refused call must send nothing, which the 4000 read below confirms: a close with another
    // code would have arrived first.
    EXPECT_FALSE(mServer.CloseAll(1005, "reserved"));
    EXPECT_TRUE(mServer.CloseAll(4000, "maintenance"));
    EXPECT_FALSE(client.Read().has_value());
    EXPECT_EQ(client.LastOutcome(), WsTestClient::Outcome::Closed);
    EXPECT_EQ(client.CloseCode(), 4000);
    EXPECT_EQ(client.CloseReason(), "maintenance");
}

TEST_F(DevServerTest, OverlongCloseReasonIsCutAtACharacterBoundary) {
    StartServer();
    WsTestClient client;
    ConnectFirst(client);
    // One ASCII letter, then three-byte Thai letters: byte 123 falls inside a letter.
    std::string reason = "a";
    for (int i = 0; i < 60; ++i)
        reason += "\xE0\xB8\x81";
    EXPECT_TRUE(mServer.CloseAll(1001, reason));
    EXPECT_FALSE(client.Read().has_value());
    ASSERT_EQ(client.LastOutcome(), WsTestClient::Outcome::Closed);
    EXPECT_EQ(client.CloseCode(), 1001);
    // The reason has 1 + 60 * 3 = 181 bytes, but a close frame holds 125, two of them for the
    // code, which leaves 123. Letters end at 1 + 3k bytes: 40 of them make 121, and a 41st would
    // need 124. So 121 bytes are kept.
    EXPECT_EQ(client.CloseReason(), reason.substr(0, 121));
}

TEST(DevServerConfigTest, UnusableListenersFailTheStart) {
    DevServer taken;
    DevServerConfig config;
    config.FirstPort = 0;
    config.EphemeralGamePorts = true;
    ASSERT_TRUE(taken.Start(config));
    // The refused second start must leave the first one running, because the cases below use its
    // ports as the busy ones.
    EXPECT_FALSE(taken.Start(config)) << "already running";

    struct Case {
        const char* What;
        std::string Host;
        int FirstPort;
        bool EphemeralGamePorts;
        int GamePortBase;
    };
    // Each row spoils one setting and leaves the others usable. 70000 is above the highest port,
    // 65535. 65530 is itself a valid port, but the numbers run out before the game servers do, of
    // which there are at least eleven.
    const Case cases[] = {
        {"first port busy", "127.0.0.1", taken.FirstPort(), true, 0},
        {"game port busy", "127.0.0.1", 0, false, taken.GamePort(1)},
        {"port out of range", "127.0.0.1", 70000, true, 0},
        {"game port out of range", "127.0.0.1", 0, false, 65530},
        {"host not an address", "not-an-address", 0, true, 0},
    };
    for (const auto& c : cases) {
        DevServerConfig bad;
        bad.Host = c.Host;
        bad.FirstPort = c.FirstPort;
        bad.EphemeralGamePorts = c.EphemeralGamePorts;
        bad.GamePortBase = c.GamePortBase;
        DevServer server;
        EXPECT_FALSE(server.Start(bad)) << c.What;
        EXPECT_FALSE(server.IsRunning()) << c.What;
        // The port must read 0 in the rows with a bad game port too, where the first port alone
        // could have been opened.
        EXPECT_EQ(server.FirstPort(), 0) << c.What;
    }
}

TEST(DevServerConfigTest, SendableCloseCodes) {
    struct Case {
        int Code;
        bool Sendable;
    };
    // Several values sit on both sides of an edge: 999 and 1000, 1003 and 1004, 1006 and 1007,
    // 1014 and 1015, 4999 and 5000.
    const Case cases[] = {{999, false},  {1000, true}, {1003, true},  {1004, false}, {1005, false},
                          {1006, false}, {1007, true}, {1014, true},  {1015, false}, {2000, false},
                          {3000, true},  {4999, true}, {5000, false}, {-1, false}};
    for (const auto& c : cases)
        EXPECT_EQ(DevServer::IsSendableCloseCode(c.Code), c.Sendable) << c.Code;
}

TEST_F(DevServerTest, ControlWords) {
    StartServer();
    DevControl control(mServer);
    struct Case {
        const char* Line;
        DevControl::Result Expected;
        bool SilentAfter;
    };
    // The rows run in order on one server, so SilentAfter also depends on the rows before: "silent
    // maybe" is rejected and leaves the silence of the row above it in place. Extra blanks and a
    // trailing carriage return are accepted, and an empty line counts as done.
    const Case cases[] = {
        {"silent on", DevControl::Result::Done, true},
        {"silent off", DevControl::Result::Done, false},
        {"  silent   on  ", DevControl::Result::Done, true},
        {"silent maybe", DevControl::Result::Rejected, true},
        {"silent off\r", DevControl::Result::Done, false},
        {"", DevControl::Result::Done, false},
        {"close", DevControl::Result::Rejected, false},
        {"close x1 bye", DevControl::Result::Rejected, false},
        {"close 1006 x", DevControl::Result::Rejected, false},
        {"drop", DevControl::Result::Done, false},
        {"close 1000 bye", DevControl::Result::Done, false},
        {"jump", DevControl::Result::Rejected, false},
        {"quit", DevControl::Result::Quit, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(control.Apply(c.Line), c.Expected) << "'" << c.Line << "' " << control.Error();
        EXPECT_EQ(mServer.IsSilent(), c.SilentAfter) << "'" << c.Line << "'";
    }
}

TEST_F(DevServerTest, CloseControlLineCarriesTheWholeReason) {
    StartServer();
    WsTestClient client;
    ConnectFirst(client);
    DevControl control(mServer);
    // The reason has five words, so a parser that took only the word after the code would deliver
    // just "back".
    ASSERT_EQ(control.Apply("close 4001 back in five minutes"), DevControl::Result::Done);
    EXPECT_FALSE(client.Read().has_value());
    EXPECT_EQ(client.CloseCode(), 4001);
    EXPECT_EQ(client.CloseReason(), "back in five minutes");
}

TEST_F(DevServerTest, NewControlWords) {
    StartServer();
    WsTestClient client;
    ConnectFirst(client);
    ASSERT_TRUE(client.Send("LOGIN#AD1#Guest#1.0#"));
    // The sign-in must be finished first, because chips, level and name are rejected for a player
    // the server does not know, as the "nobody" rows show.
    ASSERT_TRUE(client.ReadCommand("USERINFO").has_value());
    DevControl control(mServer);
    struct Case {
        const char* Line;
        DevControl::Result Expected;
    };
    // Order counts here as well: the rejected chips and level rows follow good ones, so they would
    // show if they changed anything, and the last two rows leave both refusals switched on for the
    // second client.
    const Case cases[] = {
        {"send GAMEERROR#MINIMUMCHIP#", DevControl::Result::Done},
        {"send", DevControl::Result::Rejected},
        {"serverfull maybe", DevControl::Result::Rejected},
        {"chips AD1 750", DevControl::Result::Done},
        {"chips AD1 -1", DevControl::Result::Rejected},
        {"chips nobody 5", DevControl::Result::Rejected},
        {"level AD1 12", DevControl::Result::Done},
        {"level AD1 x", DevControl::Result::Rejected},
        {"name AD1 Somchai #1 & co", DevControl::Result::Done},
        {"name * A bot's name", DevControl::Result::Done},
        {"name nobody Somchai", DevControl::Result::Rejected},
        {"name AD1", DevControl::Result::Rejected},
        {"hand 0 1 on", DevControl::Result::Done},
        {"hand 0 1 off", DevControl::Result::Done},
        {"hand 0 999 on", DevControl::Result::Rejected},
        {"hand 0 1", DevControl::Result::Rejected},
        {"activating on", DevControl::Result::Done},
        {"serverfull on", DevControl::Result::Done},
    };
    for (const auto& c : cases)
        EXPECT_EQ(control.Apply(c.Line), c.Expected) << "'" << c.Line << "' " << control.Error();
    EXPECT_EQ(client.ReadCommand("GAMEERROR").value_or("(none)"), "GAMEERROR#MINIMUMCHIP#");
    ASSERT_TRUE(client.Send("USERINFO2#"));
    // Level 12 and 750 chips come from the accepted rows; "-1" and "x" have altered neither.
    EXPECT_EQ(client.ReadCommand("USERINFO2").value_or("(none)"), "USERINFO2#12#750#50000#0#100#0#0#0#");

    // Both refusals are on; the server-full one is checked first.
    WsTestClient late;
    // Even a full server greets a new connection; the refusal comes only as the answer to LOGIN.
    ConnectFirst(late);
    ASSERT_TRUE(late.Send("LOGIN#AD2#Guest#1.0#"));
    EXPECT_EQ(late.Read().value_or("(none)"), "SERVERFULL");
    ASSERT_EQ(control.Apply("serverfull off"), DevControl::Result::Done);
    // The login is repeated on the same connection, so a refusal must not close it.
    ASSERT_TRUE(late.Send("LOGIN#AD2#Guest#1.0#"));
    EXPECT_EQ(late.Read().value_or("(none)"), "USERACTIVATING");
}

TEST_F(DevServerTest, DroppedPlayerSignsInBackToTheSameSeat) {
    StartServer();
    WsTestClient first;
    ConnectFirst(first);
    ASSERT_TRUE(first.Send("LOGIN#AD77#Guest#1.0#"));
    ASSERT_TRUE(first.ReadCommand("USERINFO").has_value());
    {
        WsTestClient game;
        ASSERT_TRUE(game.Connect("127.0.0.1", mServer.GamePort(7)));
        ASSERT_TRUE(game.Send("LOGIN#AD77#Guest#-1#"));
        ASSERT_TRUE(game.ReadCommand("ROOMLIST").has_value());
        ASSERT_TRUE(game.Send("ROOMJOIN#701#7#1#"));
        ASSERT_TRUE(game.ReadCommand("ROOMJOIN").has_value());
        ASSERT_TRUE(game.Send("SITPOSITION#701#7#5#"));
        // The first 21 characters reach just past the seat number 5; the rest of the reply is not
        // compared.
        EXPECT_EQ(game.ReadCommand("SIT").value_or("(none)").substr(0, 21), "SIT#1#1#WaitPlayer#5#");
        // This cuts the connection to the first server as well, so the player is gone from both
        // servers without having left the seat.
        mServer.DropAll();
        EXPECT_FALSE(game.Read().has_value());
    }
    // Signing in again before the old connections are forgotten would test a second login beside
    // the first and not a return.
    ASSERT_TRUE(WaitForClients(0));

    WsTestClient again;
    ConnectFirst(again);
    ASSERT_TRUE(again.Send("LOGIN#AD77#Guest#1.0#"));
    const auto info = ReplyFields(again.ReadCommand("USERINFO").value_or(""));
    ASSERT_GE(info.size(), 21u);
    EXPECT_EQ(info[19], "701");
    EXPECT_EQ(info[20], "7");
    WsTestClient game;
    // Field 27 is 20 + 7, the address of game server 7, where the player was sitting.
    ASSERT_TRUE(game.ConnectUrl(info[27]));
    ASSERT_EQ(game.Read().value_or("(none)"), "GAMESERVER7");
    ASSERT_TRUE(game.Send("LOGIN#AD77#Guest#701#"));
    const auto all = ReplyFields(game.ReadCommand("USERALLINFO").value_or(""));
    ASSERT_GE(all.size(), 23u);
    EXPECT_EQ(all[1], "2");
    EXPECT_EQ(all[13], "701");
    // Seven characters hold the seat, the player and both separators: seat 5 still belongs to
    // AD77.
    EXPECT_EQ(all[22].substr(0, 7), "5&AD77&");
}

} // namespace
