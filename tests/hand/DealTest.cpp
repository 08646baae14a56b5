/*
 * Checks the deal from the round start to the last card: seat order, timing, cards per seat and
 * what a malformed command leaves behind. A round start lays the stakes, then a deal command
 * sweeps them to the pot, stores the first seat and starts a one-second wait. After it the cards
 * leave 0.1 s apart, going round the playing seats once per card. WatchDeal records where and when
 * cards land, and ExpectLandings compares that with the expected seats and passes.
 */
#include "hand/HandFixture.h"
#include "table/TableDealer.h"

#include <array>

namespace {

// Pass is the card's number at its seat, counted from 1, and matches the slot it lands in.
struct Landing {
    int Seat;
    int Pass;
    double At; // seconds after the first card left the dealer's hand
};

} // namespace

class DealTest : public HandFixture {
  protected:
    // Runs frames until the deal starts, then until every dealt card has
    // reached its slot; returns when each card landed, in landing order.
    std::vector<Landing> WatchDeal(double within = 3.0) {
        // Steps of 5 ms keep the error in a landing time well below the 0.012 s that
        // ExpectLandings allows.
        const double step = 0.005;
        double waited = 0;
        // Gives up after two seconds, so a deal that never starts yields an empty list instead of
        // an endless loop.
        while (Tagged("ItemDeckSmall").empty() && waited < 2.0) {
            Frame(static_cast<float>(step));
            waited += step;
        }
        // The cards are first seen after the frame that made them, so the start lies one step
        // back.
        const double start = Engine::Now() - step;
        std::vector<Landing> out;
        // Cards already recorded. A card rests in its slot for many frames and would otherwise be
        // listed again in each.
        std::vector<const Engine::Node*> landed;
        // Runs for the whole of `within` even once the expected cards are down, so a surplus card
        // is recorded too.
        for (double t = 0; t < within; t += step) {
            for (int s = 0; s < 9; ++s) {
                const ItemPlayer& seat = Seat(s);
                const Engine::Node* cards[3] = {seat.Deck1Prefab.Get(), seat.Deck2Prefab.Get(),
                                                seat.Deck3Prefab.Get()};
                const Engine::Node* slots[3] = {seat.DeckSmall1, seat.DeckSmall2, seat.DeckSmall3};
                for (int k = 0; k < 3; ++k) {
                    // An empty handle means the card has not been dealt yet.
                    if (!cards[k] || std::find(landed.begin(), landed.end(), cards[k]) != landed.end())
                        continue;
                    if (At(cards[k], slots[k])) {
                        landed.push_back(cards[k]);
                        out.push_back({s, k + 1, Engine::Now() - start});
                    }
                }
            }
            Frame(static_cast<float>(step));
        }
        return out;
    }

    void ExpectLandings(const std::vector<Landing>& got,
                        const std::vector<std::pair<int, int>>& seatAndPass) {
        // Must stop here on a mismatch, as the loop indexes both lists by the same i.
        ASSERT_EQ(got.size(), seatAndPass.size());
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].Seat, seatAndPass[i].first) << i;
            EXPECT_EQ(got[i].Pass, seatAndPass[i].second) << i;
            // Departures 0.1 s apart, each flight 0.1 s long.
            EXPECT_NEAR(got[i].At, 0.1 * static_cast<double>(i + 1), 0.012) << i;
        }
    }
};

