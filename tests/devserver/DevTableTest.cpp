// Whole hands at the development server's tables, on a manual clock: the order of
// the commands in every table kind, reproducible deals, remain-one, the game-type
// choice, the one-card game's doubled stake, settlement and the reset.
#include "devserver/DevGame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

namespace {

// Records the server's lines like a client that never reads ahead. Seen is an index into Sent, and
// after a successful RunUntil the line that was waited for is Sent[Seen - 1]. A test that clears
// Sent must also set Seen to 0, or new lines would be skipped.
class HandPeer : public DevPeer {
  public:
    HandPeer(std::uint64_t id, int server) : mId(id), mServer(server) {}
    std::uint64_t PeerId() const override { return mId; }
    int Server() const override { return mServer; }
    void Send(const std::string& line) override { Sent.push_back(line); }
    void Close(int, const std::string&) override {}

    std::vector<std::string> Sent;
    std::size_t Seen = 0; // lines already answered by the test's player

  private:
    std::uint64_t mId;
    int mServer;
};

// Splits at the separator and keeps empty fields, so a closing separator gives an empty last
// field: "STAND#2#" becomes "STAND", "2" and "". Text without a separator comes back as one field,
// so the result is never empty and front() in Word is valid.
std::vector<std::string> Fields(std::string_view text, char separator = '#') {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(separator, start);
        out.emplace_back(text.substr(start, end - start));
        if (end == std::string_view::npos) return out;
        start = end + 1;
    }
}

std::string Word(const std::string& line) {
    return Fields(line).front();
}

DevGameSettings TableSettings(std::uint64_t seed = 7) {
    DevGameSettings settings;
    for (int n = 1; n <= DevGameSettings::GameServerCount; ++n)
        settings.GameServerUrls[n - 1] = "ws://127.0.0.1:" + std::to_string(6100 + n);
    settings.Dealing.Deal = true;
    settings.Dealing.Seed = seed;
    // Short pauses let whole hands pass within the 120 simulated seconds that RunUntil allows by
    // default.
    settings.Dealing.Think = 0.1;
    settings.Dealing.HandPause = 1.0;
    return settings;
}

// How the test's player answers its turns.
enum class Play { CallOrCheck, Fold, RaiseThenCall, Idle };

// Holds one game, its peers and a manual clock. SitDown records the class and room it used, and
// Answer, Room and SeatedMoney all work on that last one, so a test with players in two rooms
// would need more than this. A test normally sits down first and then calls RunUntil several
// times, each call going on from where the last one stopped.
class DevTableTest : public ::testing::Test {
  protected:
    // Replaces the game alone. Tests that start over also clear mPeers and set mNow back to 0, in
    // that order after this call, so that the old game is gone before its peers are.
    void Use(std::uint64_t seed) { mGame = std::make_unique<DevGame>(TableSettings(seed)); }

    // Signs a player in on the server of `roomClass`, joins the room and sits; returns the seat.
    int SitDown(HandPeer*& out, const std::string& id, int roomClass, int roomId, std::int64_t chips = 0,
                int level = 1) {
        mPeers.push_back(std::make_unique<HandPeer>(mPeers.size() + 1, DevLobby::ServerOfClass(roomClass)));
        HandPeer& peer = *mPeers.back();
        out = &peer;
        mGame->OnConnect(peer);
        mGame->OnLine(peer, "LOGIN#" + id + "#" + id + "#1#");
        // Money and level are set by player id after the sign-in and before the seat is taken, so
        // the player sits down with them. Zero chips keeps the starting amount.
        if (chips > 0) mGame->SetMoney(id, chips);
        mGame->SetLevel(id, level);
        const std::string where = std::to_string(roomId) + "#" + std::to_string(roomClass) + "#";
        mGame->OnLine(peer, "ROOMJOIN#" + where);
        // Drops the sign-in and join lines so that the first line left is the answer to SIT.
        peer.Sent.clear();
        mGame->OnLine(peer, "SIT#" + where);
        EXPECT_FALSE(peer.Sent.empty());
        const auto f = Fields(peer.Sent.empty() ? std::string() : peer.Sent.front());
        EXPECT_EQ(f[0], "SIT");
        EXPECT_EQ(f[1], "1") << "sitting in room " << roomId;
        mRoomClass = roomClass;
        mRoomId = roomId;
        // The seat number is field 4 of the answer, counting the command word as 0. An answer too
        // short to hold it gives -1.
        return f.size() > 4 ? std::stoi(f[4]) : -1;
    }

