/*
 * Checks how the table turns its seats so that the local player sits at the bottom place, number
 * 4. RotateOffset gives a signed number of places, RotateMoves and RotateBackMoves list the
 * anchors passed on the way, and DisplayPosition applies the current offset to a seat. The fixture
 * tests then run the clock: the turn takes time, and after a turn back IsRotating stays set for
 * about two seconds, at whose end a requested leave is carried out.
 */
#include "table/TableFixture.h"

using Moves = std::vector<int>;

TEST(SeatRotation, TurnsTheShorterWayToTheBottomPlace) {
    struct Case {
        int MySeat;
        int Offset;
        Moves OfSeat0; // anchors seat 0 passes through
    };
    // The offset is 4 minus the seat, and places wrap between 0 and 8: seat 6 gives -2, so seat 0
    // goes to 8 and then 7. A seat outside 0 to 8 gives no turn.
    const Case cases[] = {
        {0, 4, {1, 2, 3, 4}}, {1, 3, {1, 2, 3}}, {2, 2, {1, 2}},     {3, 1, {1}},           {4, 0, {}},
        {5, -1, {8}},         {6, -2, {8, 7}},   {7, -3, {8, 7, 6}}, {8, -4, {8, 7, 6, 5}}, {-1, 0, {}},
        {9, 0, {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DialogGame::RotateOffset(c.MySeat), c.Offset) << c.MySeat;
        EXPECT_EQ(DialogGame::RotateMoves(0, c.MySeat), c.OfSeat0) << c.MySeat;
        // Whatever the way, the local seat ends at the bottom place.
        const auto mine = DialogGame::RotateMoves(c.MySeat, c.MySeat);
        if (c.MySeat >= 0 && c.MySeat <= 8) {
            EXPECT_EQ(mine.empty() ? c.MySeat : mine.back(), 4) << c.MySeat;
        }
    }
}

TEST(SeatRotation, TurnsBackToEachSeatsOwnAnchor) {
    struct Case {
        int Offset;
        Moves OfSeat5;
    };
    // Seat 5 turned by 3 stands at 8 and returns over 7 and 6 to 5. An offset of 7 gives no moves.
    const Case cases[] = {{1, {5}},     {2, {6, 5}},     {3, {7, 6, 5}},     {4, {8, 7, 6, 5}}, {-1, {5}},
                          {-2, {4, 5}}, {-3, {3, 4, 5}}, {-4, {2, 3, 4, 5}}, {0, {}},           {7, {}}};
    for (const auto& c : cases)
        EXPECT_EQ(DialogGame::RotateBackMoves(5, c.Offset), c.OfSeat5) << c.Offset;
}

class RotationTest : public TableFixture {};

TEST_F(RotationTest, DisplayPositionFollowsTheOffset) {
    struct Case {
        int Offset, Seat, Place;
    };
    // 3 + 7 is 10, which wraps to place 1; -2 + 0 wraps to 7.
    for (const Case& c : {Case{3, 7, 1}, Case{-2, 0, 7}, Case{0, 5, 5}, Case{4, 0, 4}, Case{-4, 8, 4}}) {
        Table().mRatateAddValue = c.Offset;
        EXPECT_EQ(Table().DisplayPosition(c.Seat), c.Place) << c.Offset << " " << c.Seat;
    }
}

TEST_F(RotationTest, SeatEightTurnsFourPlacesBackInPointEightSecondsAndBackAgain) {
    Table().Show();
    Gm().MyPlayerID = 8;
    Table().RotatePlayer();
    EXPECT_EQ(Table().mRatateAddValue, -4);
    EXPECT_FALSE(Table().IsRotating);
    Advance(0.5);
    EXPECT_FALSE(SeatIsAt(8, 4)) << "still on its way";
    Advance(0.4);
    // s + 5 is s - 4 on a ring of nine, kept positive for the remainder.
    for (int s = 0; s < 9; ++s)
        EXPECT_TRUE(SeatIsAt(s, (s + 5) % 9)) << s;

    Table().RotatePlayerBack();
    EXPECT_EQ(Table().mRatateAddValue, 0);
    EXPECT_TRUE(Table().IsRotating);
    Advance(0.9);
    for (int s = 0; s < 9; ++s)
        EXPECT_TRUE(SeatIsAt(s, s)) << s;
    // The seats are home, but the exit wait is still running.
    EXPECT_TRUE(Table().IsRotating);
    Advance(1.2);
    EXPECT_FALSE(Table().IsRotating);
    EXPECT_TRUE(Table().IsShowing) << "no leave was asked for";
}

TEST_F(RotationTest, SeatFourAndNoSeatMoveNothing) {
    Table().Show();
    for (int mine : {4, -1}) {
        Gm().MyPlayerID = mine;
        Table().RotatePlayer();
        Advance(1.0);
        EXPECT_EQ(Table().mRatateAddValue, 0);
        for (int s = 0; s < 9; ++s)
            EXPECT_TRUE(SeatIsAt(s, s)) << mine << " " << s;
    }
}

TEST_F(RotationTest, ALeaveRequestClosesTheTableWhenTheExitWaitEnds) {
    Table().Show();
    Gm().MyPlayerID = 2;
    Table().RotatePlayer();
    Advance(0.5);
    Gm().RequestExitRoom = true;
    Table().RotatePlayerBack();
    Advance(1.9);
    EXPECT_TRUE(Table().IsShowing);
    Advance(0.2);
    EXPECT_FALSE(Table().IsShowing);
    EXPECT_FALSE(Gm().RequestExitRoom);
    for (int s = 0; s < 9; ++s)
        EXPECT_TRUE(SeatIsAt(s, s)) << s;
}
