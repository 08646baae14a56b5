/*
 * Drives an in-process DevGame with raw text commands and checks the lines it sends back, covering
 * room lists, seating, reconnects, game-master requests and sign-in refusals. The peers only
 * record what they are sent, so a test sees direct answers as well as lines caused by other
 * players in the same room. A typical test signs players in, joins a room, sends seat commands and
 * reads the recorded lines; joining comes first because a seat request for a room the player is
 * not in is refused. Lines pile up until taken, so buffers are emptied before checks on the first
 * or exact lines. A few tests query DevLobby or DevGame directly.
 */
#include "devserver/DevBots.h"
#include "devserver/DevGame.h"
#include "devserver/DevLobby.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

// A connection that keeps sent lines in memory. Close does nothing, so a test cannot tell from the
// peer that the server closed it. Peers share one default address, which matters in rooms that
// allow one seat per address.
class LobbyPeer : public DevPeer {
  public:
    LobbyPeer(std::uint64_t id, int server, std::string address = "10.0.0.1")
        : mId(id), mServer(server), mAddress(std::move(address)) {}
    std::uint64_t PeerId() const override { return mId; }
    int Server() const override { return mServer; }
    void Send(const std::string& line) override { Sent.push_back(line); }
    void Close(int, const std::string&) override {}
    std::string Address() const override { return mAddress; }

    // Lines received since the last call.
    std::vector<std::string> Take() {
        // A moved-from vector is valid but its contents are unspecified, so the clear that follows
        // is what guarantees an empty buffer for the next call.
        auto out = std::move(Sent);
        Sent.clear();
        return out;
    }

    std::vector<std::string> Sent;

  private:
    std::uint64_t mId;
    int mServer;
    std::string mAddress;
};

// Empty fields are kept, and a trailing separator yields one last empty field: "SIT#3#" becomes
// "SIT", "3" and "". The size checks in the tests count that extra field.
std::vector<std::string> Split(std::string_view text, char separator) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(separator, start);
        // On the last field end is npos, so the length is larger than what remains and substr cuts
        // it to the rest of the text.
        out.emplace_back(text.substr(start, end - start));
        if (end == std::string_view::npos) return out;
        start = end + 1;
    }
}

DevGameSettings LobbySettings() {
    DevGameSettings settings;
    // Servers are numbered from 1 but the array from 0, so server 1 is stored at index 0 with port
    // 6101.
    for (int n = 1; n <= DevGameSettings::GameServerCount; ++n)
        settings.GameServerUrls[n - 1] = "ws://127.0.0.1:" + std::to_string(6100 + n);
    // The refusal tests depend on this minimum: sign-ins there with 1.1.9 and 1.1 must fail, and
    // those with 1.2.0 and 1.10 must pass the version check.
    settings.MinVersion = "1.2.0";
    return settings;
}

// GoogleTest builds a new fixture for each test, so accounts, seats and peer numbers start afresh
// and ids such as AD1 can be reused between tests.
class DevLobbyTest : public ::testing::Test {
  protected:
    // A player signed in on the game server of `roomClass`, greeting and lobby answers taken.
    LobbyPeer& Player(const std::string& id, int roomClass, const std::string& address = "10.0.0.1") {
        mPeers.push_back(
            std::make_unique<LobbyPeer>(mNextPeer++, DevLobby::ServerOfClass(roomClass), address));
        LobbyPeer& peer = *mPeers.back();
        mGame.OnConnect(peer);
        mGame.OnLine(peer, "LOGIN#" + id + "#Name " + id + "#-1#");
        // Drops the sign-in lines so that a test's first Take or Say does not return them.
        peer.Take();
        return peer;
    }
    // Joins and returns the "ROOMJOIN" answer.
    std::string Join(LobbyPeer& peer, int roomClass, int roomId) {
        // Only the first recorded line is returned and the rest are discarded. If the peer still
        // holds lines from earlier events, the first of those comes back instead of the answer.
        mGame.OnLine(peer, "ROOMJOIN#" + std::to_string(roomId) + "#" + std::to_string(roomClass) + "#1#");
        const auto sent = peer.Take();
        return sent.empty() ? std::string() : sent.front();
    }
    std::string Say(LobbyPeer& peer, const std::string& line) {
        mGame.OnLine(peer, line);
        const auto sent = peer.Take();
        // The marker lets a test tell silence from an empty line. As with Join, later lines are
        // lost, and only this peer's buffer is emptied; others in the room keep what they were
        // sent.
        return sent.empty() ? std::string("(nothing)") : sent.front();
    }

