/*
 * Sends text messages through the fake socket and checks how the link handles them. A test queues
 * text with Receive, and the dispatcher sees it only when the next Frame runs; the outcome is then
 * read from the link's fields, the sent messages and the log. Snapshot gathers the wider state
 * into one JSON value, so a word without a handler can be shown to leave all of it unchanged.
 */
#include "engine/Inspect.h"
#include "net/NetFixture.h"
#include "table/TableRequests.h"

#include <nlohmann/json.hpp>

class DispatchTest : public NetFixture {
  protected:
    // What a command could change, apart from the time of the last message.
    nlohmann::json Snapshot() {
        auto state = Engine::Inspect::State();
        // Each received message refreshes this time, so it would make the two snapshots differ;
        // the test compares it on its own.
        state["TcpWeb"].erase("mPingTime");
        state["Sent"] = Sent();
        state["Sockets"] = Fakes().WebSockets.size();
        state["SignIn"] = DialogLogoGame::reference->IsShowing;
        return state;
    }
};

class NoEffectWords : public DispatchTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(NoEffectWords, OnlyTheSilenceTimerAndTheLogChange) {
    const std::string msg = GetParam();
    LeaveSignIn(); // the sign-in screen would keep the silence timer fresh itself
    Advance(3);
    const auto before = Snapshot();
    const float pingBefore = Link().mPingTime;
    Receive(msg);
    Frame();
    EXPECT_EQ(Snapshot(), before);
    // The timer was about 3 s old when the message came, so a refresh moves it by about 3; the 0.1
    // allows for the length of a frame.
    EXPECT_GT(Link().mPingTime, pingBefore + 2.9f);
    EXPECT_TRUE(Logged("WsTextMessage() : " + msg));
}

// Several words are near misses of real ones, by case, a leading space or extra characters, so a
// match by prefix or without regard to case would fail here.
INSTANTIATE_TEST_SUITE_P(Words, NoEffectWords,
                         ::testing::Values("", "#", "NOSUCHWORD#1#2#", "ping#", "PING2#", " PING#",
                                           "PINGRECONNECTX", "SERVERCLOSE#", "SERVERCLOSE11#x#",
                                           "INVITEFRIEND#123#", "GAMESERVER12#", "roomturnaction#1#"));

TEST_F(DispatchTest, ServerTextIsLoggedEscapedAndCut) {
    // Unescaped, the line break and the time after it would look like a separate log entry.
    Receive("CHAT#1#hi\n12:00:00.000 HandleLogin() forged\r\t#");
    Receive("GMRESULT#" + std::string(16u << 20, 'x'));
    Frame();
    EXPECT_TRUE(Logged("WsTextMessage() : CHAT#1#hi\\n12:00:00.000 HandleLogin() forged\\r\\t#"));
    // The limit of 2048 covers the whole message: "GMRESULT#" takes 9 bytes, which leaves 2039 for
    // the x's. The reported size is 9 + 16777216.
    EXPECT_TRUE(Logged("WsTextMessage() : GMRESULT#" + std::string(2048 - 9, 'x') + "... (16777225 bytes)"));
    EXPECT_EQ(Link().loghack.size(), 16777225u) << "the command itself gets the whole text";
}

TEST_F(DispatchTest, FramesReachTheDispatcherInArrivalOrderAtTheStartOfTheFrame) {
    Receive("CHAT#1#hello#");
    Receive("GMRESULT#a#");
    Receive("GMRESULT#b#");
    // Drops what was logged while queuing, so the lines found below can only come from the frame.
    mLog.clear();
    Frame();
    std::vector<std::string> dispatched;
    // The prefix is 18 characters long, so substr(18) leaves the bare message.
    for (auto& l : mLog)
        if (l.starts_with("WsTextMessage() : ")) dispatched.push_back(l.substr(18));
    EXPECT_EQ(dispatched, (std::vector<std::string>{"CHAT#1#hello#", "GMRESULT#a#", "GMRESULT#b#"}));
    EXPECT_EQ(Link().loghack, "GMRESULT#b#");
}

TEST_F(DispatchTest, GameMasterResultIsKeptUntilTheNextRequestOrDisconnect) {
    Receive("GMRESULT#7#3#winner is seat 4#");
    Frame();
    EXPECT_EQ(Link().loghack, "GMRESULT#7#3#winner is seat 4#");

    Gm().IsGM = false;
    TableRequests(Link()).SendGMResult(7, 3);
    EXPECT_EQ(Link().loghack, "GMRESULT#7#3#winner is seat 4#"); // not a game master: nothing happens
    EXPECT_EQ(Count("GMRESULT#7#3#"), 0);

    Gm().IsGM = true;
    TableRequests(Link()).SendGMResult(7, 3);
    // The request clears the previous result, so text found here later belongs to the new request.
    EXPECT_EQ(Link().loghack, "");
    EXPECT_EQ(Count("GMRESULT#7#3#"), 1);

    Receive("GMRESULT#again#");
    Frame();
    Link().Disconnect();
    EXPECT_EQ(Link().loghack, "");
}

TEST_F(DispatchTest, PingIsAnswered) {
    Receive("PING");
    Frame();
    EXPECT_EQ(Sent().back(), "PING#1#");
}

TEST_F(DispatchTest, PingReconnectAnswerResetsTheCountersAndOpensTheLobby) {
    // Both counters start non-zero and unequal, so the zeros below can only come from the answer.
    Link().mReconnectID = 3;
    Link().mReconnectIDLast = 1;
    Receive("PINGRECONNECT#3#");
    Frame();
    EXPECT_EQ(Link().mReconnectID, 0);
    EXPECT_EQ(Link().mReconnectIDLast, 0);
    EXPECT_FALSE(DialogLogoGame::reference->IsShowing);
}

TEST_F(DispatchTest, InspectionShowsTheLink) {
    const auto state = Engine::Inspect::State()["TcpWeb"];
    EXPECT_EQ(state["IsConnect"], true);
    EXPECT_EQ(state["Host"], "127.0.0.1");
    EXPECT_EQ(state["Port"], 5003);
    EXPECT_EQ(state["ServerID"], 0);
    // The array counts from 0 and the servers from 1, so element 10 is server 11 as the fixture's
    // SetUp filled it.
    EXPECT_EQ(state["URL_GAMESERVER"][10], "ws://10.0.0.11:5100");
    EXPECT_EQ(state["SocketOpen"], true);
}
