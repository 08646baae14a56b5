/*
 * Feeds server messages about finished turns, the close of betting and the last remaining player
 * to the table, then checks the seats, action bar, chips, cards, cues and replies. Chips are
 * counted by scene tag and sounds from the fake's list. Both add up over a test, so expected
 * counts are totals unless a test clears them first. Delayed moves and answers are reached by
 * advancing the clock. Malformed messages are recognised by the handler name left in LogDebug.
 */
#include "core/GameLanguage.h"
#include "engine/Scene.h"
#include "turns/TurnFixture.h"

#include <cmath>

class TurnReportTest : public TurnFixture {
  protected:
    size_t Tagged(const char* tag) { return Engine::TheScene().FindAllWithTag(tag).size(); }
    // A small face-down card resting at a seat, as the deal leaves it.
    Engine::Node* SmallCard(int seat) {
        // The copy hangs under the seat's node and is also stored in Deck1Prefab, where a fold has
        // to find it in order to send it away.
        auto* card = Engine::TheScene().Instantiate(*Table().ItemDeckSmall, Seat(seat).GetNode());
        card->SetActive(true);
        Seat(seat).Deck1Prefab = card;
        return card;
    }
    // Half a unit of tolerance on each axis, since the positions are the result of a movement.
    bool Near(Engine::Vec2 a, Engine::Vec2 b) {
        return std::abs(a.X - b.X) < 0.5f && std::abs(a.Y - b.Y) < 0.5f;
    }
};

