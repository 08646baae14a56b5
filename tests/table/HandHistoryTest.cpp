/*
 * Feeds server messages to a table and checks the hand records that come out of them, then the
 * panel that lists those records. A hand runs from Start() through the lines given to Play() and
 * is settled by ROOMGIVEMONEYTOWINNER; Hands() gives the records with the newest first. Enter()
 * has to come before these, because it seats the players and replaces the history's clock. The
 * last two tests go through the screen instead and need Frame() calls before they read it.
 */
#include "core/Ui.h"
#include "engine/Input.h"
#include "hand/HandFixture.h"
#include "table/HandHistory.h"
#include "table/PanelHandHistory.h"
#include "support/ScreenTexts.h"

#include <array>
#include <string>
#include <vector>

// The local player sits at seat 6 against seat 2; seat 4 watches in a "Wait" state.
class HandHistoryTest : public HandFixture {
  protected:
    void Enter(int roomClass) {
        SeatPlayers(roomClass, {2, 4, 6}, 6);
        // Each reading is one higher than the last, so two hands never share a time and their
        // order can be tested without waiting.
        Table().History.Clock = [this] { return ++mClock; };
    }
    const std::deque<HandRecord>& Hands() { return Table().History.Hands(); }
    // The caption expected for a hand. Level 1 joins two words, its own and the one for the
    // points: level 1 with 5 points gives entry 1 followed by entry 12. Other levels use the entry
    // of their own number and ignore the points, so level 3 gives entry 3.
    static std::string Words(int level, int point) {
        const auto& w = GameLanguage::reference->ThaiWord;
        return level == 1 ? w.at(1) + w.at(static_cast<size_t>(point) + 7) : w.at(static_cast<size_t>(level));
    }
    // A hand's start: seats 2 and 6 stake 100 of 5,000; seat 4 sits it out.
    void Start() { Say("ROOMSTART#3#2&100&Playing&&4900#4&0&Wait&&5000#6&100&Playing&&4900#"); }
    // The showdown's text with the hands turned face up.
    static std::string ShowDown(const std::vector<std::string>& records) {
        // The third field says whether the hands are face up, and the fourth is the number of
        // records, taken from the vector so that the two cannot disagree.
        std::string msg = "ROOMSHOWPLAYERDECK#12#True#" + std::to_string(records.size()) + "#";
        for (const auto& r : records)
            msg += r + "#";
        return msg;
    }
    void Play(const std::vector<std::string>& lines) {
        for (const auto& l : lines)
            Say(l);
    }
    std::time_t mClock = 0;
};