    DevGame mGame{LobbySettings()};
    // Held by pointer so that the references returned by Player stay valid when the vector grows.
    std::vector<std::unique_ptr<LobbyPeer>> mPeers;
    std::uint64_t mNextPeer = 1;
};

TEST_F(DevLobbyTest, EveryGameServerListsItsOwnClass) {
    struct Case {
        int Server;
        int Class;
        std::size_t Rooms;
    };
    // Server and class numbers do not differ by a fixed amount: server 1 lists class 0, while
    // server 3 lists class 3. Class 10 has no rooms, which covers the empty list.
    const Case cases[] = {{1, 0, 8}, {2, 1, 8}, {3, 3, 8}, {6, 6, 8}, {9, 9, 8}, {10, 10, 0}, {11, 11, 8}};
    for (const auto& c : cases) {
        SCOPED_TRACE("server " + std::to_string(c.Server));
        LobbyPeer peer(100 + static_cast<std::uint64_t>(c.Server), c.Server);
        mGame.OnConnect(peer);
        mGame.OnLine(peer, "LOGIN#AD1#Guest#-1#");
        ASSERT_EQ(peer.Sent.size(), 3u);
        EXPECT_EQ(Split(peer.Sent[1], '#')[1], "1") << "lobby form first";
        const auto f = Split(peer.Sent[2], '#');
        ASSERT_EQ(f[0], "ROOMLIST");
        ASSERT_EQ(f[1], std::to_string(c.Rooms));
        // The three extra fields are the command, the count and the empty one after the closing
        // '#': eight rooms give 11 fields, and "ROOMLIST#0#" gives 3.
        ASSERT_EQ(f.size(), c.Rooms + 3) << "records, then the closing '#'";
        for (std::size_t i = 0; i < c.Rooms; ++i) {
            const auto r = Split(f[2 + i], '$');
            ASSERT_EQ(r.size(), 8u) << f[2 + i] << ": seven sub-fields and a trailing '$'";
            EXPECT_EQ(r[1], std::to_string(c.Class));
            const int name = std::stoi(r[2]);
            EXPECT_TRUE(name >= 0 && name <= 13) << f[2 + i];
            // Bots are looked up by the room's position in the list, not by its id, so the order
            // of the list matters here.
            EXPECT_EQ(r[4], std::to_string(DevBots::BotCount(static_cast<int>(i)))) << "seated bots";
            EXPECT_EQ(r[5], r[4]) << "nobody watches yet";
            EXPECT_TRUE(r[6] == "12" || r[6] == "20");
        }
        // The peer lives only for this pass of the loop, so it is signed off before it is
        // destroyed and the same account signs in on the next server.
        mGame.OnDisconnect(peer);
    }
}

TEST_F(DevLobbyTest, StakesRiseAlongTheLobbyButtons) {
    DevLobby lobby;
    std::int64_t last = 0;
    // This is the order of the buttons, not of the class numbers. Only the first room of each
    // class is compared, and its bet must be strictly higher than the one before.
    for (int roomClass : {3, 0, 1, 4, 5}) {
        EXPECT_GT(lobby.Rooms(roomClass).front().Bet, last) << "class " << roomClass;
        last = lobby.Rooms(roomClass).front().Bet;
    }
    // The second group is a separate ladder, so its first class only has to exceed zero, not the
    // last bet of the first group.
    last = 0;
    for (int roomClass : {6, 7, 8, 9}) {
        EXPECT_GT(lobby.Rooms(roomClass).front().Bet, last) << "class " << roomClass;
        last = lobby.Rooms(roomClass).front().Bet;
    }
}