TEST_F(TurnReportTest, EachActionStoresTheSeatAndPlaysItsCue) {
    struct Case {
        const char* Word;
        int Action;      // index into the action words, -1 for none
        const char* Cue; // null for none
        size_t Chips;    // chips the report puts at the seat
    };
    // Call and Raise share one cue and put down a chip. Wait has no action word, so the label must
    // go on showing the player's name.
    const Case cases[] = {
        {"Call", 2, "SoundCall", 1}, {"Raise", 3, "SoundCall", 1}, {"Check", 1, "SoundCheck", 0},
        {"Fold", 0, "SoundFold", 0}, {"Wait", -1, nullptr, 0},
    };
    const auto& words = GameLanguage::reference->ActionName;
    for (const auto& c : cases) {
        // Chips of the case before would otherwise be counted in this one.
        Engine::TheScene().DestroyAllWithTag("ItemMoney");
        Frame();
        Fakes().Sound->Plays.clear();
        // Starts the seat's turn first, so that the report has a running timer to stop.
        Say("ROOMBETSTART#2#15#1#0#1#0#0#0#");
        Say(std::string("ROOMTURNACTION#2#Playing#") + c.Word + "#400#4600#");
        auto& seat = Seat(2);
        EXPECT_EQ(seat.SubState, c.Word);
        EXPECT_EQ(seat.Bet, 400);
        EXPECT_EQ(seat.Money, 4'600);
        EXPECT_FALSE(seat.IsShowTimer) << c.Word;
        EXPECT_EQ(seat.LabelName->Text(), c.Action >= 0 ? words.at(static_cast<size_t>(c.Action)) : "Name2");
        EXPECT_EQ(Tagged("ItemMoney"), c.Chips) << c.Word;
        // Checks the three cues for one play or none, so an extra wrong cue fails too. The null
        // test comes first because a string must not be built from a null pointer.
        for (const char* cue : {"SoundCall", "SoundCheck", "SoundFold"})
            EXPECT_EQ(Plays(cue), c.Cue && std::string(c.Cue) == cue ? 1 : 0) << c.Word << " " << cue;
    }
}

TEST_F(TurnReportTest, TheLocalSeatsReportClosesTheBarAnotherSeatsDoesNot) {
    MyTurn(15, 1, 1);
    // Opens the number pad, which the other seat's report must leave open and the local one must
    // close.
    Click(Bar("ButtonRaise"));
    Say("ROOMTURNACTION#2#Playing#Call#300#4700#");
    EXPECT_TRUE(Shown("ButtonCall"));
    EXPECT_TRUE(Shown("PanelNumber"));
    Say("ROOMTURNACTION#6#Playing#Call#300#4700#");
    for (const char* b : {"ButtonCall", "ButtonCheck", "ButtonFold", "ButtonRaise", "PanelNumber"})
        EXPECT_FALSE(Shown(b)) << b;
    EXPECT_EQ(Tagged("ItemMoney"), 2u) << "a chip for each call";
}

TEST_F(TurnReportTest, AFoldSendsThePlayingSeatsCardsBackToTheDealer) {
    auto* card = SmallCard(2);
    auto* idle = SmallCard(7); // seat 7 is not in the hand
    // Taken before the fold, as the reference for a card that must not move.
    const auto idleAt = idle->WorldPosition();
    Say("ROOMTURNACTION#2#Playing#Fold#0#5000#");
    Say("ROOMTURNACTION#7#Wait#Fold#0#5000#");
    Advance(0.35);
    EXPECT_TRUE(Near(card->WorldPosition(), Table().GirlHand->WorldPosition()));
    EXPECT_NEAR(card->Scale().X, 0.4160334f, 1e-4);
    EXPECT_TRUE(Near(idle->WorldPosition(), idleAt)) << "a seat that is not playing keeps its cards";
    EXPECT_NEAR(idle->Scale().X, 1.f, 1e-4);
    // The cue belongs to the report and not to the cards: seat 7's fold sounds although nothing
    // moves.
    EXPECT_EQ(Plays("SoundFold"), 2);
}

TEST_F(TurnReportTest, OneCardReportDoublesTheStakeIntoThePotOnlyWhenFlagged) {
    Table().BetSum = 1'000;
    // The fields after the action are the stake, the pot, the flag and the chips left. With flag 0
    // the 9,999 is ignored and the pot stays at 1,000.
    Say("ROOMTURN1DECK#2#Playing#Call#200#9999#0#4800#");
    EXPECT_EQ(Table().BetSum, 1'000) << "the pot field counts only with the flag";
    EXPECT_EQ(Seat(2).Money, 4'800);
    EXPECT_EQ(Tagged("ItemMoney"), 1u);
    EXPECT_EQ(Tagged("ItemMoneyCenter"), 0u);

    // 3,000,000,000 is more than a signed 32-bit number holds (2,147,483,647), so the pot must be
    // read and kept in a wider type.
    Say("ROOMTURN1DECK#2#Playing#Call#400#3000000000#1#4400#");
    EXPECT_EQ(Table().BetSum, 3'000'000'000);
    EXPECT_EQ(Seat(2).Bet, 400);
    EXPECT_EQ(Tagged("ItemMoney"), 2u);
    EXPECT_EQ(Tagged("ItemMoneyCenter"), 1u) << "the doubled stake goes to the pot";
    EXPECT_EQ(Plays("SoundCall"), 2);
}

TEST_F(TurnReportTest, ABadReportChangesNothing) {
    // In order: no fields at all, a seat above and one below the range, a missing field, an amount
    // that is not a number, a flag that is not a number, and a one-card report without its last
    // field.
    const char* bad[] = {
        "ROOMTURNACTION",
        "ROOMTURNACTION#9#Playing#Call#100#100#",
        "ROOMTURNACTION#-1#Playing#Call#100#100#",
        "ROOMTURNACTION#2#Playing#Call#100#",
        "ROOMTURNACTION#2#Playing#Call#much#100#",
        "ROOMTURN1DECK#2#Playing#Call#100#100#yes#100#",
        "ROOMTURN1DECK#2#Playing#Call#100#100#1#",
    };
    for (const char* text : bad) {
        // Cleared for each message, so that an error left by the one before cannot satisfy the
        // check.
        Gm().LogDebug.clear();
        Say(text);
        EXPECT_EQ(Gm().LogDebug, "HandleTurnAction()") << text;
        // The broken messages for seat 2 still carry readable values such as 100. Finding 5,000
        // shows that nothing is stored until the whole message has been read.
        EXPECT_EQ(Seat(2).Money, 5'000) << text;
        EXPECT_EQ(Seat(2).SubState, "") << text;
    }
    EXPECT_EQ(Tagged("ItemMoney"), 0u);
}

TEST_F(TurnReportTest, CloseOfBettingTakesAPotAbove32Bits) {
    // Opens the show-or-keep choice first, so the close of betting has something to hide.
    Say("ROOMREMAINONE#6#");
    Say("ROOMBETKEEPMONEY#3000000000#");
    EXPECT_EQ(Gm().LogDebug, "");
    EXPECT_TRUE(Table().PanelMoney[DialogGame::PotSlot]->ActiveSelf());
    EXPECT_EQ(Table().LabelMoney[DialogGame::PotSlot]->Text(), "3,000,000,000");
    EXPECT_FALSE(Shown("ButtonOpen")) << "betting closed: the show-or-keep choice goes";
    EXPECT_FALSE(Shown("LabelShowDeck"));

    Say("ROOMBETKEEPMONEY#pot#");
    EXPECT_EQ(Gm().LogDebug, "HandleBetKeepMoney()");
}

TEST_F(TurnReportTest, TheLastPlayerLeftChoosesToShowOrKeepTheCards) {
    Say("ROOMREMAINONE#2#");
    EXPECT_FALSE(Shown("ButtonOpen")) << "another seat's choice is not ours";

    const std::pair<const char*, const char*> cases[] = {{"ButtonOpen", "ROOMREMAINONE#12#3#6#True#"},
                                                         {"ButtonClose", "ROOMREMAINONE#12#3#6#False#"}};
    for (auto [button, text] : cases) {
        // The offer is made again for each button, because answering takes the choice off the bar.
        Say("ROOMREMAINONE#6#");
        for (const char* n : {"ButtonOpen", "ButtonClose", "LabelShowDeck"})
            EXPECT_TRUE(Shown(n)) << n;
        Fakes().Sound->Plays.clear();
        Click(Bar(button));
        EXPECT_EQ(Plays("SoundButton"), 1);
        // 0.2 seconds lies just inside the quarter-second wait; the further 0.1 makes 0.3 and
        // passes it.
        Advance(0.2);
        EXPECT_EQ(Count(text), 0) << "the answer waits a quarter of a second";
        Advance(0.1);
        EXPECT_EQ(Count(text), 1);
        for (const char* n : {"ButtonOpen", "ButtonClose", "LabelShowDeck"})
            EXPECT_FALSE(Shown(n)) << n;
    }
    Gm().LogDebug.clear();
    // Seat 12 does not exist at the table, so the message is reported as bad.
    Say("ROOMREMAINONE#12#");
    EXPECT_EQ(Gm().LogDebug, "HandleRemainOne()");
}

TEST_F(TurnReportTest, TheShowOrKeepChoiceIsAnsweredOncePerOffer) {
    for (int offer = 1; offer <= 2; ++offer) {
        Say("ROOMREMAINONE#6#");
        Click(Bar("ButtonOpen"));
        // Still inside the quarter-second wait, so the next two presses meet an answer that is
        // pending and not yet sent.
        Advance(0.1);
        Click(Bar("ButtonOpen")); // a second press before the first answer went
        Click(Bar("ButtonClose"));
        Advance(0.5);
        // Sent messages add up over both rounds, so the total equals the number of offers so far.
        // The first press decides: the later press on ButtonClose must not turn the answer into
        // False.
        EXPECT_EQ(SentStartingWith("ROOMREMAINONE#"), offer) << "one answer to each offer";
        EXPECT_EQ(Count("ROOMREMAINONE#12#3#6#False#"), 0);
    }
}

TEST_F(TurnReportTest, TheTablesResetClosesTheChoiceAndTheWarning) {
    Say("ROOMREMAINONE#6#");
    MyTurn();
    Click(Bar("ButtonRaise"));
    // The first press opens the pad; the second, with no amount entered, brings up the warning.
    Click(Bar("ButtonRaise"));
    ASSERT_TRUE(Shown("PanelWarning"));
    Table().ClearRoom();
    for (const char* n : {"ButtonOpen", "ButtonClose", "LabelShowDeck", "PanelWarning", "PanelNumber"})
        EXPECT_FALSE(Shown(n)) << n;
}