TEST(DealOrder, StartsAtTheFirstSeatAndWrapsOverThePlayingSeats) {
    // Turns a list of seats into the nine flags DealOrder takes.
    auto playing = [](std::initializer_list<int> seats) {
        std::array<bool, 9> p{};
        for (int s : seats)
            p[static_cast<size_t>(s)] = true;
        return p;
    };
    struct Case {
        int First;
        std::array<bool, 9> Playing;
        std::vector<int> Order;
    };
    // With first seat 13 the count starts at 13 - 9 = 4, giving 4, 7 and then 2 after the wrap.
    // With first seat 3 and only 2 and 5 playing, the search moves on to 5 and wraps to 2.
    const Case cases[] = {
        {4, playing({1, 4, 6}), {4, 6, 1}},
        {8, playing({0, 1, 2, 3, 4, 5, 6, 7, 8}), {8, 0, 1, 2, 3, 4, 5, 6, 7}},
        {3, playing({2, 5}), {5, 2}}, // the first seat itself need not play
        {0, playing({}), {}},
        {13, playing({2, 4, 7}), {4, 7, 2}}, // a first seat past 8 counts round the table
    };
    for (const auto& c : cases)
        EXPECT_EQ(TableDealer::DealOrder(c.First, c.Playing), c.Order) << c.First;
}

