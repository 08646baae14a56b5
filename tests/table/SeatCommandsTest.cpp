/*
 * Feeds server messages to the table and checks the seats, notices, labels and reply frames that
 * follow. SeatCommandsTest covers joining, sitting, standing and leaving, along with the buttons
 * that ask for them; ReEntryTest covers the message that restores a player's profile and, in one
 * form, the table. Say() delivers a message whose effect is read from the shared table and game
 * state, where MyPlayerID is -1 for a player without a seat and a FacebookID of "x" marks an empty
 * seat. Button requests leave after a short delay and notices and turning seats run on the clock,
 * so the tests step time with Advance().
 */
#include "lobby/DialogRoom.h"
#include "lobby/DialogTopBar.h"
#include "platform/Settings.h"
#include "core/GameSound.h"
#include "table/TableButtons.h"
#include "table/TableFixture.h"

class SeatCommandsTest : public TableFixture {
  protected:
    // Counts over the whole test, so callers take the number first and compare against it later.
    int ButtonCues() {
        int n = 0;
        for (const auto& p : Fakes().Sound->Plays)
            if (p.Clip == "SoundButton") ++n;
        return n;
    }
};

TEST_F(SeatCommandsTest, JoinOpensTheTableWithTheRoomAndItsSeats) {
    Open(DialogTopBar::reference);
    Join(3, 1'000, "WaitPlayer", {SeatRec(2, "fb-2"), SeatRec(6, Me())});
    auto& t = Table();
    EXPECT_TRUE(t.IsShowing);
    EXPECT_FALSE(DialogTopBar::reference->IsShowing);
    EXPECT_EQ(t.RoomID, 12);
    EXPECT_EQ(t.RoomLevel, 3);
    // Room class 3 takes its name from index 2.
    EXPECT_EQ(t.RoomName, GameLanguage::reference->RoomName[2]);
    EXPECT_EQ(t.MinBet, 1'000);
    // "2/9" is two taken seats of nine, matching the two records passed to Join.
    EXPECT_EQ(t.LabelDetail->Text(), " #12 : " + t.RoomName + " [ 2/9 ] : 20");
    EXPECT_EQ(Seat(2).FacebookID, "fb-2");
    EXPECT_EQ(Seat(2).LabelName->Text(), "Name2");
    EXPECT_EQ(Seat(6).FacebookID, Me());
    EXPECT_EQ(Gm().MyPlayerID, 6);
    EXPECT_TRUE(t.EmoButton->ActiveSelf());
    EXPECT_EQ(Seat(0).FacebookID, "x");
    EXPECT_FALSE(Seat(0).Picture->ActiveSelf());
}

// The second join names neither seat 3 nor seat 5, so what they held must be cleared by the table
// and not by a new record.
TEST_F(SeatCommandsTest, JoiningAnotherRoomEmptiesTheSeatsOfTheLastOne) {
    Join(0, 100, "WaitPlayer", {SeatRec(3, Me()), SeatRec(5, "fb-5")});
    Say("BACKTOLOBBY#3#");
    Join(0, 100, "WaitPlayer", {SeatRec(1, "fb-1")});
    EXPECT_EQ(Seat(3).FacebookID, "x");
    EXPECT_EQ(Seat(5).FacebookID, "x");
    EXPECT_EQ(Seat(5).LabelName->Text(), "");
    EXPECT_EQ(Table().CheckPlaying(), -1) << "the player may sit again";
}

// Each message carries one field that is no number or is out of range, such as seat 9 where seats
// run from 0 to 8. The handler stops there and leaves its own name in LogDebug.
TEST_F(SeatCommandsTest, BadFieldsStopTheCommandAndAreReported) {
    struct Case {
        const char* Text;
        const char* Tag;
    };
    const Case cases[] = {
        {"ROOMJOIN#x#12#0#2#100#0#0#0#WaitPlayer#0#", "HandleRoomJoin()"},
        {"ROOMJOIN#1#12#0#999#100#0#0#0#WaitPlayer#0#", "HandleRoomJoin()"},
        {"SIT#1#3#WaitPlayer#9#fb#N#1#100#0#Playing##", "HandleSit()"},
        {"SIT#1#3#WaitPlayer#-1#fb#N#1#100#0#Playing##", "HandleSit()"},
        {"SIT#1#3#WaitPlayer#2#fb#N#1#lots#0#Playing##", "HandleSit()"},
        {"STAND#1#two#", "HandleStand()"},
        {"BACKTOLOBBY#1#3#4#12#fb#N#1#100#0#Playing##", "HandleBackToLobby()"},
        {"PLAYERCOUNT#many#", "HandlePlayerCount()"},
        {"USERALLINFO#2#id#0#0#5#100#100#0#0#0#0#0#12#0#2#100#1#1#0#WaitPlayer#1#11&fb&N&1&1&0&P&&x&x&x#",
         "HandleUserAllInfo()"},
    };
    for (const auto& c : cases) {
        // Cleared for each case, since several share a tag and an old one would otherwise pass for
        // a new report.
        Gm().LogDebug.clear();
        Say(c.Text);
        EXPECT_EQ(Gm().LogDebug, c.Tag) << c.Text;
    }
    // The join that failed on its first field never opened the table; nothing
    // was stored from the bad seat records.
    for (int s = 1; s < 9; ++s)
        EXPECT_EQ(Seat(s).FacebookID, "x") << s;
    // The record with "lots" as its chips named seat 2 and had a good id ahead of the bad field.
    // The seat still shows "x" and no money, so a record is stored only once it has been read
    // whole.
    EXPECT_EQ(Seat(2).Money, 0);
}

TEST_F(SeatCommandsTest, AJoinWithABadFirstFieldDoesNotOpenTheTable) {
    Say("ROOMJOIN#one#12#0#2#100#0#0#0#WaitPlayer#0#");
    EXPECT_FALSE(Table().IsShowing);
    EXPECT_EQ(Gm().LogDebug, "HandleRoomJoin()");
}

// Each refusal code is run to its end before the next, so a notice is seen coming up and going
// away by itself. It is still up at 2.9 seconds and gone at 3.1.
TEST_F(SeatCommandsTest, SitRefusalsShowTheirNoticeForThreeSeconds) {
    Join(0, 100, "WaitPlayer", {});
    auto& t = Table();
    const std::pair<int, Engine::Node*> cases[] = {{3, t.PanelMoneyError},
                                                   {4, t.PanelMoneyOver},
                                                   {5, t.PanelLevelOver},
                                                   {6, t.PanelIpFull},
                                                   {99, t.PanelPlayerFull}};
    for (const auto& [code, notice] : cases) {
        Say("SIT#" + std::to_string(code) + "#");
        EXPECT_TRUE(notice->ActiveInHierarchy()) << code;
        Advance(2.9);
        EXPECT_TRUE(notice->ActiveSelf()) << code;
        Advance(0.2);
        EXPECT_FALSE(notice->ActiveSelf()) << code;
        EXPECT_EQ(Gm().MyPlayerID, -1);
    }
    // Code 2 brings up none of these notices and is no error either, which the empty LogDebug
    // shows.
    Say("SIT#2#");
    for (const auto& [code, notice] : cases)
        EXPECT_FALSE(notice->ActiveSelf()) << code;
    EXPECT_TRUE(Gm().LogDebug.empty());
}

// The room state in the message decides when the seats turn: with RoomGameStart the turn is only
// noted in WaitForRotate, with WaitPlayer it begins at once.
TEST_F(SeatCommandsTest, SittingDownTurnsTheSeatsAtOnceOrAfterTheHand) {
    Join(0, 100, "WaitPlayer", {});
    Say("SIT#1#1#RoomGameStart#" + ShortSeat(1, Me()));
    EXPECT_EQ(Gm().MyPlayerID, 1);
    EXPECT_TRUE(Gm().WaitForRotate);
    EXPECT_EQ(Table().mRatateAddValue, 0);
    EXPECT_TRUE(Table().EmoButton->ActiveSelf());

    // The player is unseated by hand, so the second SIT meets the same starting point as the
    // first.
    Gm().MyPlayerID = -1;
    Seat(1).FacebookID = "x";
    Say("SIT#1#1#WaitPlayer#" + ShortSeat(1, Me()));
    EXPECT_FALSE(Gm().WaitForRotate);
    // Seat 1 has to reach place 4, the bottom of the table, so the offset is 3: 1 + 3 = 4.
    EXPECT_EQ(Table().mRatateAddValue, 3);
    Advance(0.7);
    EXPECT_TRUE(SeatIsAt(1, 4));
    EXPECT_EQ(Table().LabelDetail->Text().find("[ 1/9 ]") != std::string::npos, true);
}

// With the local player on seat 4, news about seat 7 must neither change MyPlayerID nor set the
// seats turning.
TEST_F(SeatCommandsTest, AnotherPlayerSittingOrStandingLeavesTheLocalSeatAlone) {
    Join(0, 100, "WaitPlayer", {SeatRec(4, Me())});
    Say("SIT#1#2#WaitPlayer#" + ShortSeat(7, "fb-7"));
    EXPECT_EQ(Seat(7).LabelName->Text(), "Name7");
    Say("STAND#1#1#" + EmptySeat(7));
    EXPECT_EQ(Gm().MyPlayerID, 4);
    EXPECT_EQ(Seat(7).FacebookID, "x");
    EXPECT_FALSE(Table().IsRotating);
}

TEST_F(SeatCommandsTest, StandingUpTurnsTheSeatsBack) {
    Join(0, 100, "WaitPlayer", {});
    Say("SIT#1#1#WaitPlayer#" + ShortSeat(2, Me()));
    // Gives the first turn time to run before the message that turns the seats back.
    Advance(0.5);
    Say("STAND#1#0#" + EmptySeat(2));
    // The seat is given up as soon as the message arrives, while the seats are still on their way
    // back.
    EXPECT_EQ(Gm().MyPlayerID, -1);
    EXPECT_TRUE(Table().IsRotating);
    EXPECT_FALSE(Table().EmoButton->ActiveSelf());
    Advance(0.5);
    // Without the offset a seat stands at the place of its own number.
    EXPECT_TRUE(SeatIsAt(2, 2));

    Say("STAND#2#");
    EXPECT_TRUE(Table().PanelWait->ActiveSelf());
}

// MyPlayerID is cleared at once, but the table stays up for about two seconds: it is still showing
// after 1.5 and closed after 2.1, with the top bar back.
TEST_F(SeatCommandsTest, LeavingFromASeatWaitsForTheTurnBackThenShowsTheRoomList) {
    Join(0, 100, "WaitPlayer", {});
    Say("SIT#1#1#WaitPlayer#" + ShortSeat(0, Me()));
    Advance(1.0);
    Say("BACKTOLOBBY#5#");
    EXPECT_TRUE(Gm().RequestExitRoom);
    EXPECT_EQ(Gm().MyPlayerID, -1);
    Advance(1.5);
    EXPECT_TRUE(Table().IsShowing);
    Advance(0.6);
    EXPECT_FALSE(Table().IsShowing);
    EXPECT_TRUE(DialogTopBar::reference->IsShowing);
}

// The codes run in one room, and code 3 comes last because it closes the table. It also has to
// clear the PanelWait notice that code 2 put up.
TEST_F(SeatCommandsTest, LeaveCodesOfTheReply) {
    Join(0, 100, "WaitPlayer", {SeatRec(3, "fb-3")});
    Say("BACKTOLOBBY#1#0#9#" + EmptySeat(3));
    EXPECT_EQ(Seat(3).FacebookID, "x");
    EXPECT_EQ(Table().UserCount, 9);
    // Code 4 carries only the two counts: 2 taken seats and 15 users, both shown in the label.
    Say("BACKTOLOBBY#4#2#15#");
    EXPECT_EQ(Table().LabelDetail->Text(), " #12 : " + Table().RoomName + " [ 2/9 ] : 15");
    Say("PLAYERCOUNT#31#");
    EXPECT_EQ(Table().UserCount, 31);
    Say("BACKTOLOBBY#2#");
    EXPECT_TRUE(Table().PanelWait->ActiveSelf());
    Say("BACKTOLOBBY#7#");
    EXPECT_TRUE(Table().IsShowing);
    Say("BACKTOLOBBY#3#");
    EXPECT_FALSE(Table().IsShowing);
    EXPECT_FALSE(Table().PanelWait->ActiveSelf()) << "cleared with the room";
}

// The chips must exceed the stake: with a stake of 1,000, having 1,000 hides the buttons and 1,001
// shows them on free seats.
TEST_F(SeatCommandsTest, SitButtonsNeedMoreChipsThanTheStake) {
    Join(0, 1'000, "WaitPlayer", {SeatRec(0, "fb-0")});
    Gm().Money = 1'000;
    // Money is set directly, and the buttons follow it when a frame runs.
    Frame();
    for (int s = 0; s < 9; ++s)
        EXPECT_FALSE(Seat(s).ButtonSit->ActiveSelf()) << s;
    // Calls the handler past the hidden button, so the handler has to make the chip check as well.
    Table().OnClickSit(3);
    Advance(0.5);
    EXPECT_EQ(SentStartingWith("SITPOSITION#"), 0);

    Gm().Money = 1'001;
    Frame();
    EXPECT_FALSE(Seat(0).ButtonSit->ActiveSelf());
    EXPECT_TRUE(Seat(3).ButtonSit->ActiveInHierarchy());
    Click("DialogGame/Seats/ItemPlayer3/ButtonSit");
    Click("DialogGame/Seats/ItemPlayer3/ButtonSit/Plate"); // the green plate under the seat
    Advance(0.2);
    EXPECT_EQ(SentStartingWith("SITPOSITION#"), 0) << "a quarter of a second later";
    Advance(0.1);
    // The button and its plate each send a request, and the second click does not replace the
    // first, hence 2.
    EXPECT_EQ(Count("SITPOSITION#12#0#3#"), 2);

    Click("DialogGame/ButtonSitNow");
    Advance(0.3);
    // This request names no seat, unlike SITPOSITION, whose last field is the seat clicked.
    EXPECT_EQ(Count("SIT#12#0#"), 1);
}

TEST_F(SeatCommandsTest, SeatedPlayersSeeTheStandButtonInsteadOfSitButtons) {
    Join(0, 100, "WaitPlayer", {SeatRec(5, Me())});
    for (int s = 0; s < 9; ++s)
        EXPECT_FALSE(Seat(s).ButtonSit->ActiveSelf()) << s;
    EXPECT_TRUE(Table().ButtonStand->ActiveInHierarchy());
    Click("DialogGame/ButtonStand");
    Advance(0.3);
    EXPECT_EQ(Count("STAND#12#0#"), 1);
}

// Tries both routes to the same requests, the table's own handlers and the separate button
// components. Neither may send a frame or play the click sound while the seats turn back.
TEST_F(SeatCommandsTest, StandAndLeaveAreIgnoredWhileTheSeatsTurnBack) {
    Join(0, 100, "WaitPlayer", {SeatRec(5, Me())});
    Table().RotatePlayerBack();
    const int cues = ButtonCues();
    Table().OnClickStand();
    Table().OnClickBackToLobby();
    auto* standNode = Table().Panel->Add<Engine::Button>("TestStand");
    standNode->AddComponent<ButtonStand>();
    auto* leaveNode = Table().Panel->Add<Engine::Button>("TestLeave");
    leaveNode->AddComponent<ButtonBacktoLobby>();
    standNode->Click();
    leaveNode->Click();
    Advance(1.9);
    EXPECT_EQ(ButtonCues(), cues);
    EXPECT_EQ(SentStartingWith("STAND#") + SentStartingWith("BACKTOLOBBY#"), 0);

    // Now 2.1 seconds after the turn back began, and the same control works again.
    Advance(0.2);
    leaveNode->Click();
    Advance(0.3);
    EXPECT_EQ(Count("BACKTOLOBBY#12#0#"), 1);
    EXPECT_TRUE(Table().ButtonBackToLobby->ActiveSelf()) << "the separate control leaves the buttons";
    Table().OnClickBackToLobby();
    // Just one cue more after two accepted clicks: the table's handler plays SoundButton and the
    // separate control does not.
    EXPECT_EQ(ButtonCues(), cues + 1);
    Advance(0.3);
    // One request from each route. Only the table's own handler also hides the leave button.
    EXPECT_EQ(Count("BACKTOLOBBY#12#0#"), 2);
    EXPECT_FALSE(Table().ButtonBackToLobby->ActiveSelf());
}

// The room changes between the click and the end of the delay. The frame carries the new room, 40,
// together with the seat that was clicked, 2.
TEST_F(SeatCommandsTest, RoomValuesAreReadWhenTheDelayEnds) {
    Join(0, 100, "WaitPlayer", {});
    Table().OnClickSit(2);
    Table().RoomID = 40;
    Advance(0.3);
    EXPECT_EQ(Count("SITPOSITION#40#0#2#"), 1);
}

// The prize shown is 200 times the stake: 1,000 gives "200,000" and 5,000 gives a million,
// shortened to "1M".
TEST_F(SeatCommandsTest, TheOneCardRoomShowsItsPrize) {
    const std::pair<int64_t, std::string> cases[] = {{5'000, "1M"}, {1'000, "200,000"}};
    for (const auto& [minBet, text] : cases) {
        Join(11, minBet, "WaitPlayer", {});
        EXPECT_TRUE(Table().LabelGame1Deck1B->ActiveSelf());
        EXPECT_EQ(Table().LabelGame1Deck1B->Text(), text);
    }
    // The stake is the same as in the first case, so it is the room class that hides the label.
    Join(3, 5'000, "WaitPlayer", {});
    EXPECT_FALSE(Table().LabelGame1Deck1B->ActiveSelf());
}

// Class 7 reports its own event and the two-card group, class 0 just the three-card group, and
// class 11 nothing, given the three names set here.
TEST_F(SeatCommandsTest, JoinReportsTheRoomClassEvents) {
    auto& events = Platform::Settings::reference().Events;
    events["RoomClass7"] = "rmcl07";
    events["RoomGroup2Card"] = "grp2cd";
    events["RoomGroup3Card"] = "grp3cd";
    // A reference to the fake's own list, so clear() empties it and the next check sees one join's
    // events only.
    auto& sent = Fakes().Attribution->Events;
    Join(7, 100, "WaitPlayer", {});
    EXPECT_EQ(sent, (std::vector<std::string>{"rmcl07", "grp2cd"}));
    sent.clear();
    Join(0, 100, "WaitPlayer", {});
    EXPECT_EQ(sent, (std::vector<std::string>{"grp3cd"}));
    sent.clear();
    Join(11, 100, "WaitPlayer", {});
    EXPECT_TRUE(sent.empty());
}

TEST_F(SeatCommandsTest, CollectStepRemovesTheSmallCardsHalfASecondLater) {
    Join(0, 100, "WaitPlayer", {});
    for (int i = 0; i < 3; ++i)
        Engine::TheScene().Instantiate(*Table().ItemDeckSmall, Table().DeckParent);
    // Puts the table straight into the collect step. The half second counts from mTimer, so it is
    // set to the current time.
    Table().GameState = 16;
    Table().mTimer = static_cast<float>(Engine::Now());
    Advance(0.4);
    EXPECT_EQ(Engine::TheScene().CountWithTag("ItemDeckSmall"), 3u);
    Advance(0.2);
    EXPECT_EQ(Engine::TheScene().CountWithTag("ItemDeckSmall"), 0u);
    // The step ends by itself: once the cards are gone the state is back to 0.
    EXPECT_EQ(Table().GameState, 0);
}

class ReEntryTest : public TableFixture {
  protected:
    // Builds the message with a fixed profile (level 12, 90,000 chips) and a fixed room (33, class
    // 3, stake 500). The seat count is taken from the list, so it agrees with the records that
    // follow.
    std::string AllInfo(int form, const std::vector<std::string>& seats,
                        const std::string& state = "WaitPlayer") {
        std::string msg = "USERALLINFO#" + std::to_string(form) +
                          "#srv-id#0#0#12#90000#120000#40#100#30#12#18#33#3#1#500#4#6#0#" + state + "#" +
                          std::to_string(seats.size()) + "#";
        for (const auto& s : seats)
            msg += s + "#";
        return msg;
    }
};

// Forms 1 and 3 carry the same room fields as form 2, yet the table must stay closed.
TEST_F(ReEntryTest, TheLobbyFormStoresTheProfileOnly) {
    Say(AllInfo(1, {}));
    EXPECT_EQ(Gm().ID, "srv-id");
    EXPECT_EQ(Gm().Level, 12);
    EXPECT_EQ(Gm().Money, 90'000);
    EXPECT_EQ(Gm().GamesLose, 18);
    EXPECT_FALSE(Table().IsShowing);
    Say(AllInfo(3, {}));
    EXPECT_FALSE(Table().IsShowing);
}

TEST_F(ReEntryTest, APlayerWhoDroppedAtATableIsSeatedAgain) {
    Open(DialogRoom::reference);
    Say(AllInfo(2, {SeatRec(6, Me()), SeatRec(1, "fb-1")}, "RoomGameStart"));
    EXPECT_TRUE(Table().IsShowing);
    EXPECT_FALSE(DialogRoom::reference->IsShowing);
    EXPECT_EQ(Table().RoomID, 33);
    EXPECT_EQ(Table().RoomLevel, 3);
    EXPECT_EQ(Table().MinBet, 500);
    EXPECT_EQ(Gm().MyPlayerID, 6);
    EXPECT_TRUE(Table().EmoButton->ActiveSelf());
    // The message says a hand is running, so the player gets the seat back but the seats do not
    // turn yet.
    EXPECT_FALSE(Table().IsRotating);
}

// The server's list decides: a player missing from it has no seat, and the seats are turned back
// while the table stays open.
TEST_F(ReEntryTest, ASeatListWithoutThePlayerUnseatsThem) {
    Say(AllInfo(2, {SeatRec(1, "fb-1")}));
    EXPECT_TRUE(Table().IsShowing);
    EXPECT_EQ(Gm().MyPlayerID, -1);
    EXPECT_TRUE(Table().IsRotating);
    EXPECT_EQ(Seat(1).LabelName->Text(), "Name1");
}

TEST_F(ReEntryTest, TheLobbyFormAtTheTableClosesItToTheRoomListWithANotice) {
    // This class is the one the room list asks for later, in ROOMLIST#0#.
    Gm().RoomClass = 0; // picked in the room list, served by this server
    Say(AllInfo(2, {SeatRec(6, Me()), SeatRec(1, "fb-1")}));
    ASSERT_EQ(Gm().MyPlayerID, 6);
    Advance(2);
    // The server restarted and no longer holds the seat.
    Say(AllInfo(1, {}));
    // The table closes as soon as the message is handled, without the wait that leaving from a
    // seat has.
    EXPECT_FALSE(Table().IsShowing);
    EXPECT_FALSE(Active("DialogGame"));
    EXPECT_TRUE(DialogRoom::reference->IsShowing);
    EXPECT_TRUE(Active("DialogRoom/PanelTableClosed"));
    EXPECT_EQ(Gm().MyPlayerID, -1);
    EXPECT_EQ(Gm().Money, 90'000) << "the profile is still stored";
    EXPECT_EQ(Count("ROOMLIST#0#"), 1) << "the room list asks for its rooms";

    // The notice closes with its button; the list stays.
    Click("DialogRoom/PanelTableClosed/Box/ButtonTableClosed");
    EXPECT_FALSE(Active("DialogRoom/PanelTableClosed"));
    EXPECT_TRUE(DialogRoom::reference->IsShowing);
}
