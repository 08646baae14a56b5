/*
 * Sends the table's handlers messages with a bad or missing part and checks that nothing of the
 * message was stored, in the dialogs, the room, the seats or the profile. A refusal is seen by the
 * handler's tag in LogDebug, which is cleared before a second bad message so that an old tag
 * cannot pass.
 */
#include "lobby/DialogRoom.h"
#include "lobby/DialogTopBar.h"
#include "table/TableFixture.h"

// The records a handler reads before it changes anything.
class RecordsTest : public TableFixture {};

TEST_F(RecordsTest, ABadSeatRecordInAJoinLeavesTheLobbyAsItWas) {
    DialogTopBar::reference->Show();
    DialogRoom::reference->Show();
    struct Case {
        const char* Why;
        const char* Seats; // the seat count and the records
    };
    const Case cases[] = {
        {"a seat outside 0 to 8", "1#9&AD9&Nine&7&5000&0&Playing&&x&x&x#"},
        {"a short record", "1#3&AD3&Three&7#"},
        {"a bad number in the second record",
         "2#3&AD3&Three&7&5000&0&Playing&&x&x&x#4&AD4&Four&x&1&0&Playing&&x&x&x#"},
        {"a missing record", "2#3&AD3&Three&7&5000&0&Playing&&x&x&x#"},
        {"a negative count", "-1#"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Why);
        Gm().LogDebug.clear();
        Say(std::string("ROOMJOIN#1#12#1#2#500#3#20#0#WaitPlayer#") + c.Seats);
        EXPECT_EQ(Gm().LogDebug, "HandleRoomJoin()");
        EXPECT_FALSE(Table().IsShowing);
        EXPECT_TRUE(DialogRoom::reference->IsShowing);
        EXPECT_TRUE(DialogTopBar::reference->IsShowing);
        // 12 is the room id in the message, so it must not have been stored.
        EXPECT_NE(Table().RoomID, 12);
    }
}

TEST_F(RecordsTest, ABadRoomNameIndexLeavesTheTableClosed) {
    Say("ROOMJOIN#1#12#1#999#500#3#20#0#WaitPlayer#0#");
    EXPECT_EQ(Gm().LogDebug, "HandleRoomJoin()");
    EXPECT_FALSE(Table().IsShowing);
}

TEST_F(RecordsTest, TheTableFormOfTheFullStateIsReadWholeFirst) {
    Join(1, 500, "WaitPlayer", {SeatRec(2, "AD2")});
    const int64_t money = Gm().Money;
    // The profile is fine, the seat record after it is not: nothing of the message is stored.
    Say("USERALLINFO#2#77#n#p#15#999#999#1#2#3#4#5#12#1#2#500#3#20#0#WaitPlayer#1#2&AD2&Two&x&1&0&Playing&&x&"
        "x&x#");
    EXPECT_EQ(Gm().LogDebug, "HandleUserAllInfo()");
    EXPECT_EQ(Gm().Money, money);
    EXPECT_NE(Gm().Level, 15);
    // The bad record calls seat 2 "Two"; "Name2" is still the name from the join.
    EXPECT_EQ(Seat(2).FacebookName, "Name2");
}

TEST_F(RecordsTest, ATurnReportIsReadWholeBeforeTheSeatChanges) {
    Join(1, 500, "Playing", {SeatRec(2, "AD2", 5'000)});
    Say("ROOMTURNACTION#2#Playing#Call#100#x#");
    EXPECT_EQ(Gm().LogDebug, "HandleTurnAction()");
    EXPECT_EQ(Seat(2).Money, 5'000);
    EXPECT_NE(Seat(2).SubState, "Call");
    Gm().LogDebug.clear();
    // The bad field is the last one here too, after the "Raise" that must not be stored.
    Say("ROOMTURN1DECK#2#Playing#Raise#100#300#1#x#");
    EXPECT_EQ(Gm().LogDebug, "HandleTurnAction()");
    EXPECT_NE(Seat(2).SubState, "Raise");
    // The same report with a number in place of x goes through, so that field was what stopped it.
    Say("ROOMTURNACTION#2#Playing#Call#100#4900#");
    EXPECT_EQ(Seat(2).Money, 4'900);
    EXPECT_EQ(Seat(2).SubState, "Call");
}