    // Runs the clock in 50-ms steps until `peer` has been told `word` (or `bound` seconds pass),
    // answering the player's own turns the way `play` says.
    bool RunUntil(HandPeer& peer, int seat, const std::string& word, Play play = Play::CallOrCheck,
                  double bound = 120) {
        // The bound counts from the current time, not from zero, because the clock carries on
        // between calls.
        const double end = mNow + bound;
        while (mNow < end) {
            mNow += 0.05;
            mGame->OnTick(mNow);
            // Answering a line can make the server send more at once, so the size is read again on
            // each pass and the loop goes by index.
            for (; peer.Seen < peer.Sent.size(); ++peer.Seen) {
                // A copy, not a reference: the answer may add to Sent, and a growing vector moves
                // its strings.
                const std::string line = peer.Sent[peer.Seen];
                // Answers before comparing, so the player's reply to the awaited line has already
                // gone out when the call returns.
                Answer(peer, seat, line, play);
                if (Word(line) == word) {
                    // The return skips the loop's own increment. Stepping here keeps the next call
                    // from finding the same line again.
                    ++peer.Seen;
                    return true;
                }
            }
        }
        return false;
    }

    // Plays the client's part for one seat. Only the betting branch looks at the play style, so
    // the remain-one and game-type questions are answered even with Idle.
    void Answer(HandPeer& peer, int seat, const std::string& line, Play play) {
        const auto f = Fields(line);
        const std::string where =
            std::to_string(mRoomId) + "#" + std::to_string(mRoomClass) + "#" + std::to_string(seat) + "#";
        if (f[0] == "ROOMBETSTART" && f[1] == std::to_string(seat) && play != Play::Idle) {
            // Field 3 tells whether there is a bet to call; checking is the answer when it is not
            // "1".
            std::string action = f[3] == "1" ? "Call#0#" : "Check#0#";
            if (play == Play::Fold) action = "Fold#0#";
            // Raises at most once per test, and only when field 5 allows it. Later turns fall back
            // to the call or check chosen above.
            if (play == Play::RaiseThenCall && !mRaised && f[5] == "1") {
                // The amount sent covers the gap between fields 6 and 7 plus the raise itself.
                // With 1000 in field 6, 3000 in field 7 and mRaiseBy at 1000, the line carries
                // "Raise#3000#".
                const std::int64_t need = std::stoll(f[7]) - std::stoll(f[6]);
                action = "Raise#" + std::to_string(need + mRaiseBy) + "#";
                // Set when the raise is sent, before it is known whether the server took it.
                mRaised = true;
            }
            mGame->OnLine(peer, "ROOMTURNACTION#" + where + action);
        } else if (f[0] == "ROOMREMAINONE" && f[1] == std::to_string(seat)) {
            mGame->OnLine(peer, "ROOMREMAINONE#" + where + "True#");
        } else if (f[0] == "ROOMGAMETYPESELECTOR") {
            // No seat is compared here: the players who do not choose are sent ROOMGAMETYPEWAITOR
            // instead. The 4 is what the chooser test looks for in the result.
            mGame->OnLine(peer, "GAMETYPE#" + where + "4#");
        }
    }

    std::vector<std::string> Words(const HandPeer& peer) const {
        std::vector<std::string> words;
        for (const auto& line : peer.Sent)
            words.push_back(Word(line));
        return words;
    }

    // Looks the room up afresh, so it follows a change of game. Valid only after SitDown has set
    // the class and the room.
    DevRoom& Room() { return *mGame->Lobby().Find(mRoomClass, mRoomId); }