// A room's name, speed and class agree: every room of a class carries the
// class's own name (indexes into the client's room-name table), and the class
// named for fast turns deals only fast ones.
TEST_F(DevLobbyTest, RoomNamesSpeedsAndClassesAgree) {
    struct Case {
        int Class;
        int Name;
        bool FastOnly;
    };
    const Case cases[] = {{3, 0, false}, {0, 1, false}, {1, 2, false}, {4, 3, false}, {5, 4, false},
                          {6, 6, false}, {7, 7, true},  {8, 8, false}, {9, 9, false}, {11, 11, false}};
    DevLobby lobby;
    for (const auto& c : cases) {
        SCOPED_TRACE("class " + std::to_string(c.Class));
        // Records whether at least one room has a time count of 20. An ordinary class may mix 12
        // and 20 but must have a 20 somewhere; the fast class must have none.
        bool normal = false;
        for (const DevRoom& room : lobby.Rooms(c.Class)) {
            EXPECT_EQ(room.NameIndex, c.Name) << "room " << room.Id;
            normal = normal || room.TimeCount == 20;
            if (c.FastOnly) {
                EXPECT_EQ(room.TimeCount, 12) << "room " << room.Id;
            }
        }
        EXPECT_EQ(normal, !c.FastOnly);
    }
}

// Every bankroll has a home: a player of any level holding at least the chips
// of a game's smallest room finds a room of that game that seats them.
TEST(DevLobbyLimitsTest, EveryLevelAndChipCountHasARoomInEveryGame) {
    struct Game {
        const char* Name;
        std::vector<int> Classes;
    };
    const Game games[] = {{"three cards", {3, 0, 1, 4, 5}}, {"two cards", {6, 7, 8, 9}}, {"one card", {11}}};
    const int levels[] = {1, 2, 9, 10, 14, 15, 19, 20, 99};
    // These are added to the smallest minimum of the game rather than used as totals, so 0 tests a
    // player who holds exactly that minimum.
    const std::int64_t chips[] = {0,          199'999,       200'000,          200'001,
                                  500'001,    2'000'000,     2'000'001,        2'500'000,
                                  10'000'001, 1'000'000'000, 5'000'000'000'000};
    const DevLobby lobby;
    for (const Game& game : games) {
        // Starting from the largest value means the assertion after the loop fails if the game's
        // classes contain no rooms.
        std::int64_t smallest = INT64_MAX;
        for (int roomClass : game.Classes)
            for (const DevRoom& room : lobby.Rooms(roomClass))
                smallest = std::min(smallest, room.MinMoney());
        ASSERT_LT(smallest, INT64_MAX) << game.Name;
        for (int level : levels)
            for (std::int64_t extra : chips) {
                DevAccount account;
                account.Id = "fb-walker";
                account.Level = level;
                account.Money = smallest + extra;
                bool seated = false;
                // Rooms are copied by value because the loop empties their seats; the const lobby
                // stays as it was. Once one room has seated the account, the short-circuit skips
                // the remaining Sit calls.
                for (int roomClass : game.Classes)
                    for (DevRoom room : lobby.Rooms(roomClass)) {
                        room.Seats = {}; // a free seat: only the limits count here
                        seated = seated || DevLobby::Sit(room, account, "", -1).Code == DevSitCode::Seated;
                    }
                EXPECT_TRUE(seated) << game.Name << ": level " << level << " with " << account.Money
                                    << " chips has no room";
            }
        DevAccount poor;
        // One chip below the smallest minimum is below the minimum of each room in the game, so
        // all of them must refuse, and for this reason rather than another.
        poor.Money = smallest - 1;
        for (int roomClass : game.Classes)
            for (DevRoom room : lobby.Rooms(roomClass)) {
                room.Seats = {};
                EXPECT_EQ(DevLobby::Sit(room, poor, "", -1).Code, DevSitCode::TooFewChips) << room.Id;
            }
    }
}

// Game-master requests are answered for the accounts the server was told of.
TEST(DevGameMasterTest, OnlyGameMastersGetAnAnswer) {
    DevGameSettings settings = LobbySettings();
    // The id has to be in the settings before the DevGame is built from them.
    settings.GameMasters.insert("10009");
    DevGame game(settings);
    LobbyPeer gm(1, 3), player(2, 3);
    for (auto* peer : {&gm, &player})
        game.OnConnect(*peer);
    game.OnLine(gm, "LOGIN#10009#Boss#-1#");
    game.OnLine(player, "LOGIN#AD7#Guest#-1#");
    // The sign-in lines must go first, or the checks for silence below would find them.
    gm.Take();
    player.Take();

    game.OnLine(player, "GMRESULT#302#3#");
    EXPECT_TRUE(player.Take().empty());
    game.OnLine(gm, "GMRESULT#302#3#");
    auto sent = gm.Take();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], "GMRESULT#302#3#WaitPlayer#3#0#0#") << "state, players (the bots), pot, tool";
    // Setting the tool is answered with the same line as a query, with the new value in the last
    // field. Values other than 0 and 1 get no answer.
    game.OnLine(gm, "GMTOOLOK#302#3#1#");
    sent = gm.Take();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], "GMRESULT#302#3#WaitPlayer#3#0#1#");
    game.OnLine(gm, "GMTOOLOK#302#3#0#");
    EXPECT_EQ(gm.Take().at(0), "GMRESULT#302#3#WaitPlayer#3#0#0#");
    game.OnLine(gm, "GMTOOLOK#302#3#7#");
    EXPECT_TRUE(gm.Take().empty()) << "neither on nor off";
    game.OnLine(gm, "GMRESULT#999#3#");
    EXPECT_TRUE(gm.Take().empty()) << "no such room";
}

