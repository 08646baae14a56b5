/*
 * Follows the choice of a game type from the chooser's countdown to the label left on the table.
 * The server opens the chooser, a click or the timeout sends one type, the result message shows a
 * caption, and the hide message swaps that caption for a table label. The stored type and the
 * chooser's State carry over between these messages, so many tests check that nothing is left
 * behind: no late send, no old caption and no second label.
 */
#include "table/PanelGameTypeResult.h"
#include "table/PanelGameTypeSelect.h"
#include "turns/TurnFixture.h"

#include <vector>

class GameTypeTest : public TurnFixture {
  protected:
    std::string TimerText() { return PanelGameTypeSelect::reference->LabelTimer->Text(); }
    // Type 3 has no table label, so it falls through to false, as does any unknown type. A label
    // counts only when its parents are active too.
    bool Label(int type) {
        switch (type) {
        case 1:
            return Table().LabelGameType1->ActiveInHierarchy();
        case 2:
            return Table().LabelGameType2->ActiveInHierarchy();
        case 4:
            return Table().LabelGameType4->ActiveInHierarchy();
        case 5:
            return Table().LabelGameType5->ActiveInHierarchy();
        }
        return false;
    }
    // Counts sends of any type, so a wrong extra one is noticed where a count of the exact text
    // would miss it.
    int TypesSent() { return SentStartingWith("GAMETYPE#"); }
};

TEST_F(GameTypeTest, ANoChoiceCountsDownAndSendsTypeOneOnce) {
    Say("ROOMGAMETYPESELECTOR#6#");
    EXPECT_TRUE(Active("DialogGame/PanelGameType/Panel"));
    EXPECT_EQ(TimerText(), "10");
    std::vector<std::string> shown;
    // Runs well past the end of the countdown, so a second send would be caught.
    for (int i = 0; i < 16 * 60; ++i) {
        Frame();
        // Keeps a text only when it changes. The list then holds each step once, and a skipped or
        // repeated number breaks the comparison.
        if (shown.empty() || shown.back() != TimerText()) shown.push_back(TimerText());
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"10", "9", "8", "7", "6", "5", "4", "3", "2", "1", "0"}));
    EXPECT_FALSE(Active("DialogGame/PanelGameType/Panel"));
    EXPECT_EQ(Count("GAMETYPE#12#3#6#1#"), 1);
    EXPECT_EQ(TypesSent(), 1);
}

TEST_F(GameTypeTest, TheCountdownTakesJustOverOneSecondPerStep) {
    Say("ROOMGAMETYPESELECTOR#6#");
    // Ten steps of exactly one second would be over by now. Nothing is sent yet, but it is by 11
    // seconds, so a step lasts a little over one second and at most about 1.1.
    Advance(10.0);
    EXPECT_EQ(TypesSent(), 0);
    Advance(1.0);
    EXPECT_EQ(TypesSent(), 1);
}

TEST_F(GameTypeTest, EachChoiceSendsItsTypeAndEndsTheCountdown) {
    const std::pair<int, const char*> cases[] = {{1, "GAMETYPE#12#3#6#1#"},
                                                 {2, "GAMETYPE#12#3#6#2#"},
                                                 {4, "GAMETYPE#12#3#6#4#"},
                                                 {5, "GAMETYPE#12#3#6#5#"}};
    for (auto [type, text] : cases) {
        // The waiting panel is opened as well, to check that one click closes both.
        Say("ROOMGAMETYPEWAITOR#6#");
        Say("ROOMGAMETYPESELECTOR#6#");
        // Leaves the countdown half done, so a timer that the click failed to stop would fire
        // later.
        Advance(3);
        Click("DialogGame/PanelGameType/Panel/ButtonGameType" + std::to_string(type));
        EXPECT_EQ(Count(text), 1);
        EXPECT_FALSE(Active("DialogGame/PanelGameType"));
        EXPECT_FALSE(Active("DialogGame/PanelGameTypeWaiting"));
        EXPECT_EQ(PanelGameTypeSelect::reference->State, 0);
    }
    // Longer than a full countdown of about 11 seconds. The four sends are the four clicks.
    Advance(12);
    EXPECT_EQ(TypesSent(), 4) << "no timeout after a choice";
}

