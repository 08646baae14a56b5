/*
 * Plays the end of a hand by feeding the table the server's text messages through Say, then checks
 * money, sounds, events and card positions once the scene clock has advanced. The tests seat
 * players with PlayToTheShowdown, SeatPlayers or Join and go on with a winner, collection,
 * showdown or reset message; Reset and Held build the reset text. A seat number differs from its
 * display place by the offset mRatateAddValue, which brings the local seat to place 4.
 */
#include "hand/HandFixture.h"
#include "seat/PanelWinner.h"

class ShowdownTest : public HandFixture {
  protected:
    // A hand dealt and bet: seats 1, 4 and 6 (the local player at 6).
    void PlayToTheShowdown() {
        SeatPlayers(0, {1, 4, 6}, 6);
        Say(RoomStart({1, 4, 6}, 1'000, 4'000));
        Say(GiveDeck("ROOMGIVEDECK", {1, 4, 6}, 4, "3000"));
        Advance(2.0);
    }

    // The counts are written as given, so they must match the records, and each record brings its
    // own closing #. A leave of "6&1#" with two seats starts
    // ROOMCLEARANDRESET#12#3#2#100#1#6&1#3#20#2#. Without leaves the count has to be passed as 0,
    // because it defaults to 1.
    static std::string Reset(const std::string& leaves, const std::string& seats, int leaveCount = 1,
                             int seatCount = 1) {
        return "ROOMCLEARANDRESET#12#3#2#100#" + std::to_string(leaveCount) + "#" + leaves + "3#20#" +
               std::to_string(seatCount) + "#" + seats;
    }
    // Held(2, "fb-2") gives 2&fb-2&Name2&7&5000&0&Playing&&x&x&x#, with the level in fourth place.
    std::string Held(int s, const std::string& id, int level = 7) {
        return std::to_string(s) + "&" + id + "&Name" + std::to_string(s) + "&" + std::to_string(level) +
               "&5000&0&Playing&&x&x&x#";
    }
};

