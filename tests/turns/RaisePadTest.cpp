/*
 * Checks how an entry on the raise pad becomes the amount sent to the server. Chips and keys edit
 * one string of digits, every edit recomputes Gm().MyBet from it, and the Raise button first opens
 * the pad and on later presses sends that amount. The amount is what it takes to match the highest
 * stake plus the entry, and a raise that ends no higher than that stake is refused with a warning.
 * Only the server's report closes the bar and the pad.
 */
#include "table/BetPad.h"
#include "turns/TurnFixture.h"

#include <limits>
#include <vector>

class RaisePadTest : public TurnFixture {
  protected:
    // With the defaults, matching costs 300 - 100 = 200, which is part of every expected amount.
    // The turn must start first, as the button is pressed on the bar it opens.
    void OpenPad(int64_t myBet = 100, int64_t maxBet = 300, int64_t money = 1'000) {
        MyTurn(15, 1, 1, myBet, maxBet, money);
        Click(Bar("ButtonRaise"));
    }
    void Chip(int v) { Click(Pad("ChipPanel/ChipsSmall/ButtonChip" + std::to_string(v))); }
    void BigChip(int v) {
        // Switches only while the large chips are hidden, so the helper can be called many times
        // in a row.
        if (!Active(Pad("ChipPanel/ChipsLarge"))) Click(Pad("ChipPanel/ButtonModeLarge"));
        Click(Pad("ChipPanel/ChipsLarge/ButtonChip" + std::to_string(v)));
    }
    // The ids also take KeyBackspace and KeyClear, whose buttons are named in the same way as the
    // digits.
    void Keys(const std::vector<int>& ids) {
        if (!Active(Pad("NumberPanel"))) Click(Pad("TabNumber"));
        for (int id : ids)
            Click(Pad("NumberPanel/ButtonNumber" + std::to_string(id)));
    }
    int RaisesSent() { return SentStartingWith("ROOMTURNACTION#12#3#6#Raise#"); }
};