TEST_F(DevLobbyTest, JoinSendsTheRoomWithFullSeatRecords) {
    LobbyPeer& watcher = Player("AD2", 0);
    // The watcher joins first so that it is counted in the player's answer and hears of the
    // player's arrival. Its own answer is taken here, leaving only the PLAYERCOUNT line for the
    // last check.
    Join(watcher, 0, 2);
    LobbyPeer& player = Player("AD1", 0);
    const auto f = Split(Join(player, 0, 2), '#');
    ASSERT_GE(f.size(), 11u);
    EXPECT_EQ(f[0], "ROOMJOIN");
    EXPECT_EQ(f[2], "2");
    EXPECT_EQ(f[3], "0");
    EXPECT_EQ(f[5], "500");
    EXPECT_EQ(f[6], "3");
    EXPECT_EQ(f[7], "5") << "three bots and two players";
    EXPECT_EQ(f[9], "WaitPlayer");
    ASSERT_EQ(f[10], "3");
    // Eleven fields come before the seats, three seat records follow, and the closing '#' adds an
    // empty one: 11 + 3 + 1 = 15.
    ASSERT_EQ(f.size(), 15u);
    for (int i = 0; i < 3; ++i) {
        const auto seat = Split(f[11 + static_cast<std::size_t>(i)], '&');
        ASSERT_EQ(seat.size(), 11u) << f[11 + static_cast<std::size_t>(i)];
        // Field 5 above gives a stake of 500, so ten stakes are 5000.
        EXPECT_GE(std::stoll(seat[4]), 5000) << "a bot holds at least ten stakes";
    }
    EXPECT_EQ(watcher.Take(), std::vector<std::string>{"PLAYERCOUNT#5#"});
}

