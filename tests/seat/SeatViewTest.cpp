/*
 * Checks what a table seat shows while the clock runs and messages arrive: its money label, turn
 * timer, rank badge, action word and picture. The seat tests start from one join, with the
 * player's own seat at position 4 and another player at 2, so the two can be compared. A test sets
 * the seat's fields or feeds the table a message, lets frames pass, then reads the scene nodes and
 * what the sound and web fakes recorded. The money test needs no table, since it calls the
 * conversions directly.
 */
#include "core/GameSound.h"
#include "table/TableFixture.h"

TEST(SeatMoney, TextAndColourFollowTheAmount) {
    using Engine::Color;
    const Color white{1, 1, 1, 1}, yellow{1, 1, 0, 1}, salmon{1, 0.6f, 0.6f, 1}, cyan{0, 1, 1, 1},
        magenta{1, 0, 1, 1};
    struct Case {
        int64_t Money;
        const char* Text;
        Color Colour;
    };
    // Unit and colour follow the exact amount, not the rounded text. 999,999,999 rounds to
    // 1,000.00M but stays in millions, as it is below a billion. 49,999,999,999 and 50,000,000,000
    // both read 50.000B, yet only the second is salmon. A negative amount reads as 0.
    const Case cases[] = {
        {-5, "0", white},
        {999'999, "999,999", white},
        {1'500'000, "1.50M", white},
        {999'999'999, "1,000.00M", white},
        {1'000'000'000, "1.000B", yellow},
        {49'999'999'999, "50.000B", yellow},
        {50'000'000'000, "50.000B", salmon},
        {100'000'000'000, "100.000B", cyan},
        {500'000'000'000, "500.000B", magenta},
    };
    for (const auto& c : cases) {
        const std::string text = ItemPlayer::ConvertMoney(c.Money);
        EXPECT_EQ(text, c.Text) << c.Money;
        EXPECT_EQ(ItemPlayer::MoneyColor(c.Money, text), c.Colour) << c.Money;
    }
}

class SeatViewTest : public TableFixture {
  protected:
    void SetUp() override {
        TableFixture::SetUp();
        Join(0, 100, "WaitPlayer", {SeatRec(4, Me()), SeatRec(2, "fb-2")});
    }
    // Plays holds the cues since the test began and is not cleared here, so a test that runs
    // several turns has to compare with a count taken before.
    int Warnings() {
        int n = 0;
        for (const auto& p : Fakes().Sound->Plays)
            if (p.Clip == "SoundTimeWarning") ++n;
        return n;
    }
    // Sets the nodes visible by hand, without a turn from the server, so that a test can tell
    // whether the end of a timer closes them.
    void ShowActionBar() {
        for (auto* n : {Table().ButtonCall, Table().ButtonFold, Table().PanelNumber})
            n->SetActive(true);
    }
    // Runs the clock in frames, letting each cue finish so that a repeat would be heard.
    void Run(double seconds) {
        for (double t = 0; t < seconds; t += 1.0 / 60) {
            Frame();
            Fakes().Sound->Finish(GameSound::reference->asSFX2);
        }
    }
};

TEST_F(SeatViewTest, TheTurnTimerEmptiesWhenTheTurnTimeIsUp) {
    // The second length reuses the same seat, so a timer that has already run out must start again
    // from full.
    for (float turn : {20.f, 12.f}) {
        auto& me = Seat(4);
        const int before = Warnings();
        ShowActionBar();
        me.TimeRemain = turn;
        me.TimerStart();
        Run(turn / 2);
        EXPECT_NEAR(me.TimerFg->FillAmount(), 0.5f, 0.01f) << turn;
        // Stops 0.15 s before the end (19.85 s of 20), and the next 0.25 s goes 0.1 s past it. The
        // margins absorb the rounding to whole frames.
        Run(turn / 2 - 0.15);
        EXPECT_TRUE(me.IsShowTimer) << turn;
        EXPECT_TRUE(Table().ButtonCall->ActiveSelf());
        Run(0.25);
        EXPECT_FALSE(me.IsShowTimer) << turn;
        EXPECT_FALSE(me.TimerFg->ActiveSelf());
        EXPECT_FALSE(Table().ButtonCall->ActiveSelf()) << "the action bar closes";
        EXPECT_FALSE(Table().PanelNumber->ActiveSelf());
        EXPECT_EQ(Warnings(), before + 1) << turn;
    }
}

TEST_F(SeatViewTest, AnotherSeatsTimerIsSilentAndLeavesTheActionBar) {
    auto& other = Seat(2);
    ShowActionBar();
    other.TimeRemain = 8;
    other.TimerStart();
    Run(8.2);
    EXPECT_EQ(Warnings(), 0);
    EXPECT_FALSE(other.IsShowTimer);
    EXPECT_TRUE(Table().ButtonFold->ActiveSelf()) << "another seat's clock is not ours";
    EXPECT_TRUE(Table().PanelNumber->ActiveSelf());
}

TEST_F(SeatViewTest, TheOwnTurnsLastSecondsShowRedAndATimedOutTurnSaysSo) {
    auto& me = Seat(4);
    auto& other = Seat(2);
    for (auto* seat : {&me, &other}) {
        seat->TimeRemain = 10;
        seat->TimerStart();
    }
    // With ten seconds to run, 6.5 are left here and 5.5 after the next second, one on each side
    // of the six-second limit.
    Run(3.5);
    EXPECT_EQ(me.TimerFg->GetColor(), ItemPlayer::RingColor);
    Run(1);
    EXPECT_EQ(me.TimerFg->GetColor(), ItemPlayer::RingWarningColor) << "the own turn's last six seconds";
    EXPECT_EQ(other.TimerFg->GetColor(), ItemPlayer::RingColor) << "only the own turn warns";
    EXPECT_FALSE(me.TimedOut->ActiveSelf());
    // 4.5 s have passed, so this brings both clocks to 10.2 s, just past their end.
    Run(5.7);
    for (auto* seat : {&me, &other}) {
        EXPECT_FALSE(seat->IsShowTimer);
        EXPECT_TRUE(seat->TimedOut->ActiveSelf()) << seat->ID << ": the seat says the clock ran out";
    }
    Run(2.1);
    EXPECT_FALSE(me.TimedOut->ActiveSelf()) << "for a moment";
    // A turn that ends in time says nothing; the next turn starts green.
    me.TimerStart();
    EXPECT_EQ(me.TimerFg->GetColor(), ItemPlayer::RingColor);
    Run(1);
    me.TimerStop();
    Run(3);
    EXPECT_FALSE(me.TimedOut->ActiveSelf());
}

TEST_F(SeatViewTest, StoppingTheTimerKeepsTheRingWhereItWas) {
    auto& me = Seat(4);
    me.TimeRemain = 10;
    me.TimerStart();
    Run(3);
    me.TimerStop();
    const float fill = me.TimerFg->FillAmount();
    // Three seconds ran before the stop, so these eight pass the ten-second mark: a clock still
    // running would have warned and emptied the ring.
    Run(8);
    EXPECT_FALSE(me.TimerBg->ActiveSelf());
    EXPECT_FLOAT_EQ(me.TimerFg->FillAmount(), fill);
    EXPECT_EQ(Warnings(), 0);
}

TEST_F(SeatViewTest, RankBadges) {
    auto& seat = Seat(2);
    struct Case {
        std::vector<PlayerRank> List;
        bool Medal;
        bool Number;
        std::string Text;
    };
    // The third field is the place counted from zero, so "2" shows as 3. Places 1 to 3 have a
    // medal and a number, place 4 only the number. The id must match in case, and of two entries
    // for one player the later decides.
    const Case cases[] = {
        {{{"fb-2", "A", "0", "1"}}, true, true, "1"},
        {{{"fb-2", "A", "2", "1"}}, true, true, "3"},
        {{{"fb-2", "A", "3", "1"}}, false, true, "4"},
        {{{"FB-2", "A", "0", "1"}, {"fb-9", "B", "1", "1"}}, false, false, ""},
        {{{"fb-2", "A", "5", "1"}, {"fb-2", "A", "1", "1"}}, true, true, "2"},
    };
    for (const auto& c : cases) {
        // Emptied by hand because the unmatched case expects no text and comes after a case that
        // wrote "4".
        seat.NumberRank->SetText("");
        Table().TempRankPlayer = c.List;
        seat.LoadRank();
        EXPECT_EQ(seat.BGRank->ActiveSelf(), c.Medal) << c.Text;
        EXPECT_EQ(seat.NumberRankBG->ActiveSelf(), c.Number) << c.Text;
        EXPECT_EQ(seat.NumberRank->Text(), c.Text);
    }
}

TEST_F(SeatViewTest, ActionWordsReplaceTheName) {
    auto& seat = Seat(2);
    const auto& words = GameLanguage::reference->ActionName;
    const std::pair<const char*, std::string> cases[] = {
        {"Fold", words[0]}, {"Check", words[1]}, {"Call", words[2]}, {"Raise", words[3]}, {"AllIn", "Name2"}};
    for (const auto& [sub, text] : cases) {
        // Refreshing the details first keeps the previous action's word from standing in for the
        // result; AllIn, after Raise, must show the name.
        seat.UpdatePlayerDetail();
        seat.SubState = sub;
        seat.UpdatePlayerAction();
        EXPECT_EQ(seat.LabelName->Text(), text) << sub;
    }
}

TEST_F(SeatViewTest, PicturesLoadOnlyForRealIdentities) {
    auto& requested = Fakes().Http->Requested;
    Advance(0.3);
    ASSERT_EQ(requested.size(), 1u) << "the guest seat loads nothing";
    EXPECT_EQ(requested[0], "https://graph.facebook.com/fb-2/picture?width=100&height=100");

    requested.clear();
    // A newly seated player's picture is asked for after a quarter second: nothing at 0.2 s, one
    // request at 0.3 s.
    Say("SIT#1#3#WaitPlayer#" + ShortSeat(6, "fb-6"));
    Advance(0.2);
    EXPECT_TRUE(requested.empty()) << "a quarter of a second first";
    Advance(0.1);
    EXPECT_EQ(requested.size(), 1u);

    requested.clear();
    Say("STAND#1#2#" + EmptySeat(6));
    Advance(0.3);
    EXPECT_TRUE(requested.empty());
    EXPECT_FALSE(Seat(6).Picture->ActiveSelf());
    EXPECT_EQ(Seat(6).LabelMoney->Text(), "");
    EXPECT_EQ(Seat(6).LabelLevel->Text(), "");
}

TEST_F(SeatViewTest, ClearAllStopsTheTimerAndHidesTheCards) {
    auto& seat = Seat(2);
    seat.TimeRemain = 10;
    seat.TimerStart();
    seat.DeckBig1->SetActive(true);
    seat.DeckResultBg->SetActive(true);
    // Clearing the room resets what belongs to the hand, the timer and cards, but not who occupies
    // the seat.
    Table().ClearRoom();
    EXPECT_FALSE(seat.IsShowTimer);
    EXPECT_FALSE(seat.DeckBig1->ActiveSelf());
    EXPECT_FALSE(seat.DeckResultBg->ActiveSelf());
    EXPECT_EQ(seat.FacebookID, "fb-2") << "who sits where stays";
}