TEST_F(HandHistoryTest, AHandOfEachGameIsRecordedFromWhatTheServerSent) {
    using Cards = std::array<std::string, 3>;
    struct Case {
        const char* Game;
        int RoomClass;
        std::vector<std::string> Lines; // after the start
        Cards Mine;
        // Level and point are compared through their caption, so in the one-card game, which has
        // none, these numbers and those of the other seat are not checked.
        int MyLevel, MyPoint;
        Cards Other; // seat 2 at the showdown
        int OtherLevel, OtherPoint;
        int64_t Pot;
        int Winner;
        // The chips after the settlement less the 5,000 held before the stake: 4,600 gives -400,
        // 5,200 gives 200 and 4,700 gives -300.
        int64_t Gain;
    };
    const Case cases[] = {
        {"three cards",
         3,
         {"ROOMGIVEDECK#2#2&#6&#6#6#200#", "ROOMOPENDECK#6#Playing##14A#13B#12C#1#5#0#0#",
          "ROOMTURNACTION#6#Playing#Raise#300#4600#", "ROOMTURNACTION#2#Playing#Call#300#4600#",
          "ROOMBETKEEPMONEY#600#",
          ShowDown({"2&300&Playing&Call&2A&3B&4C&3&0&0&0", "6&300&Playing&Raise&14A&13B&12C&1&5&0&0"}),
          "ROOMGIVEMONEYTOWINNER#2#2#2&5200#6&4600#"},
         {"14A", "13B", "12C"},
         1,
         5,
         {"2A", "3B", "4C"},
         3,
         0,
         600,
         2,
         -400},
        {"two cards",
         6,
         {"ROOM2DECKGIVE1#2#2&#6&#2#2#200#", "ROOMOPENOWN2DECK#6#Playing##9A#8B#", "ROOMBETKEEPMONEY#400#",
          "ROOM2DECKGIVE2#2#2#6#", "ROOMOPENOWNLASTDECK#6#7C#1#4#0#0#",
          ShowDown({"2&200&Playing&Call&5D&6D&10A&1&1&0&0", "6&200&Playing&Call&9A&8B&7C&1&4&0&0"}),
          "ROOMGIVEMONEYTOWINNER#6#2#2&4800#6&5200#"},
         {"9A", "8B", "7C"},
         1,
         4,
         {"5D", "6D", "10A"},
         1,
         1,
         400,
         6,
         200},
        {"one card",
         11,
         {"ROOMGIVEDECK#2#2&#6&#6#6#200#", "ROOMOPENOWN1DECK#6#Playing##",
          "ROOMTURN1DECK#6#Playing#Call#200#600#1#4700#", "ROOMSHOW1DECK#6#14D#", "ROOMBETKEEPMONEY#700#",
          ShowDown({"2&300&Playing&Call&9B&x&x&1&9&0&0", "6&200&Playing&Call&14D&x&x&1&4&0&0"}),
          "ROOMGIVEMONEYTOWINNER#2#2#2&5600#6&4700#"},
         {"14D", "x", "x"},
         1,
         4,
         {"9B", "x", "x"},
         1,
         9,
         700,
         2,
         -300},
    };
    for (const auto& c : cases) {
        // Seats the players again for each game, since the previous round ended by leaving the
        // table.
        Enter(c.RoomClass);
        Start();
        Play(c.Lines);
        // Exactly one record also shows that nothing was left over from the game before.
        ASSERT_EQ(Hands().size(), 1u) << c.Game;
        const HandRecord& h = Hands().front();
        EXPECT_EQ(h.RoomID, 12) << c.Game;
        EXPECT_EQ(h.MinBet, 100) << c.Game;
        // The two-card game counts three as well, because a third card is dealt later in the hand.
        EXPECT_EQ(h.CardCount, c.RoomClass == 11 ? 1 : 3) << c.Game;
        EXPECT_TRUE(h.Played) << c.Game;
        EXPECT_EQ(h.Mine.Cards, c.Mine) << c.Game;
        // The one-card game's cards carry no caption, as at the table.
        const bool captioned = c.RoomClass != 11;
        EXPECT_EQ(h.Mine.Rated, captioned) << c.Game;
        // The size is tested here first because the assertion on it comes only further down;
        // without it a missing showdown would index an empty vector.
        EXPECT_EQ(h.Shown.size() == 2 && h.Shown[0].Rated, captioned) << c.Game;
        if (captioned) {
            EXPECT_EQ(HandHistory::Caption(h.Mine.Level, h.Mine.Point), Words(c.MyLevel, c.MyPoint))
                << c.Game;
        }
        ASSERT_EQ(h.Shown.size(), 2u) << c.Game;
        EXPECT_EQ(h.Shown[0].Seat, 2) << c.Game;
        EXPECT_EQ(h.Shown[0].Name, "Name2") << c.Game;
        EXPECT_EQ(h.Shown[0].Cards, c.Other) << c.Game;
        if (captioned) {
            EXPECT_EQ(HandHistory::Caption(h.Shown[0].Level, h.Shown[0].Point),
                      Words(c.OtherLevel, c.OtherPoint))
                << c.Game;
        }
        EXPECT_EQ(h.Pot, c.Pot) << c.Game;
        EXPECT_EQ(h.WinnerSeat, c.Winner) << c.Game;
        EXPECT_EQ(h.WinnerName, "Name" + std::to_string(c.Winner)) << c.Game;
        EXPECT_EQ(h.Won, c.Winner == 6) << c.Game;
        EXPECT_EQ(h.Gain, c.Gain) << c.Game;
        // Leaving has to clear the list, or the next game would find two hands where it expects
        // one.
        Say("BACKTOLOBBY#3#");
        EXPECT_TRUE(Hands().empty()) << c.Game << ": leaving the table forgets the hands";
    }
}