TEST_F(DevLobbyTest, SitResultCodes) {
    struct Case {
        const char* What;
        int Class;
        int Room;
        std::int64_t Money; // -1 keeps the starting chips
        int Level;
        // A '|' separates the command from the seat: "SITPOSITION|4" in room 1 of class 0 is sent
        // as "SITPOSITION#1#0#4#".
        const char* Command; // after "SIT#room#class#" / "SITPOSITION#room#class#"
        std::string Expected;
    };
    // Code 2 covers a chosen seat that is taken, out of range or not a number, but a full table
    // answers 99 even when a seat is named. The limits are tested on both sides: 4999 chips fail
    // and 5000 pass at a stake of 500, and level 9 fails where level 10 passes.
    const Case cases[] = {
        {"anywhere", 0, 1, -1, 1, "SIT", "SIT#1#1#WaitPlayer#0#"},
        {"chosen seat", 0, 1, -1, 1, "SITPOSITION|4", "SIT#1#1#WaitPlayer#4#"},
        {"fewer than ten stakes", 0, 1, 4999, 1, "SIT", "SIT#3#"},
        {"ten stakes", 0, 1, 5000, 1, "SIT", "SIT#1#1#WaitPlayer#0#"},
        {"above the class ceiling", 3, 301, 200001, 1, "SIT", "SIT#4#"},
        {"below the class level", 1, 101, -1, 9, "SIT", "SIT#5#"},
        {"at the class level", 1, 101, -1, 10, "SIT", "SIT#1#1#WaitPlayer#0#"},
        {"table full", 0, 4, -1, 1, "SIT", "SIT#99#"},
        {"chosen seat at a full table", 0, 4, -1, 1, "SITPOSITION|0", "SIT#99#"},
        {"chosen seat taken", 0, 2, -1, 1, "SITPOSITION|7", "SIT#2#"},
        {"seat out of range", 0, 1, -1, 1, "SITPOSITION|9", "SIT#2#"},
        {"seat not a number", 0, 1, -1, 1, "SITPOSITION|a", "SIT#2#"},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        const std::string id = "AD" + std::to_string(++n);
        LobbyPeer& peer = Player(id, c.Class);
        // Chips and level are set after sign-in because both setters need an existing account;
        // SetMoney returns false for an unknown one.
        if (c.Money >= 0) {
            ASSERT_TRUE(mGame.SetMoney(id, c.Money));
        }
        ASSERT_TRUE(mGame.SetLevel(id, c.Level));
        ASSERT_FALSE(Join(peer, c.Class, c.Room).empty());
        const std::string command = c.Command;
        const std::string where = std::to_string(c.Room) + "#" + std::to_string(c.Class) + "#";
        const std::string line = command == "SIT"
                                     ? "SIT#" + where
                                     : "SITPOSITION#" + where + command.substr(command.find('|') + 1) + "#";
        const std::string answer = Say(peer, line);
        // Only the start is compared, since a successful answer goes on with the player's own
        // details.
        EXPECT_EQ(answer.substr(0, c.Expected.size()), c.Expected) << answer;
        // Gives the seat back so that cases sharing a room do not affect each other: several
        // expect seat 0 in room 1, which must be free again each time.
        mGame.OnLine(peer, "BACKTOLOBBY#" + where);
    }
}

TEST_F(DevLobbyTest, OneSeatPerAddressInTheLastRoom) {
    LobbyPeer& a = Player("AD1", 0, "10.0.0.7");
    LobbyPeer& b = Player("AD2", 0, "10.0.0.7");
    LobbyPeer& c = Player("AD3", 0, "10.0.0.8");
    for (LobbyPeer* p : {&a, &b, &c})
        Join(*p, 0, 8);
    // Earlier joiners have been told of later ones, and Say returns the oldest line, so those
    // notices are cleared first. The last to join has none.
    a.Take();
    b.Take();
    EXPECT_EQ(Say(a, "SIT#8#0#").substr(0, 5), "SIT#1");
    // The successful SIT went to the whole room, so it is cleared from both other peers. The
    // refusal of b that follows reaches only b, which is why c needs no further clearing.
    b.Take();
    c.Take();
    EXPECT_EQ(Say(b, "SIT#8#0#"), "SIT#6#");
    EXPECT_EQ(Say(c, "SIT#8#0#").substr(0, 5), "SIT#1");
    // Elsewhere the address does not matter.
    for (LobbyPeer* p : {&a, &b})
        mGame.OnLine(*p, "BACKTOLOBBY#8#0#");
    Join(a, 0, 1);
    Join(b, 0, 1);
    a.Take();
    EXPECT_EQ(Say(a, "SIT#1#0#").substr(0, 5), "SIT#1");
    b.Take();
    EXPECT_EQ(Say(b, "SIT#1#0#").substr(0, 5), "SIT#1");
}

