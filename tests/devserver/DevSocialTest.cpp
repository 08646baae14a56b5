// Chat and gestures at the development server's tables: relays to the whole
// room in the clients' incoming forms after the sender check, and the bots'
// table talk (seeded, and off with the quiet switch).
#include "devserver/DevGame.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Stands in for a client connection. Lines from the server pile up in Sent in the order they were
// sent, so the tests can compare whole conversations. Close does nothing, so a connection closed
// by the server leaves no trace here.
class TalkPeer : public DevPeer {
  public:
    TalkPeer(std::uint64_t id, int server) : mId(id), mServer(server) {}
    std::uint64_t PeerId() const override { return mId; }
    int Server() const override { return mServer; }
    void Send(const std::string& line) override { Sent.push_back(line); }
    void Close(int, const std::string&) override {}
    std::vector<std::string> Sent;

  private:
    std::uint64_t mId;
    int mServer;
};

// Keeps the lines whose first field is exactly the word, in their order. The "#" added to the word
// stops a longer command from matching: "CHAT" picks "CHAT#1#hi#" but not "CHATS#1#".
std::vector<std::string> Starting(const std::vector<std::string>& lines, const std::string& word) {
    std::vector<std::string> out;
    for (const auto& l : lines)
        if (l.rfind(word + "#", 0) == 0) out.push_back(l);
    return out;
}

constexpr int kClass = 3;
constexpr int kServer = 3;

class DevSocialTest : public ::testing::Test {
  protected:
    // Builds a new game before it drops the old peers. The assignment destroys the previous game
    // first, so the peers that game was given by reference outlive it. References returned by
    // Enter before this call are dead afterwards.
    void Start(bool deal, bool quiet = false, std::uint64_t seed = 5) {
        DevGameSettings settings;
        for (int n = 1; n <= DevGameSettings::GameServerCount; ++n)
            settings.GameServerUrls[n - 1] = "ws://127.0.0.1:" + std::to_string(6200 + n);
        settings.Dealing.Deal = deal;
        settings.Dealing.Seed = seed;
        settings.Dealing.HandPause = 1000; // no hand gets in the way
        settings.Dealing.QuietBots = quiet;
        mGame = std::make_unique<DevGame>(settings);
        mPeers.clear();
    }
    // Signs in on the class's server and joins the room; sits when asked to.
    TalkPeer& Enter(const std::string& id, int room, bool sit) {
        // Ids count from 1 because the size is read before the peer is added. Peers live behind
        // unique_ptr, so references handed out earlier stay valid when the vector grows.
        mPeers.push_back(std::make_unique<TalkPeer>(mPeers.size() + 1, kServer));
        TalkPeer& peer = *mPeers.back();
        mGame->OnConnect(peer);
        mGame->OnLine(peer, "LOGIN#" + id + "#" + id + " Name#1#");
        const std::string where = std::to_string(room) + "#" + std::to_string(kClass) + "#";
        mGame->OnLine(peer, "ROOMJOIN#" + where);
        if (sit) mGame->OnLine(peer, "SIT#" + where);
        // Drops the answers to the sign-in, the join and the seat, so a test sees just what comes
        // later.
        peer.Sent.clear();
        return peer;
    }
    // Enter clears only the peer that has just come in. Lines that reached earlier peers while
    // later ones entered are dropped here, before a test starts counting.
    void Quiet() {
        for (auto& p : mPeers)
            p->Sent.clear();
    }
    // The room must exist in class 3, since the found pointer is followed at once.
    int SeatOf(const std::string& id, int room) { return mGame->Lobby().Find(kClass, room)->SeatOf(id); }

    std::unique_ptr<DevGame> mGame;
    std::vector<std::unique_ptr<TalkPeer>> mPeers;
};

} // namespace

TEST_F(DevSocialTest, RelaysGoToTheWholeRoomInTheIncomingForms) {
    Start(false);
    TalkPeer& a = Enter("p-a", 301, true);
    TalkPeer& b = Enter("p-b", 301, true);
    TalkPeer& watcher = Enter("p-w", 301, false);
    TalkPeer& elsewhere = Enter("p-x", 302, true);
    Quiet();
    const int seatA = SeatOf("p-a", 301);
    // Requests carry room, class and seat, while the relays carry the seat alone. With seat 2,
    // "CHAT#301#3#2#hi#0#" from p-a goes out as "CHAT#2#hi#p-a Name#", the name being the one
    // given at LOGIN.
    const std::string at = "301#3#" + std::to_string(seatA) + "#";
    mGame->OnLine(a, "CHAT#" + at + "สวัสดี hello#0#");
    mGame->OnLine(a, "EMOTION#" + at + "3#");
    mGame->OnLine(a, "TICKER#" + at + "8#");
    mGame->OnLine(a, "GIFT#301#3#p-a#p-b#6#");
    // A watcher has no seat and says so with -1, which is accepted for chat.
    mGame->OnLine(watcher, "CHAT#301#3#-1#from the rail#0#");
    // The whole list is compared, so an extra line, a missing one or a changed order fails the
    // test.
    const std::vector<std::string> expected = {
        "CHAT#" + std::to_string(seatA) + "#สวัสดี hello#p-a Name#", "EMOTION#" + std::to_string(seatA) + "#3#",
        "TICKER#" + std::to_string(seatA) + "#8#", "GIFT#p-a#p-b#6#", "CHAT#-1#from the rail#p-w Name#"};
    for (TalkPeer* p : {&a, &b, &watcher})
        EXPECT_EQ(p->Sent, expected) << "the sender hears its own gestures too";
    EXPECT_TRUE(elsewhere.Sent.empty());
}