TEST_F(HandHistoryTest, AWatchedHandHasNoCardsOrGainOfThePlayerAndAHiddenShowdownNoCards) {
    // A seat of -1 means that the local player only watches, with seats 2 and 5 playing.
    SeatPlayers(3, {2, 5}, -1);
    Play({"ROOMSTART#2#2&100&Playing&&4900#5&100&Playing&&4900#", "ROOMGIVEDECK#2#2&#5&#2#2#200#",
          "ROOMREMAINONE#2#", "ROOMBETKEEPMONEY#300#",
          "ROOMSHOWPLAYERDECK#12#False#1#2&200&Playing&Call&2A&3A&4A&3&0&0&0#",
          "ROOMGIVEMONEYTOWINNER#2#2#2&5200#5&4800#"});
    ASSERT_EQ(Hands().size(), 1u);
    const HandRecord& h = Hands().front();
    EXPECT_FALSE(h.Played);
    // With no hand of the player's own, the three places keep the "x" of an unknown card.
    EXPECT_EQ(h.Mine.Cards, (std::array<std::string, 3>{"x", "x", "x"}));
    // The message does list cards for seat 2, but its flag is False, so they must not enter the
    // record.
    EXPECT_TRUE(h.Shown.empty());
    EXPECT_EQ(h.Pot, 300);
    EXPECT_EQ(h.WinnerName, "Name2");
    EXPECT_FALSE(h.Won);
}

TEST_F(HandHistoryTest, TheListKeepsTheLastFiftyHandsNewestFirst) {
    Enter(3);
    // The pot doubles as the hand's number. With 55 hands and room for 50, hands 1 to 5 fall out,
    // which leaves 55 at the front and 6 at the back.
    for (int i = 1; i <= 55; ++i) {
        Start();
        // The reset comes after the settlement here, so the finished hand stays; the next test has
        // the two the other way round.
        Play({"ROOMBETKEEPMONEY#" + std::to_string(i) + "#", "ROOMGIVEMONEYTOWINNER#2#2#2&5000#6&4900#",
              "ROOMCLEARANDRESET#12#3#2#100#0#3#3#0#"});
    }
    ASSERT_EQ(Hands().size(), HandHistory::Limit);
    EXPECT_EQ(Hands().front().Pot, 55);
    EXPECT_EQ(Hands().back().Pot, 6);
    EXPECT_GT(Hands().front().Time, Hands().back().Time);
    // 4,900 left of 5,000: the stake of 100 is lost.
    EXPECT_EQ(Hands().front().Gain, -100);
}

TEST_F(HandHistoryTest, AResetDropsTheHandItCutsShort) {
    Enter(3);
    Start();
    // The deal belongs to the hand that is cut short. The reset then arrives before any
    // settlement, so that hand must leave no record.
    Play({"ROOMGIVEDECK#2#2&#6&#6#6#200#", "ROOMCLEARANDRESET#12#3#2#100#0#3#3#0#",
          "ROOMGIVEMONEYTOWINNER#2#2#2&5000#6&4900#"});
    ASSERT_EQ(Hands().size(), 1u);
    // The settlement that came after the reset starts a record of its own, from what followed.
    EXPECT_FALSE(Hands().front().Played);
    // No pot message came after the reset, so the new record has nothing to show.
    EXPECT_EQ(Hands().front().Pot, 0);
}