TEST_F(DevLobbyTest, SeatsTurnOverAndEveryoneInTheRoomHears) {
    LobbyPeer& a = Player("AD1", 0);
    LobbyPeer& b = Player("AD2", 0);
    LobbyPeer& outsider = Player("AD3", 0);
    Join(a, 0, 1);
    Join(b, 0, 1);
    Join(outsider, 0, 3);
    a.Take();

    mGame.OnLine(a, "SITPOSITION#1#0#6#");
    // The whole room gets the same line, with the seat number followed by the player's record: id,
    // name, level and chips.
    const std::string sit = "SIT#1#1#WaitPlayer#6#AD1#Name AD1#1#50000#0#Wait##";
    EXPECT_EQ(a.Take(), std::vector<std::string>{sit});
    EXPECT_EQ(b.Take(), std::vector<std::string>{sit});

    mGame.OnLine(a, "STAND#1#0#");
    // The emptied seat is sent as a blank record, with 'x' in place of the player id.
    const std::string stand = "STAND#1#0#6#x##0#0#0###";
    EXPECT_EQ(a.Take(), std::vector<std::string>{stand});
    EXPECT_EQ(b.Take(), std::vector<std::string>{stand});
    EXPECT_EQ(Say(a, "STAND#1#0#"), "(nothing)") << "no seat to leave";

    // A watcher who leaves is answered with 3, a seated player who leaves with 5 further down.
    // Those who stay get a different line, starting with code 4 for a watcher's departure.
    EXPECT_EQ(Say(b, "BACKTOLOBBY#1#0#"), "BACKTOLOBBY#3#");
    EXPECT_EQ(a.Take(), std::vector<std::string>{"BACKTOLOBBY#4#0#1#"});

    mGame.OnLine(a, "SIT#1#0#");
    a.Take();
    EXPECT_EQ(Say(a, "BACKTOLOBBY#1#0#"), "BACKTOLOBBY#5#");
    EXPECT_TRUE(outsider.Take().empty()) << "another room hears nothing";
    // Leaving has to clear both sides: the room's list of users and the room id kept in the
    // account.
    EXPECT_EQ(mGame.Lobby().Find(0, 1)->UserCount(), 0);
    EXPECT_EQ(mGame.Accounts().Find("AD1")->RoomId, -1);
}

TEST_F(DevLobbyTest, StandingOrLeavingDuringAHandWaitsForItsEnd) {
    LobbyPeer& a = Player("AD1", 0);
    LobbyPeer& b = Player("AD2", 0);
    for (LobbyPeer* p : {&a, &b}) {
        Join(*p, 0, 1);
        mGame.OnLine(*p, "SIT#1#0#");
    }
    a.Take();
    b.Take();
    ASSERT_TRUE(mGame.SetHandRunning(0, 1, true));
    // Joining again while seated returns the current room state and leaves the seat alone, as the
    // STAND request that follows shows.
    EXPECT_EQ(Split(Join(a, 0, 1), '#')[9], "RoomGameStart");
    // Code 2 means the request is accepted but postponed, for standing and for leaving alike.
    EXPECT_EQ(Say(a, "STAND#1#0#"), "STAND#2#");
    EXPECT_EQ(Say(b, "BACKTOLOBBY#1#0#"), "BACKTOLOBBY#2#");
    EXPECT_EQ(mGame.Lobby().Find(0, 1)->PlayerCount(), 2) << "both still seated";

    ASSERT_TRUE(mGame.SetHandRunning(0, 1, false));
    // Ending the hand carries out both postponed requests, a's stand before b's departure. Since b
    // is still in the room for the first, it hears that stand and then gets its own final answer,
    // code 5.
    EXPECT_EQ(a.Take(),
              (std::vector<std::string>{"STAND#1#1#0#x##0#0#0###", "BACKTOLOBBY#1#0#1#1#x##0#0#0###"}));
    EXPECT_EQ(b.Take(), (std::vector<std::string>{"STAND#1#1#0#x##0#0#0###", "BACKTOLOBBY#5#"}));
    EXPECT_FALSE(mGame.SetHandRunning(0, 99, true));
}

