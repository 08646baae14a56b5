// The table's newer controls and what they show: the one-card show-my-card
// button, the game master's buttons, the amount on the Call button, the
// one-card pad's warning, the seconds of the local timer, the gain beside
// another winner's marker, the level-up celebration and the player panel for
// guests.
#include "engine/Scene.h"
#include "social/PanelPlayerInfo.h"
#include "table/TableFixture.h"

#include <string>

class TableControlsTest : public TableFixture {
  protected:
    // Gives null both when the path finds nothing and when the node there is not a label.
    Engine::Label* LabelAt(const std::string& path) { return dynamic_cast<Engine::Label*>(Find(path)); }
    // Seats the local player in seat 4 with 40,000 chips and another player in seat 2. The room
    // class picks the kind of table: 11 in the one-card tests, 3 in the others. It also comes back
    // as a field in the messages the client sends.
    void SeatedIn(int roomClass) {
        Join(roomClass, 100, "WaitPlayer", {SeatRec(4, Me(), 40'000), SeatRec(2, "fb-2")});
        ASSERT_EQ(Gm().MyPlayerID, 4);
    }
};

TEST_F(TableControlsTest, TheTablesShowButtonFollowsTheSeatsAndAsksTheServer) {
    SeatedIn(11);
    Frame();
    EXPECT_FALSE(Active("DialogGame/ButtonOpen1Deck"));
    Say("ROOMOPENOWN1DECK#4#Playing##");
    Advance(0.1);
    ASSERT_TRUE(Active("DialogGame/ButtonOpen1Deck")) << "shown with the seat's own show button";
    Click("DialogGame/ButtonOpen1Deck");
    // The fields are room 12, class 11 and the local seat 4. Matching by prefix leaves whatever
    // follows them open.
    EXPECT_EQ(SentStartingWith("ROOMSHOW1DECK#12#11#4#"), 1);
    Say("ROOMSHOW1DECK#4#14A#");
    Frame();
    EXPECT_FALSE(Active("DialogGame/ButtonOpen1Deck")) << "hidden with it";
}

TEST_F(TableControlsTest, GameMasterButtonsOnlyForAGameMasterAndTheirSends) {
    SeatedIn(3);
    Frame();
    EXPECT_FALSE(Find("DialogGame/PanelGM")->ActiveSelf());
    // The flag is set after the join, so the panel has to follow it from frame to frame and not
    // just when the table opens.
    Gm().IsGM = true;
    Frame();
    ASSERT_TRUE(Active("DialogGame/PanelGM"));
    Click("DialogGame/PanelGM/ButtonGMResult");
    Click("DialogGame/PanelGM/ButtonGMInRoomOn");
    Click("DialogGame/PanelGM/ButtonGMInRoomOff");
    EXPECT_EQ(SentStartingWith("GMRESULT#12#3#"), 1);
    // The two switch buttons send the same word and differ in the last checked field: 1 for on, 0
    // for off.
    EXPECT_EQ(SentStartingWith("GMTOOLOK#12#3#1#"), 1);
    EXPECT_EQ(SentStartingWith("GMTOOLOK#12#3#0#"), 1);
    // The answer is shown to the game master.
    Say("GMRESULT#12#3#WaitPlayer#2#0#1#");
    Frame();
    // The reply is shown whole and unparsed, down to the closing "#".
    EXPECT_EQ(LabelAt("DialogGame/PanelGM/LabelGM")->Text(), "GMRESULT#12#3#WaitPlayer#2#0#1#");
}

TEST_F(TableControlsTest, TheCallButtonSaysHowMuchACallPutsIn) {
    SeatedIn(3);
    struct Case {
        std::string Turn;
        std::string Shown; // "" when the amount is hidden
    };
    // The last three numbers of a turn are the stake so far, the highest stake and the chips left.
    // The first case gives 1500 - 200 = 1,300; the second would need 90,000 but is capped at the
    // 3,000 left. The check comes last, so it also has to hide an amount shown before.
    const Case cases[] = {
        {"ROOMBETSTART#4#20#1#0#1#200#1500#40000#", "1,300"},
        {"ROOMBETSTART#4#20#1#0#1#0#90000#3000#", "3,000"}, // at most the chips left
        {"ROOMBETSTART#4#20#0#0#1#500#500#40000#", ""},     // a check costs nothing
    };
    for (const auto& c : cases) {
        Say(c.Turn);
        auto* amount = Table().LabelCallAmount;
        EXPECT_EQ(amount->ActiveSelf(), !c.Shown.empty()) << c.Turn;
        // The text is compared just while the label shows; what a hidden label holds does not
        // matter.
        if (!c.Shown.empty()) {
            EXPECT_EQ(amount->Text(), c.Shown) << c.Turn;
        }
    }
}

TEST_F(TableControlsTest, TheOneCardPadWarnsWhenTheDoubledStakeTakesEveryChip) {
    SeatedIn(11);
    Say("ROOMOPENOWN1DECK#4#Playing##");
    Say("ROOMBETSTART#4#20#0#0#1#0#0#10000#"); // 10,000 chips left, nothing to call
    Click("DialogGame/ActionBar/ButtonRaise");
    auto* warning = Find("DialogGame/ActionBar/PanelNumber/PanelAllIn");
    ASSERT_NE(warning, nullptr);
    // Adds one chip of the given value to the amount on the pad.
    auto press = [&](int chip) {
        Click("DialogGame/ActionBar/PanelNumber/ChipPanel/ChipsSmall/ButtonChip" + std::to_string(chip));
    };
    press(1000);
    EXPECT_FALSE(warning->ActiveSelf()) << "2,000 of 10,000";
    press(1000);
    press(1000);
    press(1000);
    EXPECT_FALSE(warning->ActiveSelf()) << "8,000 of 10,000";
    // The fifth press makes 5,000, and doubled that equals the 10,000 left, so the warning starts
    // at equality and not first above it.
    press(1000);
    EXPECT_TRUE(warning->ActiveSelf()) << "twice 5,000 is every chip";
    // Once the card is shown nothing is doubled.
    Say("ROOMSHOW1DECK#4#9C#");
    // Another chip changes the amount, so this covers a stake entered after the card was shown as
    // well as the one before.
    press(100);
    EXPECT_FALSE(warning->ActiveSelf());
}

TEST_F(TableControlsTest, TheLocalTimerCountsItsSecondsAndOthersDoNot) {
    SeatedIn(3);
    // Another seat's turn is announced with the seat and its time alone, without the betting
    // fields of the local player's turn.
    Say("ROOMBETSTART#2#12#");
    EXPECT_FALSE(Seat(2).TimeLeft->ActiveSelf()) << "another seat's turn";
    Say("ROOMBETSTART#4#20#1#0#1#0#100#40000#");
    ASSERT_TRUE(Seat(4).TimeLeft->ActiveSelf());
    EXPECT_EQ(Seat(4).LabelTime->Text(), "20");
    // 20 - 5.5 leaves 14.5 seconds, shown as 15 and not cut down to 14.
    Advance(5.5);
    EXPECT_EQ(Seat(4).LabelTime->Text(), "15");
    Say("ROOMTURNACTION#4#Playing#Call#100#39900#");
    EXPECT_FALSE(Seat(4).TimeLeft->ActiveSelf()) << "the turn ended";
}

TEST_F(TableControlsTest, AnotherWinnersGainStandsBesideItsMarker) {
    SeatedIn(3);
    // Searches the scene anew at each call, because the gain labels come and go with the markers.
    auto gains = [&] { return mScene->FindAllWithTag(DialogGame::WinnerGainTag); };
    // The message gives the chips after the win, not the gain. Seat 2 sat down with 5,000 and now
    // has 7,500, which makes the +2,500 expected below.
    Say("ROOMGIVEMONEYTOWINNER#2#2#2&7500#4&39000#");
    auto shown = gains();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]->Parent(), Seat(2).GetNode()) << "on the winner's seat, over its plate";
    EXPECT_EQ(static_cast<Engine::Label*>(shown[0]->Find("LabelAmount"))->Text(), "+2,500");
    // It goes with the marker; the player's own win has the banner instead.
    Say("ROOMKEEPALLDECK#");
    Frame();
    EXPECT_TRUE(gains().empty());
    // Now the local seat 4 wins, rising from 39,000 to 41,000, and still gets no gain label.
    Say("ROOMGIVEMONEYTOWINNER#4#2#2&7000#4&41000#");
    EXPECT_TRUE(gains().empty());
    EXPECT_EQ(mScene->FindAllWithTag("ItemWinner").size(), 1u) << "the marker alone";
}

TEST_F(TableControlsTest, ARisingLevelIsCelebratedBriefly) {
    SeatedIn(3);
    // Rebuilds the table's reset message with a new level for the local seat. Seat 2 stays at
    // level 7, so a celebration can come from the local player's change alone.
    auto reset = [&](int level) {
        Say("ROOMCLEARANDRESET#12#3#2#100#0#2#2#2#4&" + Me() + "&Me&" + std::to_string(level) +
            "&40000&0&Wait&&x&x&x#2&fb-2&Two&7&5000&0&Wait&&x&x&x#");
    };
    reset(7); // the join said level 7
    EXPECT_FALSE(Table().PanelLevelUp->ActiveSelf());
    reset(8);
    ASSERT_TRUE(Table().PanelLevelUp->ActiveSelf());
    EXPECT_EQ(Table().LabelLevelUp->Text(), "8");
    // The margin of 0.2 seconds takes the clock just past the display time.
    Advance(DialogGame::LevelUpTime + 0.2);
    EXPECT_FALSE(Table().PanelLevelUp->ActiveSelf());
}

TEST_F(TableControlsTest, AGuestSeesWhoSitsThereButNoGifts) {
    SeatedIn(3);
    Click("DialogGame/Seats/ItemPlayer2/Picture");
    ASSERT_TRUE(PanelPlayerInfo::reference->IsShowing);
    EXPECT_EQ(PanelPlayerInfo::reference->LabelName->Text(), "Name2");
    // The gift row is still found while hidden, so its own active flag is read; the guest label
    // stands in for it.
    EXPECT_FALSE(Find("PanelPlayerInfo/Box/GiftRow")->ActiveSelf());
    EXPECT_TRUE(PanelPlayerInfo::reference->LabelGuestGifts->ActiveSelf());
}

TEST_F(TableControlsTest, TheLocalSeatsRecordsKeepTheSessionsMoney) {
    SeatedIn(3);
    EXPECT_EQ(Gm().Money, 40'000);
    // The last field is the seat's chips after the action, and it replaces the session's money
    // instead of being subtracted from it.
    Say("ROOMTURNACTION#4#Playing#Call#1000#39000#");
    EXPECT_EQ(Gm().Money, 39'000);
    Say("ROOMTURNACTION#2#Playing#Call#1000#4000#");
    EXPECT_EQ(Gm().Money, 39'000) << "another seat's chips are not the player's";
}