TEST_F(HandHistoryTest, ThePanelListsTheHandsScrollsAndClosesWithEscape) {
    Enter(3);
    // Opened before any hand is settled, so the empty label is checked first and the list then has
    // to fill while it is visible.
    Click("DialogGame/ButtonHistory");
    ASSERT_TRUE(Active("DialogGame/PanelHistory"));
    EXPECT_TRUE(Active("DialogGame/PanelHistory/Box/LabelEmpty"));

    // Hands settled while the panel is open appear at once, the newest on top.
    for (int i = 1; i <= 6; ++i) {
        Start();
        Play({"ROOMBETKEEPMONEY#" + std::to_string(i * 100) + "#",
              "ROOMGIVEMONEYTOWINNER#6#2#2&4900#6&5100#"});
    }
    Frame();
    auto* list = static_cast<Engine::ScrollView*>(Find("DialogGame/PanelHistory/Box/List"));
    ASSERT_NE(list, nullptr);
    size_t rows = 0;
    // Rows already marked as destroyed may still be among the children, so only live ones are
    // counted.
    for (const auto& row : list->Content()->Children())
        if (!row->IsDestroyed()) ++rows;
    EXPECT_EQ(rows, 6u);
    EXPECT_FALSE(Active("DialogGame/PanelHistory/Box/LabelEmpty"));
    auto* pot = dynamic_cast<Engine::Label*>(list->Content()->Find("Hand0/LabelPot"));
    ASSERT_NE(pot, nullptr);
    // Hand0 is the newest row, the sixth hand, whose pot is 6 * 100.
    EXPECT_EQ(pot->Text(), Ui::Tr("HistoryPot") + " 600");
    auto* gain = dynamic_cast<Engine::Label*>(list->Content()->Find("Hand0/LabelGain"));
    ASSERT_NE(gain, nullptr);
    EXPECT_EQ(gain->Text(), "+100");
    // The six rows have to be taller than the view, or the scroll check below would prove nothing.
    EXPECT_GT(list->ContentHeight, list->Size().Y);
    // Far more than the list can move, so the offset must stop where the last row meets the bottom
    // of the view.
    list->ScrollBy(10'000);
    EXPECT_FLOAT_EQ(list->ScrollOffset(), list->ContentHeight - list->Size().Y);

    Engine::Input::PressKey(Engine::Key::Escape);
    Frame();
    EXPECT_FALSE(Active("DialogGame/PanelHistory"));
    // Escape closes the panel only; the table behind it stays.
    EXPECT_TRUE(Table().IsShowing);
}

TEST_F(HandHistoryTest, TheListFollowsALanguageSwitchWhetherOpenOrNot) {
    Enter(3);
    Start();
    // The hand is sent with level 2 and no points, which is captioned "Three Faces" in English.
    Play({"ROOMOPENDECK#6#Playing##14A#13B#12C#2#0#14#3#", "ROOMBETKEEPMONEY#300#",
          "ROOMGIVEMONEYTOWINNER#6#2#2&4900#6&5200#"});
    // The closed case has to run first, because nothing closes the panel again once the second
    // round has opened it.
    for (bool open : {false, true}) {
        // Each round starts from Thai so that the switch to English is a real change; the first
        // round leaves the game in English.
        ASSERT_TRUE(GameLanguage::reference->Switch("th"));
        if (open) Click("DialogGame/ButtonHistory");
        Frame();
        ASSERT_TRUE(GameLanguage::reference->Switch("en"));
        Frame();
        std::vector<std::pair<std::string, std::string>> texts;
        TestSupport::ScreenTexts(Find("DialogGame/PanelHistory"), texts);
        // Without any texts the loop below would pass with nothing checked.
        ASSERT_FALSE(texts.empty());
        for (const auto& [path, text] : texts)
            EXPECT_FALSE(TestSupport::HasThai(text)) << path << ": " << text << (open ? " (open)" : "");
        auto* caption =
            dynamic_cast<Engine::Label*>(Find("DialogGame/PanelHistory/Box/List/Content/Hand0/LabelCaption"));
        ASSERT_NE(caption, nullptr);
        EXPECT_EQ(caption->Text(), "Three Faces");
    }
}