TEST(BetPadRule, AmountMatchesTheHighestStakeThenAddsTheRaiseCappedAtTheChipsLeft) {
    constexpr int64_t Max = std::numeric_limits<int64_t>::max();
    struct Case {
        int64_t MyBet, Money, MaxBet, Entered, Sent;
    };
    // Traced for a stake of 100 against 300: entering 500 gives 200 + 500 = 700, and 5,000 is cut
    // to the 1,000 chips before the 200 is added, giving 1,200. With 200 chips the player only
    // reaches 300, so the result is 0.
    const Case cases[] = {
        {100, 1'000, 300, 500, 700}, {100, 1'000, 300, 5'000, 1'200},
        {100, 1'000, 300, 0, 200},   {100, 200, 300, 500, 0},   // cannot go above the highest stake
        {100, 200, 300, 0, 0},       {-Max, Max, -1, Max, Max}, // nonsense limits stay inside 64 bits
    };
    for (const auto& c : cases)
        EXPECT_EQ(BetPad::AmountToSend(c.MyBet, c.Money, c.MaxBet, c.Entered), c.Sent)
            << c.MyBet << " " << c.Money << " " << c.MaxBet << " " << c.Entered;
    // The comparison is strict: 100 + 200 only equals 300, while 201 goes above it.
    EXPECT_FALSE(BetPad::RaisesAbove(200, 100, 300));
    EXPECT_TRUE(BetPad::RaisesAbove(201, 100, 300));
    EXPECT_TRUE(BetPad::RaisesAbove(Max, Max, 0));
}

TEST_F(RaisePadTest, FirstPressOpensAnEmptyPadAndSendsNothing) {
    MyTurn();
    // An old entry that opening the pad has to wipe. This field holds the plain digits, apart from
    // the text shown with commas.
    Table().LabelNumberNoComma = "77";
    Fakes().Sound->Plays.clear();
    Click(Bar("ButtonRaise"));
    EXPECT_TRUE(Shown("PanelNumber"));
    EXPECT_EQ(Shown(), "0");
    EXPECT_EQ(Table().LabelNumberNoComma, "");
    EXPECT_EQ(Plays("SoundButton"), 1);
    EXPECT_EQ(RaisesSent(), 0);
}

TEST_F(RaisePadTest, SecondPressSendsThePreparedAmountAndKeepsTheBarOpen) {
    OpenPad(100, 300, 1'000);
    Chip(500);
    EXPECT_EQ(Shown(), "500");
    // MyBet holds the amount to send, 200 to match plus 500, and not the entry alone.
    EXPECT_EQ(Gm().MyBet, 700);
    Fakes().Sound->Plays.clear();
    Click(Bar("ButtonRaise"));
    EXPECT_EQ(Count("ROOMTURNACTION#12#3#6#Raise#700#"), 1);
    EXPECT_EQ(Plays("SoundChip"), 1);
    EXPECT_TRUE(WarningStopped());
    EXPECT_TRUE(Shown("ButtonRaise"));
    EXPECT_TRUE(Shown("PanelNumber"));

    // More than the chips left raises by the chips left.
    Keys({0});
    // Sending keeps the entry, so the key 0 turns 500 into 5,000.
    EXPECT_EQ(Shown(), "5,000");
    Click(Bar("ButtonRaise"));
    EXPECT_EQ(Count("ROOMTURNACTION#12#3#6#Raise#1200#"), 1);

    // The server's report closes the bar and the pad.
    Say("ROOMTURNACTION#6#Playing#Raise#1300#0#");
    EXPECT_FALSE(Shown("ButtonRaise"));
    EXPECT_FALSE(Shown("PanelNumber"));
}

TEST_F(RaisePadTest, ARaiseThatDoesNotGoAboveTheHighestStakeIsRefused) {
    // Nothing entered, an explicit clear (200 = only matching), and a player
    // who cannot go above the highest stake at all.
    OpenPad(100, 300, 1'000);
    Click(Bar("ButtonRaise"));
    EXPECT_TRUE(Shown("PanelWarning"));
    // The first warning must be gone before the next attempt, or it would pass for a new one.
    Advance(2.1);
    EXPECT_FALSE(Shown("PanelWarning")) << "the warning hides itself";

    Chip(500);
    Click(Pad("ChipPanel/ButtonChipClear"));
    // Clearing empties the entry but not the cost of matching, so 200 remains.
    EXPECT_EQ(Gm().MyBet, 200);
    Click(Bar("ButtonRaise"));
    EXPECT_TRUE(Shown("PanelWarning"));
    Advance(2.1);

    Say("ROOMTURNACTION#6#Playing#Call#300#700#");
    // The report above ended the turn, so a new one begins. 100 + 200 chips only reach 300, and no
    // entry can help.
    OpenPad(100, 300, 200);
    Chip(10'000);
    EXPECT_EQ(Gm().MyBet, 0);
    Click(Bar("ButtonRaise"));
    EXPECT_TRUE(Shown("PanelWarning"));
    EXPECT_EQ(RaisesSent(), 0);
}

TEST_F(RaisePadTest, KeypadEntries) {
    struct Case {
        std::vector<int> Keys;
        const char* ShownText;
        const char* Digits;
    };
    const int BS = BetPad::KeyBackspace, C = BetPad::KeyClear;
    // Leading zeros are dropped, a ninth digit is ignored, and removing the last digit shows "0"
    // while the digits become empty.
    const Case cases[] = {
        {{0}, "0", ""},
        {{0, 0, 7}, "7", "7"},
        {{1, 0, 0}, "100", "100"},
        {{1, 2, 3, 4, 5, 6, 7, 8, 9}, "12,345,678", "12345678"},
        {{1, 0, 0, BS}, "10", "10"},
        {{5, BS}, "0", ""},
        {{BS}, "0", ""},
        {{1, 2, C}, "0", ""},
    };
    // With no stakes to match and plenty of chips, the amount equals the entry.
    OpenPad(0, 0, 100'000'000);
    for (const auto& c : cases) {
        // Each case starts from an empty entry, as the pad stays open between them.
        BetPad::PressKey(Table(), BetPad::KeyClear);
        Keys(c.Keys);
        EXPECT_EQ(Shown(), c.ShownText) << c.Digits;
        EXPECT_EQ(Table().LabelNumberNoComma, c.Digits);
        EXPECT_EQ(Gm().MyBet, BetPad::Parse(c.Digits)) << "every edit recomputes the amount";
    }
}

TEST_F(RaisePadTest, ChipsAddUpAndADigitIsAppendedToTheirSum) {
    OpenPad(0, 0, 1'000'000);
    Chip(1'000);
    Chip(1'000);
    Keys({5});
    // The digit goes behind the sum: 1,000 + 1,000 = 2,000, then 5 makes 20,005.
    EXPECT_EQ(Shown(), "20,005");
    EXPECT_EQ(Gm().MyBet, 20'005);
    // The tabs switch the faces and their highlights.
    EXPECT_FALSE(Active(Pad("ChipPanel")));
    EXPECT_TRUE(Active(Pad("TabNumber/Selected")));
    EXPECT_FALSE(Active(Pad("TabChip/Selected")));
    Click(Pad("TabChip"));
    EXPECT_TRUE(Active(Pad("ChipPanel")));
    EXPECT_FALSE(Active(Pad("NumberPanel")));
}

TEST_F(RaisePadTest, TheEnteredAmountStopsAtTheLargest32BitValue) {
    OpenPad(0, 0, 9'000'000'000);
    // 214 chips make 2,140,000,000, and the 215th would pass the 32-bit limit, so the sum stops
    // there. The 9,000,000,000 chips keep the other cap out of play.
    for (int i = 0; i < 215; ++i)
        BigChip(10'000'000);
    EXPECT_EQ(Shown(), "2,147,483,647");
    EXPECT_EQ(Table().LabelNumberNoComma, "2147483647");
    EXPECT_EQ(Gm().MyBet, 2'147'483'647);
    Keys({9});
    EXPECT_EQ(Shown(), "2,147,483,647") << "no digit past the keypad's length";
    Keys({BetPad::KeyBackspace});
    // Chips may exceed the keypad's eight digits, and backspace still removes just the last one.
    EXPECT_EQ(Shown(), "214,748,364");
    // 4,000,000,000 would not fit, so adding stops at the limit, and so does parsing eleven
    // digits.
    EXPECT_EQ(BetPad::SaturatingAdd(2'000'000'000, 2'000'000'000), 2'147'483'647);
    EXPECT_EQ(BetPad::Parse("99999999999"), 2'147'483'647);
}