TEST_F(GameTypeTest, ResultShowsItsCaptionAndHideLeavesItsTableLabel) {
    struct Case {
        int Type;
        bool Caption; // a result caption exists
        bool TableLabel;
    };
    // Type 7 has neither caption nor label, yet the result panel still opens and the type is
    // stored.
    const Case cases[] = {{1, true, true}, {2, true, true}, {3, true, false},
                          {4, true, true}, {5, true, true}, {7, false, false}};
    for (const auto& c : cases) {
        Say("ROOMGAMETYPEWAITOR#2#");
        Say("ROOMGAMETYPERESULT#" + std::to_string(c.Type) + "#");
        EXPECT_EQ(Gm().GameType, c.Type);
        EXPECT_FALSE(Active("DialogGame/PanelGameTypeWaiting"));
        EXPECT_TRUE(Active("DialogGame/PanelGameTypeResult"));
        // Every caption is checked, including number 0 of the last-card notice, so one left from
        // the previous case would fail.
        for (int t = 0; t < 6; ++t) {
            // Type 3 has a caption but no choice button and no table label.
            const bool want = t == c.Type && c.Type <= 5;
            EXPECT_EQ(Active("DialogGame/PanelGameTypeResult/LabelType" + std::to_string(t)), want)
                << c.Type << " caption " << t;
        }
        Say("ROOMGAMETYPEHIDE#");
        EXPECT_FALSE(Active("DialogGame/PanelGameTypeResult"));
        for (int t : {1, 2, 4, 5})
            EXPECT_EQ(Label(t), c.TableLabel && t == c.Type) << c.Type << " label " << t;
    }
    EXPECT_EQ(Gm().LogDebug, "");
}

TEST_F(GameTypeTest, HideWithoutAResultUsesTheLastType) {
    // A new session starts with type 1, which is why the first hide shows label 1 without any
    // result.
    ASSERT_EQ(Gm().GameType, 1);
    Say("ROOMGAMETYPEHIDE#");
    EXPECT_TRUE(Label(1));
    Say("ROOMGAMETYPERESULT#4#");
    Say("ROOMGAMETYPEHIDE#");
    // Clearing the room takes the labels away but keeps the stored type 4.
    Table().ClearRoom();
    Say("ROOMGAMETYPEHIDE#");
    EXPECT_TRUE(Label(4)) << "the next hand starts from the previous type";
    EXPECT_FALSE(Label(1));
}

TEST_F(GameTypeTest, ABadTypeLeavesThePanelsAndIsOnlyLogged) {
    Say("ROOMGAMETYPEWAITOR#6#");
    // Emptied here so that the later check speaks only for the bad message.
    Gm().LogDebug.clear();
    // The text has to be rejected before any panel or the stored type is touched, which is why the
    // waiting panel is still up afterwards.
    Say("ROOMGAMETYPERESULT#four#");
    EXPECT_TRUE(Active("DialogGame/PanelGameTypeWaiting"));
    EXPECT_FALSE(Active("DialogGame/PanelGameTypeResult"));
    EXPECT_EQ(Gm().GameType, 1);
    EXPECT_EQ(Gm().LogDebug, "");
    EXPECT_TRUE(LoggedStartingWith("HandleGameTypeResult() "));
}

TEST_F(GameTypeTest, TheLastCardNoticeHidesItselfAfterTwoSeconds) {
    PanelGameTypeResult::reference->ShowLastCardNotice();
    EXPECT_TRUE(Active("DialogGame/PanelGameTypeResult/LabelType0"));
    // 1.9 and then 2.1 seconds in all bracket the two-second limit.
    Advance(1.9);
    EXPECT_TRUE(Active("DialogGame/PanelGameTypeResult"));
    Advance(0.2);
    EXPECT_FALSE(Active("DialogGame/PanelGameTypeResult"));
    EXPECT_FALSE(Active("DialogGame/PanelGameTypeResult/LabelType0"));
}

class ChooserClosedEarly : public GameTypeTest, public ::testing::WithParamInterface<const char*> {};

// The server announced the type itself, or the table was reset, while the
// chooser was still counting: the choice is no longer asked for.
TEST_P(ChooserClosedEarly, SendsNothingLate) {
    Say("ROOMGAMETYPESELECTOR#6#");
    Advance(3);
    // "reset" is not server text but a marker for calling ClearRoom directly.
    if (std::string(GetParam()) == "reset")
        Table().ClearRoom();
    else
        Say(GetParam());
    // 3 + 9 = 12 seconds, past the moment when an unstopped countdown would have sent.
    Advance(9);
    EXPECT_EQ(TypesSent(), 0);
    EXPECT_EQ(PanelGameTypeSelect::reference->State, 0);
}

INSTANTIATE_TEST_SUITE_P(Closers, ChooserClosedEarly,
                         ::testing::Values("ROOMGAMETYPERESULT#2#", "ROOMGAMETYPEHIDE#", "reset"));

TEST_F(GameTypeTest, AChooserShownAgainCountsDownAfresh) {
    Say("ROOMGAMETYPESELECTOR#6#");
    Advance(5);
    Say("ROOMGAMETYPESELECTOR#6#");
    EXPECT_EQ(TimerText(), "10");
    // If the first countdown were still running, it would have sent about 6 seconds after the
    // second message.
    Advance(10);
    EXPECT_EQ(TypesSent(), 0);
    Advance(1);
    EXPECT_EQ(Count("GAMETYPE#12#3#6#1#"), 1);
}