TEST_F(DevLobbyTest, ALostConnectionKeepsTheSeatUntilThePlayerReturns) {
    LobbyPeer& player = Player("1234567", 6);
    LobbyPeer& other = Player("AD9", 6);
    Join(player, 6, 601);
    Join(other, 6, 601);
    mGame.OnLine(player, "SITPOSITION#601#6#3#");
    mGame.OnDisconnect(player);
    // Cleared so that the later check proves the player's return sends nothing to the others at
    // the table.
    other.Take();

    // The first server sends the player back to the room...
    LobbyPeer first(50, 0);
    // Peers 50 and 51 are numbered well away from those the fixture hands out from 1 upwards.
    mGame.OnConnect(first);
    mGame.OnLine(first, "LOGIN#1234567#Name#1.2.0#");
    const auto info = Split(first.Sent.at(1), '#');
    EXPECT_EQ(info[19], "601");
    EXPECT_EQ(info[20], "6");

    // ...and its game server puts the player at the table, whatever room the
    // client names (its watchdog names none).
    LobbyPeer again(51, 6);
    mGame.OnConnect(again);
    mGame.OnLine(again, "LOGIN#1234567#Name#0#");
    // An ordinary sign-in on a game server gives three lines, ending with the room list; a held
    // seat replaces the lobby form and the list with a single line.
    ASSERT_EQ(again.Sent.size(), 2u) << "greeting and the room form, no room list";
    const auto all = Split(again.Sent[1], '#');
    ASSERT_GE(all.size(), 22u);
    EXPECT_EQ(all[0], "USERALLINFO");
    EXPECT_EQ(all[1], "2");
    EXPECT_EQ(all[13], "601");
    EXPECT_EQ(all[14], "6");
    EXPECT_EQ(all[17], "1");
    EXPECT_EQ(all[18], "2");
    ASSERT_EQ(all[21], "1");
    // Seat 3 is unchanged. The name is still the one from the first sign-in, although both later
    // ones sent just "Name".
    EXPECT_EQ(all[22], "3&1234567&Name 1234567&1&50000&0&Wait&&x&x&x");
    EXPECT_TRUE(other.Take().empty());

    // A watcher who drops is not held.
    mGame.OnDisconnect(other);
    mGame.OnLine(first, "LOGIN#AD9#Name#1.2.0#");
    EXPECT_EQ(Split(first.Sent.back(), '#')[19], "-1");
    // The one user left is the player whose seat was held.
    EXPECT_EQ(mGame.Lobby().Find(6, 601)->UserCount(), 1);
}

TEST_F(DevLobbyTest, SigningInOnAnotherClassGivesTheHeldSeatUp) {
    LobbyPeer& player = Player("AD1", 0);
    Join(player, 0, 1);
    mGame.OnLine(player, "SIT#1#0#");
    mGame.OnDisconnect(player);
    // The account signs in on the server of class 6 while its seat in class 0 is still held, which
    // must free the seat and reset the account's room.
    Player("AD1", 6);
    EXPECT_EQ(mGame.Lobby().Find(0, 1)->PlayerCount(), 0);
    EXPECT_EQ(mGame.Accounts().Find("AD1")->RoomId, -1);
}

