/*
 * Checks how stakes become chips on the table, how they reach the pot and when the pot's figure
 * appears. Tests seat players through HandFixture, then either send server messages with Say or
 * call the table directly, and step time with Advance. Chips are found by scene tag: ItemMoney for
 * a stake lying before a seat, ItemMoneyCenter for one bound for the pot. Seats are numbered by
 * the server, while bet labels and places go by display position, which depends on where the local
 * player sits.
 */
#include "hand/HandFixture.h"

class ChipsTest : public HandFixture {
  protected:
    // Gives null both for no chip and for several, so a non-null result proves there is exactly
    // one.
    Engine::Node* OnlyChip(const std::string& tag) {
        auto chips = Tagged(tag);
        return chips.size() == 1 ? chips.front() : nullptr;
    }
};

TEST_F(ChipsTest, ARoundWithoutTheLocalPlayerTurnsBackAndStillStakesEveryOccupiedSeat) {
    SeatPlayers(0, {1, 4, 6}, 6);
    ASSERT_TRUE(Table().EmoButton->ActiveSelf());
    // The message lists no seats, so the local player is not in the round and the turn made for
    // seat 6 is undone. The chips still number three, since they follow the occupied seats and not
    // the list.
    Say("ROOMSTART#0#");
    EXPECT_EQ(Gm().MyPlayerID, -1);
    EXPECT_EQ(Table().mRatateAddValue, 0);
    EXPECT_TRUE(Table().IsRotating);
    EXPECT_FALSE(Table().EmoButton->ActiveSelf());
    EXPECT_FALSE(Table().TickerButton->ActiveSelf());
    EXPECT_EQ(Tagged("ItemMoney").size(), 3u) << "one chip per occupied seat, whatever its state";
    Advance(1.0);
    for (int s : {1, 4, 6})
        EXPECT_TRUE(SeatIsAt(s, s)) << s;
}

TEST_F(ChipsTest, ExactlyTwoOccupiedSeatsReportOneEvent) {
    struct Case {
        std::vector<int> Seats;
        size_t Reported;
    };
    for (const Case& c : {Case{{2, 5}, 1}, Case{{1, 2, 5}, 0}}) {
        SeatPlayers(0, c.Seats, -1);
        // Drops whatever seating the players reported, so only the round start is counted.
        Events().clear();
        Say(RoomStart(c.Seats));
        EXPECT_EQ(std::count(Events().begin(), Events().end(), Token("HandTwoPlayers")),
                  static_cast<long>(c.Reported))
            << c.Seats.size();
        // Leaves the room so the next case can join afresh with other seats.
        Say("BACKTOLOBBY#3#");
    }
}

TEST_F(ChipsTest, ACallSlidesAChipToTheSeatsPlaceAtItsDisplayPosition) {
    SeatPlayers(0, {4, 6}, 6);
    // With the local player on seat 6 the seats turn by -2, so seat 4 shows at position 4 - 2 = 2.
    // That is why index 2 is used below.
    ASSERT_EQ(Table().mRatateAddValue, -2);
    Table().RaiseOrCallMoney(4, 200, 0);
    Frame();
    Engine::Node* chip = OnlyChip("ItemMoney");
    ASSERT_NE(chip, nullptr);
    EXPECT_EQ(chip->Parent(), Seat(4).GetNode());
    Advance(0.12);
    EXPECT_TRUE(At(chip, Table().Moneys1[2]));
    // A second stake adds a chip, but the label shows the latest figure, 300, and not the sum of
    // 500.
    Table().RaiseOrCallMoney(4, 300, 0);
    Advance(0.12);
    EXPECT_EQ(Tagged("ItemMoney").size(), 2u);
    EXPECT_EQ(Table().LabelMoney[2]->Text(), "300");
    EXPECT_TRUE(Table().PanelMoney[2]->ActiveSelf());

    // An empty seat and a seat outside the table draw nothing.
    Gm().LogDebug.clear();
    // Seat 0 is empty and is passed over silently; seat 9 is past the last seat, 8, and leaves the
    // method's name in LogDebug.
    Table().RaiseOrCallMoney(0, 500, 0);
    EXPECT_EQ(Gm().LogDebug, "");
    Table().RaiseOrCallMoney(9, 500, 0);
    EXPECT_EQ(Gm().LogDebug, "RaiseOrCallMoney()");
    EXPECT_EQ(Tagged("ItemMoney").size(), 2u);
}