    // Adds up the money of all taken seats, bots included. Chips in the pot are not counted, so
    // the sum falls while stakes go in and is whole again after the payout.
    std::int64_t SeatedMoney() {
        std::int64_t total = 0;
        for (const auto& seat : Room().Seats)
            if (seat) total += seat->Money;
        return total;
    }

    // Tests that never call Use play with the default seed of 7.
    std::unique_ptr<DevGame> mGame = std::make_unique<DevGame>(TableSettings());
    std::vector<std::unique_ptr<HandPeer>> mPeers;
    double mNow = 0;
    int mRoomClass = 0;
    int mRoomId = 0;
    bool mRaised = false;
    std::int64_t mRaiseBy = 1000;
};

// True when `expected` appears in `words` in this order, other words between.
bool InOrder(const std::vector<std::string>& words, const std::vector<std::string>& expected) {
    auto at = words.begin();
    for (const auto& w : expected) {
        at = std::find(at, words.end(), w);
        if (at == words.end()) return false;
        // Steps past the match, so a word listed twice must also occur twice. Looking for A, A
        // succeeds in A, B, A and fails in A, B.
        ++at;
    }
    return true;
}

bool Has(const std::vector<std::string>& words, const std::string& w) {
    return std::find(words.begin(), words.end(), w) != words.end();
}