TEST_F(DevSocialTest, ASenderThatLiesAboutItsSeatIsDropped) {
    Start(false);
    TalkPeer& a = Enter("p-a", 301, true);
    TalkPeer& b = Enter("p-b", 301, true);
    TalkPeer& watcher = Enter("p-w", 301, false);
    Quiet();
    const std::string seatB = std::to_string(SeatOf("p-b", 301));
    // All of these come from p-a, who sits in room 301. They are refused in silence: the sender
    // gets no error line either, which is why the check below expects three empty lists.
    const std::string lies[] = {
        "CHAT#301#3#" + seatB + "#i am b#0#", // another player's seat
        "CHAT#301#3#-1#i am nobody#0#",       // a seated player posing as a watcher
        "EMOTION#301#3#" + seatB + "#1#",
        "TICKER#301#3#8#1#",
        "GIFT#301#3#p-b#p-a#1#", // someone else's gift
        "CHAT#302#3#0#wrong room#0#",
        "EMOTION#301#3#-1#1#",
    };
    for (const auto& line : lies)
        mGame->OnLine(a, line);
    mGame->OnLine(watcher, "EMOTION#301#3#-1#2#"); // gestures need a seat
    mGame->OnLine(watcher, "GIFT#301#3#p-w#p-a#1#");
    mGame->OnLine(a, "GIFT#301#3#p-a#p-w#1#"); // to someone without a seat
    mGame->OnLine(a, "GIFT#301#3#p-a#p-a#1#"); // to oneself
    // The message after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    for (TalkPeer* p : {&a, &b, &watcher})
        EXPECT_TRUE(p->Sent.empty()) << p->Sent.front();
}

TEST_F(DevSocialTest, BotsAtADealingTableTalkWhenAPlayerIsThere) {
    Start(true);
    TalkPeer& me = Enter("p-me", 303, false); // six bots, the player watching
    // Simulated time, in steps of 50 ms up to 120 seconds; nothing waits on a real clock.
    for (double t = 0.05; t < 120; t += 0.05)
        mGame->OnTick(t);
    const int chats = static_cast<int>(Starting(me.Sent, "CHAT").size());
    const int emotions = static_cast<int>(Starting(me.Sent, "EMOTION").size());
    const int stickers = static_cast<int>(Starting(me.Sent, "TICKER").size());
    const int gifts = static_cast<int>(Starting(me.Sent, "GIFT").size());
    // One gesture every eight seconds would make 120 / 8 = 15. The bound of 8 leaves room for the
    // random spacing.
    EXPECT_GE(chats + emotions + stickers + gifts, 8) << "about one gesture every eight seconds";
    EXPECT_GE(chats, 1);
    EXPECT_GE(emotions + stickers, 1);
    const DevRoom& room = *mGame->Lobby().Find(kClass, 303);
    for (const auto& line : me.Sent) {
        const auto f = DevGame::Split(line);
        if (f[0] == "CHAT" || f[0] == "EMOTION" || f[0] == "TICKER") {
            const int seat = std::stoi(std::string(f[1]));
            // This has to be an ASSERT: an empty seat must end the test before the next line looks
            // inside it.
            ASSERT_TRUE(room.Seats[static_cast<std::size_t>(seat)]) << line;
            EXPECT_TRUE(room.Seats[static_cast<std::size_t>(seat)]->IsBot) << line;
        }
        if (f[0] == "EMOTION" || f[0] == "TICKER") {
            const int kind = std::stoi(std::string(f[2]));
            EXPECT_GE(kind, 1);
            EXPECT_LE(kind, 8);
        }
        if (f[0] == "GIFT") {
            // Gifts name both ends by player id instead of seat number, so the seats are looked up
            // from the ids.
            EXPECT_GE(room.SeatOf(f[1]), 0) << line;
            EXPECT_GE(room.SeatOf(f[2]), 0) << line;
            EXPECT_NE(f[1], f[2]);
        }
    }
}

TEST_F(DevSocialTest, TheSameSeedTalksTheSameAndQuietBotsSayNothing) {
    // Runs a minute of table talk in a new game, so two runs share nothing but their arguments.
    // The lines are returned as a copy, which survives the next Start clearing the peer.
    auto talk = [&](bool deal, bool quiet, std::uint64_t seed) {
        Start(deal, quiet, seed);
        TalkPeer& me = Enter("p-me", 303, false);
        for (double t = 0.05; t < 60; t += 0.05)
            mGame->OnTick(t);
        return me.Sent;
    };
    const auto first = talk(true, false, 11);
    // Without this the comparison below would also pass for two silent runs.
    EXPECT_FALSE(first.empty());
    EXPECT_EQ(talk(true, false, 11), first);
    EXPECT_NE(talk(true, false, 12), first);
    EXPECT_TRUE(talk(true, true, 11).empty()) << "--quiet-bots";
    EXPECT_TRUE(talk(false, false, 11).empty()) << "tables that do not deal stay quiet";
    // Nobody listening: an empty room's bots keep still.
    Start(true, false, 11);
    // A minute passes with the room empty. The tick at 60.5 then shows that no talk was saved up
    // for the newcomer.
    for (double t = 0.05; t < 60; t += 0.05)
        mGame->OnTick(t);
    TalkPeer& late = Enter("p-late", 303, false);
    mGame->OnTick(60.5);
    EXPECT_TRUE(late.Sent.empty()) << "the first gesture comes a little after someone arrives";
}
