/*
 * Plays the server's turn messages to the table and checks the timer, the betting bar, the stored
 * limits and the cue, then the replies the bar's buttons send. For another seat just the timer
 * starts; for seat 6 the message also carries an offer that decides the buttons and fills the
 * raise limits. Pressing Call, Check or Fold sends the word and hides the buttons, while an open
 * number pad stays until a report for the local seat arrives.
 */
#include "turns/TurnFixture.h"

class TurnStartTest : public TurnFixture {};

TEST_F(TurnStartTest, AnotherSeatsTurnOnlyStartsItsTimer) {
    // A marker value: the message offers 900, so 42 surviving shows that another seat's limits
    // were not stored.
    Table().MaxBetRaise = 42;
    Say("ROOMBETSTART#2#20#1#0#1#500#900#4000#");
    EXPECT_EQ(Gm().LogString, "Turn=2");
    EXPECT_TRUE(Seat(2).IsShowTimer);
    EXPECT_FLOAT_EQ(Seat(2).TimeRemain, 20.f);
    for (const char* b : {"ButtonCall", "ButtonCheck", "ButtonFold", "ButtonRaise", "PanelNumber"})
        EXPECT_FALSE(Shown(b)) << b;
    EXPECT_EQ(Table().MaxBetRaise, 42) << "the offer fields belong to the local player only";
    EXPECT_EQ(Plays("SoundYourTurn"), 0);
}

TEST_F(TurnStartTest, TheOfferDecidesWhichButtonsShow) {
    struct Case {
        int Before; // the call/check field of the turn before, -1 for none
        int Choice;
        int Raise;
        bool Call, Check, RaiseShown;
    };
    const Case cases[] = {
        {-1, 0, 1, false, true, true},
        {-1, 1, 0, true, false, false},
        {1, 2, 1, true, false, true},  // an unknown choice keeps Call as it was
        {0, 2, 0, false, true, false}, // ... and Check
    };
    for (const auto& c : cases) {
        // Each row must start from a closed bar, or the buttons of the row before would pass for a
        // kept choice.
        Table().HideActionBar();
        if (c.Before >= 0) MyTurn(15, c.Before, 1);
        MyTurn(15, c.Choice, c.Raise);
        const std::string what = std::to_string(c.Before) + "/" + std::to_string(c.Choice);
        EXPECT_EQ(Shown("ButtonCall"), c.Call) << what;
        EXPECT_EQ(Shown("ButtonCheck"), c.Check) << what;
        EXPECT_TRUE(Shown("ButtonFold")) << what;
        EXPECT_EQ(Shown("ButtonRaise"), c.RaiseShown) << what;
    }
}

TEST_F(TurnStartTest, NoRaiseOfferClosesAnOpenPad) {
    MyTurn(15, 1, 1);
    Click(Bar("ButtonRaise"));
    ASSERT_TRUE(Shown("PanelNumber"));
    MyTurn(15, 1, 0);
    EXPECT_FALSE(Shown("PanelNumber"));
    EXPECT_FALSE(Shown("ButtonRaise"));
}

TEST_F(TurnStartTest, YourTurnCueOnlyForTheUsualTurnTimes) {
    // Turn times of 20 and 12 sound the cue, 15 and 30 do not, so the time field alone decides it
    // here.
    const std::pair<int, int> cases[] = {{20, 1}, {12, 1}, {15, 0}, {30, 0}};
    for (auto [time, cues] : cases) {
        Fakes().Sound->Plays.clear();
        MyTurn(time);
        EXPECT_EQ(Plays("SoundYourTurn"), cues) << time;
    }
}

TEST_F(TurnStartTest, StoresTheLimitsAndForgetsAPreparedRaise) {
    Gm().MyBet = 555;
    // The highest stake and the chips are both too large for 32 bits, so a narrower field on the
    // way would change them.
    MyTurn(15, 1, 1, 100, 3'000'000'000, 9'000'000'000);
    EXPECT_EQ(Table().MyBet, 100);
    EXPECT_EQ(Seat(MySeat).Bet, 100);
    EXPECT_EQ(Table().MaxBetRaise, 3'000'000'000);
    EXPECT_EQ(Table().MyMoney, 9'000'000'000);
    EXPECT_EQ(Gm().MyBet, 0);
    EXPECT_TRUE(Seat(MySeat).IsShowTimer);
}

TEST_F(TurnStartTest, ABadOfferLeavesTheBarClosed) {
    // Just the last field, the chips, is bad. The timer starts before it is read, but the buttons
    // wait until the whole offer has been read.
    Say("ROOMBETSTART#6#15#1#0#1#100#300#lots#");
    EXPECT_EQ(Gm().LogDebug, "HandleTurnStart()");
    EXPECT_TRUE(Seat(MySeat).IsShowTimer) << "what came before the bad field stays";
    EXPECT_FALSE(Shown("ButtonFold"));
    EXPECT_FALSE(Shown("ButtonCall"));

    Gm().LogDebug.clear();
    Say("ROOMBETSTART#9#15#1#0#1#100#300#1000#");
    EXPECT_EQ(Gm().LogDebug, "HandleTurnStart()");
}

TEST_F(TurnStartTest, CallCheckAndFoldSendTheirWordAndCloseTheBar) {
    const std::pair<const char*, const char*> cases[] = {
        {"ButtonCall", "ROOMTURNACTION#12#3#6#Call#0#"},
        {"ButtonCheck", "ROOMTURNACTION#12#3#6#Check#0#"},
        {"ButtonFold", "ROOMTURNACTION#12#3#6#Fold#0#"},
    };
    for (auto [button, text] : cases) {
        // Check is on the bar only when the choice field is 0; Call needs 1, and Fold shows with
        // either.
        MyTurn(15, std::string(button) == "ButtonCheck" ? 0 : 1, 1);
        Click(Bar("ButtonRaise")); // the pad is open
        Fakes().Sound->Plays.clear();
        Fakes().Sound->Stops.clear();
        Click(Bar(button));
        EXPECT_EQ(Count(text), 1) << button;
        for (const char* b : {"ButtonCall", "ButtonCheck", "ButtonFold", "ButtonRaise"})
            EXPECT_FALSE(Shown(b)) << button << " then " << b;
        EXPECT_TRUE(Shown("PanelNumber")) << "the pad is left to the server's report";
        EXPECT_EQ(Plays("SoundButton"), 1) << button;
        EXPECT_TRUE(WarningStopped()) << button;
        // The local seat's report closes the pad, so the raise click of the next pass opens it
        // again instead of acting on an open pad.
        Say("ROOMTURNACTION#6#Playing#Check#100#900#");
    }
}