TEST_F(DevLobbyTest, RequestsForAnotherRoomChangeNothing) {
    LobbyPeer& player = Player("AD1", 0);
    Join(player, 0, 1);
    // Seat requests that do not match the joined room are answered with code 2, whereas joining an
    // unknown room or one of another class gets no answer.
    EXPECT_EQ(Say(player, "SIT#2#0#"), "SIT#2#") << "not in room 2";
    EXPECT_EQ(Say(player, "SIT#1#6#"), "SIT#2#") << "class served elsewhere";
    EXPECT_EQ(Say(player, "SIT#x#0#"), "SIT#2#");
    EXPECT_EQ(Say(player, "ROOMJOIN#999#0#1#"), "(nothing)");
    EXPECT_EQ(Say(player, "ROOMJOIN#601#6#1#"), "(nothing)");
    EXPECT_EQ(mGame.Lobby().Find(0, 1)->PlayerCount(), 0);
}

TEST_F(DevLobbyTest, UserInfo2ReportsTheAccount) {
    LobbyPeer& player = Player("AD1", 0);
    ASSERT_TRUE(mGame.SetMoney("AD1", 777));
    ASSERT_TRUE(mGame.SetLevel("AD1", 12));
    // Level and chips follow the setters, while the 50000 after them stays the same when the chips
    // are changed.
    EXPECT_EQ(Say(player, "USERINFO2#"), "USERINFO2#12#777#50000#0#100#0#0#0#");
    EXPECT_FALSE(mGame.SetMoney("nobody", 1));
}

TEST(DevGameVersionTest, DottedVersionsCompareAsNumbers) {
    struct Case {
        const char* A;
        const char* B;
        int Expected;
    };
    // Parts are compared as numbers, so 1.9 is older than 1.10. Missing and empty parts count as
    // zero: "1.2" equals "1.2.0", and "1..2" equals "1.0.2".
    const Case cases[] = {{"1.0.3", "1.0.3", 0}, {"1.9", "1.10", -1},  {"2", "1.99.99", 1},
                          {"1.2", "1.2.0", 0},   {"1.2", "1.2.1", -1}, {"", "0", 0},
                          {"abc", "1", -1},      {"99", "1.0.0", 1},   {"1..2", "1.0.2", 0}};
    for (const auto& c : cases)
        EXPECT_EQ(DevGame::CompareVersions(c.A, c.B), c.Expected) << c.A << " vs " << c.B;
}

TEST(DevGameRefusalTest, FirstServerRefusals) {
    struct Case {
        const char* What;
        const char* Line;
        bool Full;
        bool Activating;
        const char* Expected;
    };
    const Case cases[] = {
        {"old version", "LOGIN#AD1#G#1.1.9#", false, false, "OLDVERSION"},
        {"old version before full", "LOGIN#AD1#G#1.1#", true, false, "OLDVERSION"},
        {"server full", "LOGIN#AD1#G#1.2.0#", true, false, "SERVERFULL"},
        {"activating", "LOGIN#AD1#G#1.10#", false, true, "USERACTIVATING"},
    };
    for (const auto& c : cases) {
        // Each case has its own server, so the account count of zero shows that the refused
        // sign-in created none.
        DevGame game(LobbySettings());
        game.SetServerFull(c.Full);
        game.SetUserActivating(c.Activating);
        LobbyPeer peer(1, 0);
        game.OnConnect(peer);
        game.OnLine(peer, c.Line);
        ASSERT_EQ(peer.Sent.size(), 2u) << c.What;
        EXPECT_EQ(peer.Sent[1], c.Expected) << c.What;
        EXPECT_EQ(game.Accounts().Count(), 0u) << c.What;
        game.SetServerFull(false);
        game.SetUserActivating(false);
        // The same connection tries again, so a refusal must leave it usable. The old-version
        // cases now pass because this line carries 1.2.0.
        game.OnLine(peer, "LOGIN#AD1#G#1.2.0#");
        // Searching backwards from position 0 can only match at the start, so this tests for a
        // prefix.
        EXPECT_EQ(peer.Sent.back().rfind("USERINFO#", 0), 0u) << c.What << ": accepted once switched off";
    }
}

} // namespace