TEST_F(ChipsTest, ADoubledStakeGoesToThePotAndThePotReadsItHalfASecondLater) {
    SeatPlayers(11, {2, 5}, 5);
    // Set by hand because the pot's text is read from this total and not from the 400 staked.
    Table().BetSum = 1'200;
    Table().RaiseOrCallMoney(2, 400, 1);
    Frame();
    EXPECT_EQ(Tagged("ItemMoney").size(), 1u);
    Engine::Node* doubled = OnlyChip("ItemMoneyCenter");
    ASSERT_NE(doubled, nullptr);
    EXPECT_FALSE(PotShown());
    Advance(0.3);
    EXPECT_TRUE(At(doubled, Table().MoneysCenter));
    EXPECT_FALSE(PotShown()) << "not before half a second";
    // Brings the time to 0.3 + 0.25 = 0.55 s, just past the half second.
    Advance(0.25);
    EXPECT_TRUE(PotShown());
    EXPECT_EQ(PotText(), "1,200");
}

TEST_F(ChipsTest, CloseOfBettingWithNoChipsStillClearsTheBetsAndShowsThePot) {
    SeatPlayers(0, {2, 5}, 5);
    // Panel and label are filled by hand so that there is a bet to clear but no chip to move.
    // Without chips the sweep makes no sound.
    Table().PanelMoney[3]->SetActive(true);
    Table().LabelMoney[3]->SetText("900");
    Table().BetKeepFinalMoney(1'800);
    EXPECT_FALSE(Table().PanelMoney[3]->ActiveSelf());
    EXPECT_EQ(Table().LabelMoney[3]->Text(), "");
    EXPECT_TRUE(PotShown());
    EXPECT_EQ(PotText(), "1,800");
    EXPECT_EQ(Plays("SoundKeepAllMoney"), 0);
}

TEST_F(ChipsTest, EnteringAHandUnderWayShowsItsPotAfterASecondAndAHalf) {
    struct Case {
        const char* State;
        int64_t Pot;
        bool Drawn;
    };
    for (const Case& c : {Case{"RoomGamePlay", 5'000, true}, Case{"WaitPlayer", 5'000, false},
                          Case{"RoomGamePlay", 0, false}}) {
        Say("ROOMJOIN#1#12#0#2#100#2#20#" + std::to_string(c.Pot) + "#" + c.State + "#0#");
        // 1.4 s and then 0.2 s more fall on either side of the 1.5 s delay. The pot is drawn only
        // when the hand is being played and the amount is above zero.
        Advance(1.4);
        EXPECT_FALSE(PotShown()) << c.State;
        Advance(0.2);
        EXPECT_EQ(PotShown(), c.Drawn) << c.State << " " << c.Pot;
        Engine::Node* chip = OnlyChip("ItemMoneyCenter");
        EXPECT_EQ(chip != nullptr, c.Drawn) << c.State << " " << c.Pot;
        if (chip) {
            EXPECT_TRUE(At(chip, Table().MoneysCenter));
            EXPECT_EQ(chip->Parent(), Table().GirlHand);
            EXPECT_EQ(PotText(), "5,000");
        }
        Say("BACKTOLOBBY#3#");
    }
}

TEST_F(ChipsTest, LeavingMidHandTakesChipsAndCardsOffTheTable) {
    SeatPlayers(0, {2, 5}, 5);
    Say(RoomStart({2, 5}));
    Say(GiveDeck("ROOMGIVEDECK", {2, 5}, 2, "200"));
    // Made after the sweep, so a chip lies before a seat while cards are also on the table; the
    // clearing has to take both.
    Table().RaiseOrCallMoney(2, 300, 0);
    Advance(1.5);
    ASSERT_FALSE(Tagged("ItemDeckSmall").empty());
    Table().ClearItemDeckSmall();
    Frame();
    for (const char* tag : {"ItemMoney", "ItemDeckSmall", "ItemMoneyCenter"})
        EXPECT_TRUE(Tagged(tag).empty()) << tag;
    EXPECT_EQ(PotText(), "200") << "the labels stay until the table closes";
}