TEST_F(DevTableTest, AWholeHandInEveryTableKind) {
    struct Case {
        int Class;
        int Room;
        std::int64_t Chips; // 0 keeps the starting chips
        int Level;
        const char* DealWord;
        const char* OwnWord; // the player's own reveal; empty when the cards stay hidden
    };
    // The room is the second of its class, class * 100 + 2: class 0 uses room 2 and class 11 room
    // 1102. Rows differ in the deal command and in the command that shows the player its own
    // cards.
    const Case cases[] = {
        {3, 302, 0, 1, "ROOMGIVEDECK", "ROOMOPENDECK"},
        {0, 2, 0, 1, "ROOMGIVEDECK", "ROOMOPENDECK"},
        {1, 102, 0, 10, "ROOMGIVEDECK", "ROOMOPENDECK"},
        {4, 402, 5000000, 30, "ROOMGIVEDECK", ""},
        {5, 502, 5000000, 30, "ROOMGIVEDECK", "ROOMOPENOWN2DECK"},
        {6, 602, 0, 1, "ROOM2DECKGIVE1", "ROOMOPENOWN2DECK"},
        {8, 802, 5000000, 30, "ROOM2DECKGIVE1", "ROOMOPENOWN2DECK"},
        {9, 902, 5000000, 30, "ROOM2DECKGIVE1", "ROOM2DECKOPEN1"},
        {11, 1102, 0, 1, "ROOMGIVEDECK", "ROOMOPENOWN1DECK"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("class " + std::to_string(c.Class));
        // A full restart for each row, so a failure in one class cannot colour the next.
        Use(7);
        mPeers.clear();
        mNow = 0;
        HandPeer* peer = nullptr;
        const int seat = SitDown(peer, "AD" + std::to_string(c.Class), c.Class, c.Room, c.Chips, c.Level);
        ASSERT_TRUE(RunUntil(*peer, seat, "ROOMCLEARANDRESET"));
        const auto words = Words(*peer);
        std::vector<std::string> expected = {"ROOMSTART", c.DealWord};
        // Tests the first character, which is the end mark when the row has no reveal, as for
        // class 4.
        if (*c.OwnWord) expected.push_back(c.OwnWord);
        for (const char* w : {"ROOMBETSTART", "ROOMBETKEEPMONEY", "ROOMSHOWPLAYERDECK",
                              "ROOMGIVEMONEYTOWINNER", "ROOMKEEPALLDECK", "ROOMCLEARANDRESET"})
            expected.push_back(w);
        // Turns and raises vary with the deal, so only the order of the fixed steps is compared.
        EXPECT_TRUE(InOrder(words, expected)) << ::testing::PrintToString(words);
        if (!*c.OwnWord) {
            EXPECT_FALSE(Has(words, "ROOMOPENDECK") || Has(words, "ROOMOPENOWN2DECK"));
        }
        // When all but one have folded there is no second card and no second round, so the checks
        // that depend on them are skipped.
        const bool oneLeft = Has(words, "ROOMREMAINONE");
        // ROOMBETKEEPMONEY stands in the list twice because the stakes are gathered after each of
        // the two rounds, and InOrder needs a separate match for both.
        if (DevTable::IsTwoCard(c.Class) && !oneLeft) {
            EXPECT_TRUE(InOrder(words, {"ROOMBETKEEPMONEY", "ROOM2DECKGIVE2", "ROOMOPENLASTDECK",
                                        "ROOMBETSTART", "ROOMBETKEEPMONEY", "ROOMSHOWPLAYERDECK"}));
            // Class 8 keeps the last card hidden from its owner until the showdown;
            // class 9 turns it in the two-card layout's own command.
            EXPECT_EQ(Has(words, "ROOMOPENOWNLASTDECK"), c.Class != 8 && c.Class != 9);
            EXPECT_EQ(Has(words, "ROOM2DECKOPEN2"), c.Class == 9);
        }
        // The one-card game reports turns with the pot and the doubled-stake flag.
        if (c.Class == 11) {
            EXPECT_FALSE(Has(words, "ROOMTURNACTION"));
            EXPECT_TRUE(Has(words, "ROOMTURN1DECK"));
            // Before the cards turn, the count of cards about to turn.
            if (!oneLeft) {
                EXPECT_TRUE(InOrder(words, {"ROOMBETKEEPMONEY", "ROOMSHOWALL1DECK", "ROOMSHOWPLAYERDECK"}));
            }
        } else {
            EXPECT_TRUE(Has(words, "ROOMTURNACTION"));
        }
    }
}

TEST_F(DevTableTest, TheSameSeedDealsTheSameHand) {
    // Returns the complete list of lines, so cards, stakes and order are all compared. It is a
    // copy, because the next run destroys the peer.
    auto transcript = [&](std::uint64_t seed) {
        Use(seed);
        mPeers.clear();
        mNow = 0;
        HandPeer* peer = nullptr;
        const int seat = SitDown(peer, "AD1", 3, 302);
        EXPECT_TRUE(RunUntil(*peer, seat, "ROOMCLEARANDRESET"));
        return peer->Sent;
    };
    const auto first = transcript(42);
    EXPECT_EQ(transcript(42), first);
    // Guards against a seed that is ignored, which would pass the check above.
    EXPECT_NE(transcript(43), first);
}

TEST_F(DevTableTest, NoHandWithoutASeatedPlayerAndAnother) {
    HandPeer* alone = nullptr;
    const int seat = SitDown(alone, "AD1", 3, 301); // the empty room
    // Here false is the wanted result: ten simulated seconds pass without a start.
    EXPECT_FALSE(RunUntil(*alone, seat, "ROOMSTART", Play::CallOrCheck, 10));
    HandPeer* second = nullptr;
    SitDown(second, "AD2", 3, 301);
    // The clock goes on from the ten seconds already spent, and a start within three more shows
    // that the second player was what the table waited for.
    EXPECT_TRUE(RunUntil(*alone, seat, "ROOMSTART", Play::CallOrCheck, 3));
}

TEST_F(DevTableTest, WhenEveryoneElseFoldsTheLastPlayerTakesThePot) {
    // Room 8 has one bot; the player folds, so the bot remains and keeps its cards hidden or shows them.
    HandPeer* peer = nullptr;
    const int seat = SitDown(peer, "AD1", 3, 308);
    ASSERT_TRUE(RunUntil(*peer, seat, "ROOMREMAINONE", Play::Fold));
    // Seen stands one past the line that ended the wait, so Seen - 1 is the ROOMREMAINONE line;
    // its field 1 is the seat left in the hand.
    const int survivor = std::stoi(Fields(peer->Sent[peer->Seen - 1])[1]);
    EXPECT_NE(survivor, seat);
    ASSERT_TRUE(RunUntil(*peer, seat, "ROOMSHOWPLAYERDECK", Play::Fold));
    const auto show = Fields(peer->Sent[peer->Seen - 1]);
    // Field 3 counts the records that follow from field 4 on. With everyone else out there is
    // exactly one, the survivor's.
    ASSERT_EQ(show[3], "1");
    const auto record = Fields(show[4], '&');
    EXPECT_EQ(record[0], std::to_string(survivor));
    // Hidden cards travel as "x" only.
    if (show[2] == "False") {
        EXPECT_EQ(record[4], "x");
    } else {
        EXPECT_TRUE(DevCard::FromCode(record[4]).has_value());
    }
    ASSERT_TRUE(RunUntil(*peer, seat, "ROOMGIVEMONEYTOWINNER", Play::Fold));
    EXPECT_EQ(Fields(peer->Sent[peer->Seen - 1])[1], std::to_string(survivor));
    // The player paid the opening stake and nothing else.
    EXPECT_EQ(mGame->Accounts().Find("AD1")->Money, 50000 - Room().Bet);
}

TEST_F(DevTableTest, SettlementPaysThePotAndUpdatesTheAccount) {
    HandPeer* peer = nullptr;
    const int seat = SitDown(peer, "AD1", 3, 303);
    // Taken before the clock first moves, so no stake has been paid yet.
    const std::int64_t before = SeatedMoney();
    ASSERT_TRUE(RunUntil(*peer, seat, "ROOMSHOWPLAYERDECK"));
    // Read at the showdown, before the payout, as the later checks need the amount that was at
    // stake.
    const std::int64_t pot = Room().Pot;
    std::vector<std::int64_t> atShowdown;
    // Empty seats add a 0 so that the index in this list stays the seat number.
    for (const auto& s : Room().Seats)
        atShowdown.push_back(s ? s->Money : 0);
    EXPECT_EQ(SeatedMoney() + pot, before) << "every chip staked is in the pot";
    ASSERT_TRUE(RunUntil(*peer, seat, "ROOMGIVEMONEYTOWINNER"));
    const auto paid = Fields(peer->Sent[peer->Seen - 1]);
    EXPECT_EQ(SeatedMoney(), before);
    const int winner = std::stoi(paid[1]);
    // Half the pot is enough, so a pot shared by two winners passes as well: from a pot of 8000
    // the first one named must gain at least 4000.
    EXPECT_GE(Room().Seats[static_cast<std::size_t>(winner)]->Money -
                  atShowdown[static_cast<std::size_t>(winner)],
              pot / 2);
    // Each record carries the seat's new money; the player's account follows its seat.
    const int n = std::stoi(paid[2]);
    for (int i = 0; i < n; ++i) {
        // Records start at field 3 and read seat&money. With two of them they are fields 3 and 4.
        const auto r = Fields(paid[3 + static_cast<std::size_t>(i)], '&');
        EXPECT_EQ(std::stoll(r[1]), Room().Seats[static_cast<std::size_t>(std::stoi(r[0]))]->Money);
    }
    const DevAccount& account = *mGame->Accounts().Find("AD1");
    EXPECT_EQ(account.Money, Room().Seats[static_cast<std::size_t>(seat)]->Money);
    EXPECT_EQ(account.GamesCount, 1);
    // The test does not know who wins, but exactly one of the two counters must have moved.
    EXPECT_EQ(account.GamesWin + account.GamesLose, 1);
    EXPECT_GT(account.Exp, 0);
}

TEST_F(DevTableTest, StandsAndLeavesAskedDuringAHandHappenAtTheReset) {
    HandPeer* a = nullptr;
    HandPeer* b = nullptr;
    const int seatA = SitDown(a, "AD1", 3, 301);
    const int seatB = SitDown(b, "AD2", 3, 301);
    ASSERT_TRUE(RunUntil(*a, seatA, "ROOMGIVEDECK"));
    // Once cards are out, the request to mark the hand as over is refused.
    EXPECT_FALSE(mGame->SetHandRunning(3, 301, false)) << "a dealt hand is not ended by the control word";
    // Both must be reset together. With Seen left at its old value, RunUntil would pass over the
    // next lines without answering or matching them.
    a->Sent.clear();
    a->Seen = 0;
    mGame->OnLine(*a, "STAND#301#3#");
    // Result 2 means the request is noted for later; the seat itself is given up at the reset.
    EXPECT_EQ(a->Sent.back(), "STAND#2#");
    mGame->OnLine(*b, "BACKTOLOBBY#301#3#");
    EXPECT_EQ(b->Sent.back(), "BACKTOLOBBY#2#");
    // Nobody answers: each turn runs out and the server acts for the seat.
    ASSERT_TRUE(RunUntil(*a, seatA, "ROOMTURNACTION", Play::Idle));
    const auto act = Fields(a->Sent[a->Seen - 1]);
    // Which of the two it is depends on whether there is a bet to meet, so either is accepted.
    // Player b is not driven by RunUntil at all, so its turns run out too.
    EXPECT_TRUE(act[3] == "Check" || act[3] == "Fold") << act[3];
    ASSERT_TRUE(RunUntil(*a, seatA, "ROOMCLEARANDRESET", Play::Idle));
    const auto reset = Fields(a->Sent[a->Seen - 1]);
    // The count of leave records moves everything behind it. With two records in fields 6 and 7,
    // the seated count is field 8 and the watcher count field 9, so a different count must stop
    // the test here.
    ASSERT_EQ(reset[5], "2");
    std::vector<std::string> leaves = {reset[6], reset[7]};
    // The order of the two records is not part of the rule, so both lists are sorted. After the
    // seat comes 1 for a player who stood up and 2 for one who went back to the lobby.
    std::sort(leaves.begin(), leaves.end());
    std::vector<std::string> expected = {std::to_string(seatA) + "&1", std::to_string(seatB) + "&2"};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(leaves, expected);
    EXPECT_EQ(reset[8], "0") << "nobody seated";
    EXPECT_EQ(reset[9], "1") << "the one who stood still watches";
    // The second answer to the same request: 2 when it was asked for, 5 when the reset carried it
    // out.
    EXPECT_EQ(b->Sent.back(), "BACKTOLOBBY#5#");
    // A room id of -1 marks an account that is in no room.
    EXPECT_EQ(mGame->Accounts().Find("AD2")->RoomId, -1);
    EXPECT_TRUE(Room().Watchers.contains("AD1"));
}

TEST_F(DevTableTest, TheChooserPicksTheGameTypeBeforeTheBetting) {
    // The fifth room of a class lets the first player to act choose the type.
    HandPeer* peer = nullptr;
    const int seat = SitDown(peer, "AD1", 3, 305);
    ASSERT_TRUE(RunUntil(*peer, seat, "ROOMGAMETYPEHIDE"));
    const auto words = Words(*peer);
    // Whether the player or a bot acts first comes from the deal. The test handles both and
    // requires exactly one of the two commands.
    const bool chose = Has(words, "ROOMGAMETYPESELECTOR");
    EXPECT_NE(chose, Has(words, "ROOMGAMETYPEWAITOR"));
    EXPECT_TRUE(InOrder(words, {"ROOMOPENDECK", chose ? "ROOMGAMETYPESELECTOR" : "ROOMGAMETYPEWAITOR",
                                "ROOMGAMETYPERESULT", "ROOMGAMETYPEHIDE"}));
    // The wait ended at ROOMGAMETYPEHIDE, so a betting line in the list would mean the betting had
    // started too early.
    EXPECT_FALSE(Has(words, "ROOMBETSTART"));
    const auto result = std::find_if(peer->Sent.begin(), peer->Sent.end(),
                                     [](const std::string& l) { return Word(l) == "ROOMGAMETYPERESULT"; });
    const std::string type = Fields(*result)[1];
    if (chose) {
        // Answer sends 4 whenever it is asked. A bot's choice is not known, so it is held only to
        // the list of types below.
        EXPECT_EQ(type, "4");
    }
    EXPECT_TRUE(type == "1" || type == "2" || type == "4" || type == "5") << type;
}

TEST_F(DevTableTest, OneCardStakesAreDoubledUntilTheCardIsShown) {
    HandPeer* peer = nullptr;
    const int seat = SitDown(peer, "AD1", 11, 1102);
    const std::string where = "1102#11#" + std::to_string(seat) + "#";
    // The raise is made with the card hidden: the amount goes in twice.
    auto mine = [&](const std::string& line) {
        // Bots' turns come in the same command, so the seat and the action are both compared.
        const auto f = Fields(line);
        return f[0] == "ROOMTURN1DECK" && f[1] == std::to_string(seat) && f[3] == "Raise";
    };
    // Stops at each turn report, whoever it is about, until the player's own raise comes by.
    while (true) {
        ASSERT_TRUE(RunUntil(*peer, seat, "ROOMTURN1DECK", Play::RaiseThenCall));
        const std::string line = peer->Sent[peer->Seen - 1];
        if (mine(line)) break;
        // The raise is sent while RunUntil answers a line, so the next report after it must be the
        // player's own. Any other report with mRaised set shows that the server did not take it.
        ASSERT_FALSE(mRaised && !mine(line)) << "the raise was refused";
    }
    const auto raise = Fields(peer->Sent[peer->Seen - 1]);
    EXPECT_EQ(raise[6], "1");
    const std::int64_t stake = std::stoll(raise[4]);
    // Opening stake of 1000, then the raise counted twice. A stake of 2000 leaves 50000 - 1000 -
    // 4000 = 45000.
    EXPECT_EQ(std::stoll(raise[7]), 50000 - 1000 - 2 * stake);
    // Shown to all, the card no longer doubles anything.
    peer->Sent.clear();
    peer->Seen = 0;
    // Asks to turn the card up for the table; the first line back must name this seat and carry a
    // readable card code.
    mGame->OnLine(*peer, "ROOMSHOW1DECK#" + where);
    ASSERT_FALSE(peer->Sent.empty());
    const auto shown = Fields(peer->Sent.front());
    EXPECT_EQ(shown[0], "ROOMSHOW1DECK");
    EXPECT_EQ(shown[1], std::to_string(seat));
    EXPECT_TRUE(DevCard::FromCode(shown[2]).has_value());
}

TEST_F(DevTableTest, PotsPastThe32BitRangeTravelWhole) {
    HandPeer* peer = nullptr;
    const std::int64_t chips = 5'000'000'000;
    const int seat = SitDown(peer, "AD1", 5, 502, chips, 30);
    // The raise alone is above 2,147,483,647, so the pot passes the 32-bit limit whatever the bots
    // put in. The 5,000,000,000 chips cover it.
    mRaiseBy = 3'000'000'000;
    const std::int64_t before = SeatedMoney();
    ASSERT_TRUE(RunUntil(*peer, seat, "ROOMSHOWPLAYERDECK", Play::RaiseThenCall));
    // Without a raise the pot would stay small and the test would say nothing about large amounts.
    ASSERT_TRUE(mRaised);
    std::int64_t pot = 0;
    // Keeps the last value, as the stakes are gathered once per round and the pot grows from one
    // to the next.
    for (const auto& line : peer->Sent)
        if (Word(line) == "ROOMBETKEEPMONEY") pot = std::stoll(Fields(line)[1]);
    EXPECT_GT(pot, std::int64_t{2'147'483'647});
    EXPECT_EQ(pot, Room().Pot);
    ASSERT_TRUE(RunUntil(*peer, seat, "ROOMGIVEMONEYTOWINNER"));
    EXPECT_EQ(SeatedMoney(), before);
    EXPECT_EQ(mGame->Accounts().Find("AD1")->Money, Room().Seats[static_cast<std::size_t>(seat)]->Money);
}

TEST_F(DevTableTest, RequestsOutOfTurnOrFromAnotherSeatChangeNothing) {
    HandPeer* peer = nullptr;
    const int seat = SitDown(peer, "AD1", 3, 302);
    // Stops right after the deal, when no turn has been given out yet.
    ASSERT_TRUE(RunUntil(*peer, seat, "ROOMGIVEDECK"));
    const std::int64_t money = mGame->Accounts().Find("AD1")->Money;
    const std::string room = "302#3#";
    peer->Sent.clear();
    peer->Seen = 0;
    // Wrong in different ways: a raise before the turn, the neighbour's seat, a negative amount,
    // an unknown action, a remain-one answer nobody asked for, a game type in a room that does not
    // let players choose, and a line cut short. The neighbour wraps round the nine seats, so seat
    // 8 tries seat 0.
    for (const std::string& line :
         {"ROOMTURNACTION#" + room + std::to_string(seat) + "#Raise#40000#",
          "ROOMTURNACTION#" + room + std::to_string((seat + 1) % 9) + "#Call#0#",
          "ROOMTURNACTION#" + room + std::to_string(seat) + "#Raise#-5#",
          "ROOMTURNACTION#" + room + std::to_string(seat) + "#Bet#100#",
          "ROOMREMAINONE#" + room + std::to_string(seat) + "#True#",
          "GAMETYPE#" + room + std::to_string(seat) + "#3#", "ROOMTURNACTION#" + room})
        mGame->OnLine(*peer, line);
    // Refusals are silent, and the money check after this shows that nothing was staked either.
    EXPECT_TRUE(peer->Sent.empty());
    EXPECT_EQ(mGame->Accounts().Find("AD1")->Money, money);
}

// A straight flush or three of a kind at the showdown: the special-play notice
// follows the cards; never for an ordinary hand.
TEST_F(DevTableTest, ARareHandAtTheShowdownIsAnnounced) {
    int special = 0, ordinary = 0;
    // Room 303 holds six bots: many hands reach the showdown. The deals are
    // fixed by the seed, so the first seed with a rare hand is always the same.
    for (std::uint64_t seed = 1; seed <= 300 && special == 0; ++seed) {
        Use(seed);
        mPeers.clear();
        mNow = 0;
        HandPeer* peer = nullptr;
        // The id changes with the seed, but the game is new each time, so the player always starts
        // with the same chips.
        const int seat = SitDown(peer, "AD" + std::to_string(seed), 3, 303);
        ASSERT_TRUE(RunUntil(*peer, seat, "ROOMCLEARANDRESET"));
        bool rare = false;
        for (const auto& line : peer->Sent)
            if (Word(line) == "ROOMSHOWPLAYERDECK") {
                const auto f = Fields(line);
                // Records begin at field 4, after the command word and three leading fields.
                for (std::size_t i = 4; i < f.size(); ++i) {
                    const auto r = Fields(f[i], '&');
                    // Field 7 of a record is the kind of hand, and 5 and 6 are the two rare ones.
                    // The size check keeps short records and an empty last field from being read
                    // past their end.
                    if (r.size() >= 8 && (r[7] == "5" || r[7] == "6")) rare = true;
                }
            }
        const auto words = Words(*peer);
        // Compared for every seed tried, so a notice after an ordinary hand fails just as a
        // missing one does.
        EXPECT_EQ(Has(words, "ROOMSPECIALPLAY"), rare) << "seed " << seed;
        if (rare) {
            EXPECT_TRUE(InOrder(words, {"ROOMSHOWPLAYERDECK", "ROOMSPECIALPLAY", "ROOMGIVEMONEYTOWINNER"}));
            ++special;
        } else {
            ++ordinary;
        }
    }
    // At least one ordinary hand must come before the rare one, or the "never for an ordinary
    // hand" half would go untested.
    EXPECT_GT(ordinary, 0);
    // The loop ends at the first rare hand, so the count is 1, or 0 when 300 seeds had none.
    EXPECT_EQ(special, 1) << "no rare hand in the seeds tried";
}

} // namespace