TEST_F(DealTest, WorkedExampleChipsToThePotThenNineCardsInSeatOrder) {
    SeatPlayers(3, {1, 4, 6}, 6);
    ASSERT_EQ(Table().mRatateAddValue, -2);

    Say(RoomStart({1, 4, 6}));
    // Display positions of seats 1, 4 and 6 after a turn of -2: 1 - 2 wraps to 8, 4 becomes 2 and
    // 6 becomes 4.
    for (int p : {8, 2, 4}) {
        EXPECT_TRUE(Table().PanelMoney[static_cast<size_t>(p)]->ActiveSelf()) << p;
        EXPECT_EQ(Table().LabelMoney[static_cast<size_t>(p)]->Text(), "100") << p;
    }
    EXPECT_EQ(Seat(4).Money, 4'900);
    EXPECT_EQ(Plays("SoundCardShuffle"), 1);
    Advance(0.15);
    ASSERT_EQ(Tagged("ItemMoney").size(), 3u);
    for (int s : {1, 4, 6}) {
        const auto& kids = Seat(s).GetNode()->Children();
        const bool resting = std::any_of(kids.begin(), kids.end(), [&](const auto& n) {
            // Adding 7 modulo 9 is the same turn of -2 without going negative: seat 1 gives 8.
            return n->Tag() == "ItemMoney" && At(n.get(), Table().Moneys1[static_cast<size_t>((s + 7) % 9)]);
        });
        EXPECT_TRUE(resting) << "seat " << s << "'s chip rests at its place";
    }

    Say(GiveDeck("ROOMGIVEDECK", {1, 4, 6}, 4, "300"));
    EXPECT_EQ(Plays("SoundKeepAllMoney"), 1);
    EXPECT_EQ(PotText(), "300");
    EXPECT_TRUE(PotShown());
    for (int p = 0; p < 9; ++p)
        EXPECT_FALSE(Table().PanelMoney[static_cast<size_t>(p)]->ActiveSelf()) << p;
    EXPECT_EQ(Table().TurnFirst, 4);
    // Stays at 13 from the deal command until the last card is out, then returns to 0, as checked
    // below.
    EXPECT_EQ(Table().GameState, 13);
    Advance(0.25);
    EXPECT_TRUE(Tagged("ItemMoney").empty());
    ASSERT_EQ(Tagged("ItemMoneyCenter").size(), 3u);
    for (auto* chip : Tagged("ItemMoneyCenter"))
        EXPECT_TRUE(At(chip, Table().MoneysCenter));
    // 0.25 + 0.7 = 0.95 s since the command, just short of the one-second wait.
    Advance(0.7);
    EXPECT_TRUE(Tagged("ItemDeckSmall").empty()) << "the cards wait a whole second";

    ExpectLandings(WatchDeal(), {{4, 1}, {6, 1}, {1, 1}, {4, 2}, {6, 2}, {1, 2}, {4, 3}, {6, 3}, {1, 3}});
    EXPECT_EQ(Plays("SoundCardGive"), 9);
    EXPECT_EQ(Table().GameState, 0);
    // A landed card hangs under its slot, so it moves with the seat.
    EXPECT_EQ(Seat(6).Deck3Prefab.Get()->Parent(), Seat(6).DeckSmall3);
}

TEST_F(DealTest, FromSeatEightPastANewcomerWithoutAGap) {
    SeatPlayers(0, {0, 3, 8}, -1);
    Say("ROOMSTART#2#8&100&Playing&&900#3&100&Playing&&900#");
    // Set by hand after the round start. The seat is occupied but not playing, and the even 0.1 s
    // spacing checked below shows that it costs no time in the deal.
    Seat(0).State = "Waiting"; // sat down after the hand began
    Say(GiveDeck("ROOMGIVEDECK", {8, 3}, 8, "200"));
    ExpectLandings(WatchDeal(), {{8, 1}, {3, 1}, {8, 2}, {3, 2}, {8, 3}, {3, 3}});
    EXPECT_EQ(Seat(0).Deck1Prefab.Get(), nullptr);
}

TEST_F(DealTest, CardsPerSeatByTableKind) {
    struct Case {
        const char* Word;
        int RoomClass;
        int Cards;
        int State;
    };
    SeatPlayers(3, {2, 5}, 5);
    for (const Case& c : {Case{"ROOMGIVEDECK", 3, 3, 13}, Case{"ROOMGIVEDECK", 11, 1, 13},
                          Case{"ROOM2DECKGIVE1", 7, 2, 80}}) {
        // Changes the class on the open table, so the three cases share one seating. The number of
        // cards depends on both the command and the class: ROOMGIVEDECK deals three in class 3 but
        // one in class 11.
        Table().RoomLevel = c.RoomClass;
        Say(RoomStart({2, 5}));
        Say(GiveDeck(c.Word, {2, 5}, 2, "200"));
        EXPECT_EQ(Table().GameState, c.State) << c.Word;
        Advance(1.5);
        for (int s : {2, 5}) {
            const Engine::Node* dealt[3] = {Seat(s).Deck1Prefab.Get(), Seat(s).Deck2Prefab.Get(),
                                            Seat(s).Deck3Prefab.Get()};
            // Slots fill from the first on, so with two cards k = 0 and 1 are dealt and k = 2 must
            // stay empty.
            for (int k = 0; k < 3; ++k)
                EXPECT_EQ(dealt[k] != nullptr, k < c.Cards) << c.Word << " " << c.RoomClass << " card " << k;
        }
        EXPECT_EQ(Tagged("ItemDeckSmall").size(), static_cast<size_t>(2 * c.Cards)) << c.RoomClass;
        // The next hand starts on a clean table.
        Table().ClearRoom();
        // The handles are emptied by hand, because the checks in the next pass read a non-null
        // handle as a dealt card.
        for (int s = 0; s < 9; ++s)
            Seat(s).Deck1Prefab = Seat(s).Deck2Prefab = Seat(s).Deck3Prefab = nullptr;
        Frame();
    }
}

TEST_F(DealTest, ASecondDealCommandRestartsTheWaitAndOnlyOneDealRuns) {
    SeatPlayers(0, {2, 5}, 5);
    Say(RoomStart({2, 5}));
    Say(GiveDeck("ROOMGIVEDECK", {2, 5}, 2, "200"));
    Advance(0.5);
    Say(GiveDeck("ROOMGIVEDECK", {2, 5}, 5, "250"));
    EXPECT_EQ(Plays("SoundKeepAllMoney"), 2);
    EXPECT_EQ(PotText(), "250");
    // This is 1.4 s after the first command but only 0.9 s after the second. No cards yet means
    // the second command replaced the first wait.
    Advance(0.9);
    EXPECT_TRUE(Tagged("ItemDeckSmall").empty());
    Advance(1.0);
    // Two seats with three cards make 6; two deals running side by side would leave more.
    EXPECT_EQ(Tagged("ItemDeckSmall").size(), 6u);
    EXPECT_EQ(Table().GameState, 0);
}

TEST_F(DealTest, LastCardsOfTheTwoCardStartGoOutATenthApart) {
    SeatPlayers(7, {3, 5, 7}, 5);
    // Two seats follow the count, 7 and then 3. The delay is 0.1 s times the place in this list,
    // so the order sent matters and not the seat number; seat 5 is not listed and keeps 0.
    Say("ROOM2DECKGIVE2#2#7#3#");
    EXPECT_FLOAT_EQ(Seat(7).TimeDelayGiveLastDeck, 0.1f);
    EXPECT_FLOAT_EQ(Seat(3).TimeDelayGiveLastDeck, 0.2f);
    EXPECT_FLOAT_EQ(Seat(5).TimeDelayGiveLastDeck, 0.f);
}

TEST_F(DealTest, APotAboveTheThirtyTwoBitRangeStillSweepsAndDeals) {
    SeatPlayers(5, {2, 5}, 5, 9'000'000'000);
    // Each seat stakes 1.5 billion of its 9 billion and keeps 7.5. The two stakes make 3 billion,
    // above the signed 32-bit limit of 2,147,483,647.
    Say(RoomStart({2, 5}, 1'500'000'000, 7'500'000'000));
    EXPECT_EQ(Table().LabelMoney[4]->Text(), "1,500,000,000");
    Say(GiveDeck("ROOMGIVEDECK", {2, 5}, 2, "3000000000"));
    EXPECT_EQ(Gm().LogDebug, "");
    EXPECT_EQ(PotText(), "3,000,000,000");
    Advance(1.5);
    EXPECT_EQ(Tagged("ItemDeckSmall").size(), 6u);

    // Five billion is past the unsigned 32-bit limit as well.
    Table().BetKeepFinalMoney(5'000'000'000);
    EXPECT_EQ(PotText(), "5,000,000,000");
}

TEST_F(DealTest, BadFieldsStopTheCommandWhereTheyAre) {
    SeatPlayers(0, {2, 5}, 5);
    struct Case {
        const char* Text;
        const char* Tag;
        int TurnFirst; // stored before the failure, or the previous value
    };
    // The cases run in order on one table, so the expected TurnFirst carries over. The first fails
    // on seat 9 before the first seat is stored and leaves 0; the second stores 4 before its bad
    // pot, and the later ones leave that 4 alone.
    const Case cases[] = {
        {"ROOMGIVEDECK#1#9&Call#4#4#300#", "HandleRoomGiveDeck()", 0},
        {"ROOMGIVEDECK#1#2&Call#4#4#lots#", "HandleRoomGiveDeck()", 4},
        {"ROOM2DECKGIVE1#2#2&Call#4#6#", "HandleRoom2DeckGive1()", 4},
        {"ROOMGIVEDECK#-3#2#2#300#", "HandleRoomGiveDeck()", 4},
        {"ROOMSTART#1#2&abc&Playing&&100#", "HandleRoomStart()", 4},
        {"ROOM2DECKGIVE2#2#5#x#", "HandleRoom2DeckGive2()", 4},
    };
    for (const auto& c : cases) {
        Gm().LogDebug.clear();
        Say(c.Text);
        EXPECT_EQ(Gm().LogDebug, c.Tag) << c.Text;
        EXPECT_EQ(Table().TurnFirst, c.TurnFirst) << c.Text;
        EXPECT_EQ(Table().GameState, 0) << "no sweep: " << c.Text;
        EXPECT_FALSE(PotShown()) << c.Text;
    }
    EXPECT_EQ(Seat(2).SubState, "Call") << "the record before the bad pot stays";
    // From the last case: seat 5 came first in the list and got its delay before the bad second
    // entry stopped the command.
    EXPECT_FLOAT_EQ(Seat(5).TimeDelayGiveLastDeck, 0.1f);
    EXPECT_EQ(Seat(2).Bet, 0) << "a bad stake leaves the seat as it was";
}