TEST_F(ShowdownTest, ThePotFliesToTheLocalWinnerAndTheBannerShowsTheGain) {
    PlayToTheShowdown();
    // The banner shows the new money less the money held just before: 6,200 - 5,000 gives +1,200,
    // so the earlier sum is fixed here.
    Seat(6).Money = 5'000;
    Events().clear();
    Say("ROOMGIVEMONEYTOWINNER#6#2#6&6200#1&3800#");
    EXPECT_EQ(Gm().Money, 6'200);
    EXPECT_EQ(Gm().MyPlayerID, 6);
    EXPECT_EQ(Seat(6).Money, 6'200);
    EXPECT_EQ(Seat(1).Money, 3'800);
    ASSERT_TRUE(PanelWinner::reference->IsShowing);
    EXPECT_EQ(PanelWinner::reference->LableMoney->Text(), "+1,200");
    EXPECT_EQ(Plays("SoundWinner"), 1);
    EXPECT_EQ(std::count(Events().begin(), Events().end(), Token("HandBet1K")), 1);
    EXPECT_FALSE(PotShown());
    EXPECT_EQ(PotText(), "0");

    Advance(0.25);
    const auto pot = Tagged("ItemMoneyCenter");
    ASSERT_EQ(pot.size(), 3u) << "the pot's chips keep their tag";
    for (auto* chip : pot)
        EXPECT_TRUE(At(chip, Table().Moneys0[4])) << "the local seat is drawn at the bottom place";
    const auto markers = Tagged("ItemWinner");
    ASSERT_EQ(markers.size(), 1u);
    EXPECT_EQ(markers.front()->Parent(), Table().WinnerPosition[4]);
    EXPECT_TRUE(At(markers.front(), Table().WinnerPosition[4]));
}

TEST_F(ShowdownTest, AnotherSeatsWinHasNoBannerAndTheChipsCueOnly) {
    PlayToTheShowdown();
    // The cue may have played earlier in the hand, so the test compares with this count and not
    // with 1.
    const int cues = Plays("SoundKeepAllMoney");
    Say("ROOMGIVEMONEYTOWINNER#1#2#1&6000#6&4000#");
    EXPECT_FALSE(PanelWinner::reference->IsShowing);
    EXPECT_EQ(Plays("SoundWinner"), 0);
    EXPECT_EQ(Plays("SoundKeepAllMoney"), cues + 1);
    EXPECT_EQ(Gm().Money, 4'000);
    Advance(0.25);
    // Seat 1 is drawn at display position 8 under the offset -2.
    ASSERT_EQ(Tagged("ItemWinner").size(), 1u);
    EXPECT_EQ(Tagged("ItemWinner").front()->Parent(), Table().WinnerPosition[8]);
    for (auto* chip : Tagged("ItemMoneyCenter"))
        EXPECT_TRUE(At(chip, Table().Moneys0[8]));
}

TEST_F(ShowdownTest, TheLocalStakeIsReportedInItsBand) {
    SeatPlayers(0, {2, 6}, 6);
    struct Case {
        int64_t Bet;
        const char* Band;
    };
    // A limit belongs to the band below it: 1,000 is still HandBet1K, 1,001 is already HandBet50K,
    // and 50,000,001 is the first stake above the last limit.
    const Case cases[] = {{1'000, "HandBet1K"},          {1'001, "HandBet50K"},
                          {500'000, "HandBet500K"},      {5'000'000, "HandBet5M"},
                          {10'000'000, "HandBet10M"},    {50'000'000, "HandBet50M"},
                          {50'000'001, "HandBetOver50M"}};
    for (const auto& c : cases) {
        Seat(6).Bet = c.Bet;
        Events().clear();
        Say("ROOMGIVEMONEYTOWINNER#2#1#6&4000#");
        EXPECT_EQ(Events(), std::vector<std::string>{Token(c.Band)}) << c.Bet;
        // Guards the comparison above: a name with an empty token could match an equally empty
        // event.
        EXPECT_FALSE(Token(c.Band).empty()) << c.Band;
    }
}

TEST_F(ShowdownTest, CollectionSendsTheCardsHomeAndClearsThemHalfASecondLater) {
    PlayToTheShowdown();
    // Marks the fold without an action message, so the cards stay where they were dealt and any
    // flight home would show.
    Seat(1).SubState = "Fold";
    const Engine::Vec2 foldedAt = Seat(1).Deck1Prefab.Get()->WorldPosition();
    Say("ROOMGIVEMONEYTOWINNER#6#1#6&7000#");
    Table().LabelGameType2->SetActive(true);
    Say("ROOMKEEPALLDECK#");
    EXPECT_FALSE(Table().LabelGameType2->ActiveSelf());
    Frame();
    EXPECT_TRUE(Tagged("ItemMoneyCenter").empty());
    EXPECT_TRUE(Tagged("ItemWinner").empty());
    // At 0.35 s the cards have landed but still exist; the further 0.2 s below passes the half
    // second after which they are gone.
    Advance(0.35);
    for (int s : {4, 6})
        for (auto* card : {Seat(s).Deck1Prefab.Get(), Seat(s).Deck2Prefab.Get(), Seat(s).Deck3Prefab.Get()}) {
            EXPECT_TRUE(At(card, Table().GirlHand)) << s;
            EXPECT_NEAR(card->Scale().X, 0.4160334f, 1e-4f) << s;
        }
    const Engine::Vec2 now = Seat(1).Deck1Prefab.Get()->WorldPosition();
    EXPECT_NEAR(now.X, foldedAt.X, 0.01f) << "a folded seat's cards are not sent again";
    EXPECT_NEAR(now.Y, foldedAt.Y, 0.01f);
    Advance(0.2);
    EXPECT_TRUE(Tagged("ItemDeckSmall").empty());
    EXPECT_EQ(Table().GameState, 0);
}

TEST_F(ShowdownTest, ShowdownStoresTheHandsAndRefusesAnUnknownFlag) {
    PlayToTheShowdown();
    const std::string rec = "1&1000&Playing&Call&14A&13A&12A&5&9&14&1#";
    for (const char* flag : {"False", "FALSE"}) {
        // Emptied on each pass, so that the second spelling cannot succeed on the value the first
        // one stored.
        Seat(1).Deck1.clear();
        Say(std::string("ROOMSHOWPLAYERDECK#0#") + flag + "#1#" + rec);
        EXPECT_EQ(Seat(1).Deck1, "14A") << flag;
        EXPECT_EQ(Seat(1).CardLevel, 5);
        EXPECT_EQ(Seat(1).CardBigColor, 1);
        EXPECT_FALSE(Seat(1).DeckBig1->ActiveSelf()) << "nothing turns when the hands are not shown";
    }
    // A marker that the record's 14A would overwrite if the hand were stored in spite of the
    // refused flag.
    Seat(1).Deck1 = "2B";
    Gm().LogDebug.clear();
    Say("ROOMSHOWPLAYERDECK#0#maybe#1#" + rec);
    EXPECT_EQ(Gm().LogDebug, "HandleShowPlayerDeck()");
    EXPECT_EQ(Seat(1).Deck1, "2B");
}

TEST_F(ShowdownTest, ResetLeaveCodesForTheLocalSeat) {
    struct Case {
        int Code;
        bool StillSeated;
    };
    for (const Case& c : {Case{0, true}, Case{3, true}, Case{1, false}, Case{2, false}, Case{4, false},
                          Case{5, false}, Case{7, true}}) {
        SeatPlayers(0, {2, 6}, 6);
        // The message carries the leave code and a matching seat record: codes 0, 3 and 7 come
        // with the player still on seat 6, the others with an empty seat.
        const std::string seat6 = c.StillSeated ? Held(6, Me()) : "6&x&&0&0&0&&&x&x&x#";
        Say(Reset("6&" + std::to_string(c.Code) + "#", Held(2, "fb-2") + seat6, 1, 2));
        EXPECT_EQ(Gm().LogDebug, "") << c.Code;
        EXPECT_EQ(Gm().MyPlayerID, c.StillSeated ? 6 : -1) << c.Code;
        EXPECT_EQ(Table().mRatateAddValue, c.StillSeated ? -2 : 0) << c.Code;
        EXPECT_EQ(Table().EmoButton->ActiveSelf(), c.StillSeated) << c.Code;
        EXPECT_EQ(Table().RoomID, 12);
        EXPECT_EQ(Table().LabelDetail->Text(), " #12 : " + Table().RoomName + " [ 3/9 ] : 20");
        Say("BACKTOLOBBY#3#");
        Advance(2.1);
    }
}

TEST_F(ShowdownTest, ResetTurnsASeatDrawnAwayFromTheBottomPlace) {
    // A return after a lost connection: seated at 7, drawn unturned.
    Join(0, 100, "RoomGamePlay", {SeatRec(2, "fb-2"), SeatRec(7, Me())});
    ASSERT_EQ(Table().mRatateAddValue, 0);
    Say(Reset("", Held(2, "fb-2") + Held(7, Me()), 0, 2));
    EXPECT_FALSE(Gm().WaitForRotate);
    // Seat 7 has to reach place 4, hence 4 - 7 = -3. Seat 2 then comes to -1, which wraps over the
    // nine places to 8.
    EXPECT_EQ(Table().mRatateAddValue, -3);
    Advance(0.65);
    EXPECT_TRUE(SeatIsAt(7, 4));
    EXPECT_TRUE(SeatIsAt(2, 8));

    // Now at the bottom place: the next reset leaves the seats where they are.
    Say(Reset("", Held(7, Me()), 0, 1));
    EXPECT_EQ(Table().mRatateAddValue, -3);
    Advance(0.65);
    EXPECT_TRUE(SeatIsAt(7, 4));
}

TEST_F(ShowdownTest, ABadResetRecordKeepsTheEarlierSeatsAndDoesNotTurn) {
    Join(0, 100, "RoomGamePlay", {SeatRec(2, "fb-2"), SeatRec(7, Me())});
    Events().clear();
    // Seat 2's record is good and is stored before seat 7's fails on the word "lots" where a
    // number belongs. The bad record also claims level 2, and still no event may be reported.
    Say(Reset("", Held(2, "fb-two", 1) + "7&" + Me() + "&Me&2&lots&0&Playing&&x&x&x#", 0, 2));
    EXPECT_EQ(Gm().LogDebug, "HandleClearAndReset()");
    EXPECT_EQ(Seat(2).FacebookID, "fb-two");
    EXPECT_EQ(Table().mRatateAddValue, 0);
    EXPECT_TRUE(Events().empty());
}

TEST_F(ShowdownTest, ReachingLevelTwoIsReportedOnce) {
    Join(0, 100, "RoomGamePlay", {SeatRec(4, Me())});
    // Starts below level 2, so the first reset crosses it and the second finds it already reached.
    Seat(4).Level = 1;
    Events().clear();
    Say(Reset("", Held(4, Me(), 2), 0, 1));
    Say(Reset("", Held(4, Me(), 2), 0, 1));
    EXPECT_EQ(Events(), std::vector<std::string>{Token("LevelTwo")});
}

TEST_F(ShowdownTest, SpecialPlayNoticeHidesItselfAfterThreeSeconds) {
    SeatPlayers(0, {2, 6}, 6);
    Say("ROOMSPECIALPLAY#");
    EXPECT_TRUE(Table().PanelSpecialPlay->ActiveSelf());
    Advance(3.1);
    EXPECT_FALSE(Table().PanelSpecialPlay->ActiveSelf());
}
